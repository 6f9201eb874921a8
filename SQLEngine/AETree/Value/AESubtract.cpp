/*
 * Supplies the construction, visiting, cloning and log name of the subtraction node, leaving the
 * arithmetic typing to its base template.
 */
#include "SQLEngine/AETree/Value/AESubtract.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

// Operand order matters, since subtraction does not commute: left is the value subtracted from.
AESubtract::AESubtract(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
                       Support::SharedPtr<AEValueExpr> right)
    : AEArithmeticExprT(handler, std::move(left), std::move(right))
{
}

void AESubtract::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSubtract(this);
}

AENode* AESubtract::Clone() const
{
    return new AESubtract(*this);
}

Support::orvex_wstring AESubtract::GetLogString() const
{
    return Support::orvex_wstring(L"AESubtract");
}

} // namespace SQLEngine
} // namespace Orvex
