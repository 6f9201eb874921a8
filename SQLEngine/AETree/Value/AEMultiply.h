/*
 * Declares the product of two value expressions as a thin class over the arithmetic template, with
 * its two template arguments fixing which operation it is.
 */
#pragma once

#include "SQLEngine/AETree/Value/AEArithmeticExprT.h"

namespace Orvex {
namespace SQLEngine {

// Multiplication.
class AEMultiply : public AEArithmeticExprT<AE_LUT_MULTIPLY, AE_NT_MULTIPLY>
{
public:
    AEMultiply(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
               Support::SharedPtr<AEValueExpr> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsEquivalent(const AENode* other) const override;

private:
    // Private, so copies are made through Clone.
    AEMultiply(const AEMultiply&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
