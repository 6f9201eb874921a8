#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// WHEN condition THEN result of a searched CASE: the CASE asks the condition, and reads the
// result through the clause when it is taken.
class ETSearchedWhenClause : public ETValueExpr
{
public:
    // Takes over the condition; "InvalidArgument" when either is null.
    ETSearchedWhenClause(ETBooleanExpr* condition, Support::SharedPtr<ETValueExpr> result);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SEARCHED_WHEN_CLAUSE; }
    unsigned int GetChildCount() const override { return 2; }
    // The condition for 0, the result for any other index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSearchedWhenClause"); }
    void Close() override;
    bool IsOpen() override;
    void Reset() override;
    void Open() override;
    // The result's value, request unchanged.
    bool RetrieveData(ETDataRequest& request) override;

    // Evaluates the condition once: true only for TRUE.
    bool EvaluateCondition();

private:
    // Declared condition first, so that the result is released before the condition is deleted.
    Support::AutoPtr<ETBooleanExpr> m_condition;
    Support::SharedPtr<ETValueExpr> m_result;
};

} // namespace SQLEngine
} // namespace Orvex
