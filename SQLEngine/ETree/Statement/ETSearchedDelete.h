#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/AutoPtr.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

// DELETE with a condition (always true without WHERE): one pass over the table, removing the
// rows for which the condition is TRUE.
class ETSearchedDelete : public ETUnaryExprT<ETRowCountStatement, ETTable, Support::AutoPtr<ETTable>>
{
public:
    // "InvalidArgument" for a null table or condition.
    ETSearchedDelete(Support::AutoPtr<ETTable> table, Support::AutoPtr<ETBooleanExpr> condition);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SEARCHED_DELETE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSearchedDelete"); }
    unsigned int GetChildCount() const override { return 2; }
    // 0 the table, 1 the condition; "InvalidArgument" otherwise.
    ETNode* GetChild(unsigned int index) override;

    ETBooleanExpr* GetDeleteCond() const { return m_condition.Get(); }

    // Whatever Execute opened is closed on every way out.
    void Execute() override;
    // All bits set before the first Execute.
    std::size_t GetRowCount() override { return m_rowCount; }

private:
    Support::AutoPtr<ETBooleanExpr> m_condition;
    std::size_t m_rowCount = ~std::size_t(0);
};

} // namespace SQLEngine
} // namespace Orvex
