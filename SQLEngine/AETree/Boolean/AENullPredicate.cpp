/*
 * Implements the null test over a value list; its type is looked up in the operand on demand
 * instead of being computed at construction.
 */
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AENullPredicate::AENullPredicate(Support::AutoPtr<AEValueList> operand) : AEUnaryExprT(std::move(operand))
{
}

void AENullPredicate::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitNullPredicate(this);
}

AENode* AENullPredicate::Clone() const
{
    return new AENullPredicate(*this);
}

AENodeType AENullPredicate::GetNodeType() const
{
    return AE_NT_NULL_PREDICATE;
}

Support::orvex_wstring AENullPredicate::GetLogString() const
{
    return Support::orvex_wstring(L"AENullPredicate");
}

Support::SqlTypeMetadata* AENullPredicate::GetMetadata()
{
    // Bypasses the metadata stored in AEBooleanExpr, so a type given to SetMetadata is not
    // returned here. The list needs a first value.
    return GetOperand()->GetChild(0)->GetAsValueExpr()->GetMetadata();
}

} // namespace SQLEngine
} // namespace Orvex
