#pragma once

#include "DSI/IColumns.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// INSERT with a value row or a query as the source: each source row becomes a new row of the
// target table, source column k going to the k-th inserted column and the table's default to
// every column the statement does not name.
class ETInsert : public ETBinaryExprT<ETRowCountStatement, ETTable, ETRelationalExpr, Support::AutoPtr<ETTable>,
                     Support::AutoPtr<ETRelationalExpr>>
{
public:
    // Takes all four over; the insert columns are column references into the table, in statement
    // order, or none for every column in table order. The cancel flag is the executor's.
    // "InvalidArgument" for a null operand or an insert column outside the table, "InvalidOperation"
    // for an insert column that is not a column reference.
    ETInsert(Support::AutoPtr<ETTable> table, Support::AutoPtr<DSI::IColumns> columns,
        Support::AutoPtr<ETValueList> insertColumns, Support::AutoPtr<ETRelationalExpr> source,
        std::atomic<bool>& cancel);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INSERT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETInsert"); }
    unsigned int GetChildCount() const override { return 3; }
    // 0 the table, 1 the source, 2 the insert columns; "InvalidArgument" otherwise.
    ETNode* GetChild(unsigned int index) override;

    ETValueList* GetInsertColumns() const { return m_insertColumns.Get(); }

    // "OperationCanceled" before any source row once the flag is set; rows finished stay
    // written. Whatever Execute opened is closed on every way out.
    void Execute() override;
    // All bits set before the first Execute.
    std::size_t GetRowCount() override { return m_rowCount; }

private:
    struct ColumnRequest
    {
        ETDataRequest m_request;
        std::uint16_t m_sourceColumn;
    };

    void InsertRow();

    Support::AutoPtr<ETValueList> m_insertColumns;
    // The requests borrow the column types: declared first, so they go last.
    Support::AutoPtr<DSI::IColumns> m_columns;
    // By table column; empty for a column that receives no value.
    std::vector<std::unique_ptr<ColumnRequest>> m_requests;
    std::size_t m_rowCount = ~std::size_t(0);
    std::atomic<bool>& m_cancel;
};

} // namespace SQLEngine
} // namespace Orvex
