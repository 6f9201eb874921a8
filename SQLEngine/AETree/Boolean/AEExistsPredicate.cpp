/*
 * Implements the EXISTS node as a thin wrapper that passes its relational operand to the unary
 * base. No coercion handler is involved and no metadata is set here, in contrast to the IN and
 * LIKE predicates.
 */
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AEExistsPredicate::AEExistsPredicate(Support::AutoPtr<AERelationalExpr> operand) : AEUnaryExprT(std::move(operand))
{
}

void AEExistsPredicate::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitExistsPredicate(this);
}

AENode* AEExistsPredicate::Clone() const
{
    return new AEExistsPredicate(*this);
}

AENodeType AEExistsPredicate::GetNodeType() const
{
    return AE_NT_EXISTS_PREDICATE;
}

Support::orvex_wstring AEExistsPredicate::GetLogString() const
{
    return Support::orvex_wstring(L"AEExistsPredicate");
}

} // namespace SQLEngine
} // namespace Orvex
