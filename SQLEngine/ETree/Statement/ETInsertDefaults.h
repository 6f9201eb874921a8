#pragma once

#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/AutoPtr.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

// INSERT ... DEFAULT VALUES: one new row of column defaults.
class ETInsertDefaults : public ETUnaryExprT<ETRowCountStatement, ETTable, Support::AutoPtr<ETTable>>
{
public:
    // "InvalidArgument" for a null table.
    explicit ETInsertDefaults(Support::AutoPtr<ETTable> table);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INSERT_DEFAULTS; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETInsertDefaults"); }

    // A default the table cannot hold raises "RightDataTruncation" with the column counted from
    // 1; the table is closed on every way out.
    void Execute() override;
    // All bits set before the first Execute, then 1.
    std::size_t GetRowCount() override { return m_rowCount; }

private:
    std::size_t m_rowCount = ~std::size_t(0);
};

} // namespace SQLEngine
} // namespace Orvex
