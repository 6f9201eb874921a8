/*
 * Declares division by giving the arithmetic template its lookup code, which selects the typing
 * rules, and its node type.
 */
#pragma once

#include "SQLEngine/AETree/Value/AEArithmeticExprT.h"

namespace Orvex {
namespace SQLEngine {

// Division.
class AEDivide : public AEArithmeticExprT<AE_LUT_DIVIDE, AE_NT_DIVIDE>
{
public:
    AEDivide(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
             Support::SharedPtr<AEValueExpr> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    Support::orvex_wstring GetLogString() const override;

private:
    // Private, so copying goes through Clone.
    AEDivide(const AEDivide&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
