#include "SQLEngine/AETree/Value/AEAdd.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AEAdd::AEAdd(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
             Support::SharedPtr<AEValueExpr> right)
    : AEArithmeticExprT(handler, std::move(left), std::move(right))
{
}

void AEAdd::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitAdd(this);
}

AENode* AEAdd::Clone() const
{
    return new AEAdd(*this);
}

Support::orvex_wstring AEAdd::GetLogString() const
{
    return Support::orvex_wstring(L"AEAdd");
}

bool AEAdd::IsEquivalent(const AENode* other) const
{
    return IsCommutativelyEquivalent(other);
}

} // namespace SQLEngine
} // namespace Orvex
