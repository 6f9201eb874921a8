/*
 * Declares subtraction as an instance of the arithmetic template, whose two arguments set it apart
 * from other operators.
 */
#pragma once

#include "SQLEngine/AETree/Value/AEArithmeticExprT.h"

namespace Orvex {
namespace SQLEngine {

// Subtraction.
class AESubtract : public AEArithmeticExprT<AE_LUT_MINUS, AE_NT_SUBTRACT>
{
public:
    AESubtract(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
               Support::SharedPtr<AEValueExpr> right);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    Support::orvex_wstring GetLogString() const override;

private:
    // Private, so copying goes through Clone and keeps the concrete node type.
    AESubtract(const AESubtract&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
