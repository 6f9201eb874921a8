/*
 * Implements the division node, leaving operand handling and typing to the arithmetic base and
 * adding only visitor dispatch, cloning and the log name.
 */
#include "SQLEngine/AETree/Value/AEDivide.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

// Both operands are moved on, so the parameters are empty afterwards.
AEDivide::AEDivide(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
                   Support::SharedPtr<AEValueExpr> right)
    : AEArithmeticExprT(handler, std::move(left), std::move(right))
{
}

void AEDivide::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitDivide(this);
}

AENode* AEDivide::Clone() const
{
    return new AEDivide(*this);
}

Support::orvex_wstring AEDivide::GetLogString() const
{
    return Support::orvex_wstring(L"AEDivide");
}

} // namespace SQLEngine
} // namespace Orvex
