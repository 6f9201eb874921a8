/*
 * Implements the multiplication node on top of the arithmetic base, which receives the coercion
 * handler and both operands, and adds visitor dispatch, cloning, a log name and equivalence.
 */
#include "SQLEngine/AETree/Value/AEMultiply.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AEMultiply::AEMultiply(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
                       Support::SharedPtr<AEValueExpr> right)
    : AEArithmeticExprT(handler, std::move(left), std::move(right))
{
}

void AEMultiply::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitMultiply(this);
}

AENode* AEMultiply::Clone() const
{
    return new AEMultiply(*this);
}

Support::orvex_wstring AEMultiply::GetLogString() const
{
    return Support::orvex_wstring(L"AEMultiply");
}

// Operand order is ignored because a * b and b * a have the same value.
bool AEMultiply::IsEquivalent(const AENode* other) const
{
    return IsCommutativelyEquivalent(other);
}

} // namespace SQLEngine
} // namespace Orvex
