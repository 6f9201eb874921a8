#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// WHEN value THEN result of a simple CASE. The CASE tests the WHEN value through a condition of
// its own, which shares the operand, and reads the result through the clause.
class ETSimpleWhenClause : public ETValueExpr
{
public:
    // "InvalidArgument" when either is null.
    ETSimpleWhenClause(Support::SharedPtr<ETValueExpr> whenOperand, Support::SharedPtr<ETValueExpr> result);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SIMPLE_WHEN_CLAUSE; }
    unsigned int GetChildCount() const override { return 2; }
    // The WHEN operand for 0, the result for any other index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSimpleWhenClause"); }
    void Close() override;
    bool IsOpen() override;
    void Reset() override;
    void Open() override;
    // The result's value, request unchanged.
    bool RetrieveData(ETDataRequest& request) override;

    ETValueExpr* GetWhenOperand() const { return m_whenOperand.Get(); }
    ETValueExpr* GetResult() const { return m_result.Get(); }

private:
    // Declared WHEN operand first, so that the result is released first.
    Support::SharedPtr<ETValueExpr> m_whenOperand;
    Support::SharedPtr<ETValueExpr> m_result;
};

} // namespace SQLEngine
} // namespace Orvex
