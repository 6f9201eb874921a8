#pragma once

#include "DSI/IColumns.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/ETree/Statement/ETSetClauseList.h"
#include "Support/AutoPtr.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// UPDATE ... SET with a condition (always true without WHERE): one pass over the table, writing
// the assignments into every row for which the condition is TRUE.
class ETSearchedUpdate : public ETBinaryExprT<ETRowCountStatement, ETTable, ETSetClauseList,
                             Support::AutoPtr<ETTable>, Support::AutoPtr<ETSetClauseList>>
{
public:
    // The columns describe the table's and are released once the requests are made.
    // "InvalidArgument" for a null operand or a clause whose column is not the table's.
    ETSearchedUpdate(Support::AutoPtr<ETTable> table, Support::AutoPtr<DSI::IColumns> columns,
        Support::AutoPtr<ETSetClauseList> setClauses, Support::AutoPtr<ETBooleanExpr> condition);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SEARCHED_UPDATE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSearchedUpdate"); }
    unsigned int GetChildCount() const override { return 3; }
    // 0 the table, 1 the set clauses, 2 the condition; "InvalidArgument" otherwise.
    ETNode* GetChild(unsigned int index) override;

    ETBooleanExpr* GetUpdateCond() const { return m_condition.Get(); }

    // A value the table cannot hold raises "RightDataTruncation" with row -2 and the clause
    // counted from 1. Whatever Execute opened is closed on every way out.
    void Execute() override;
    // All bits set before the first Execute.
    std::size_t GetRowCount() override { return m_rowCount; }

private:
    void UpdateRow();

    Support::AutoPtr<ETBooleanExpr> m_condition;
    // By table column; empty for a column no clause assigns.
    std::vector<std::unique_ptr<ETDataRequest>> m_requests;
    std::size_t m_rowCount = ~std::size_t(0);
};

} // namespace SQLEngine
} // namespace Orvex
