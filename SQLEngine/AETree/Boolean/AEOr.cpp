/*
 * Implements the OR node by handing both conditions to AEBinaryBooleanExpr; what remains here is
 * the node's identity, its copy and the dispatch to the visitor's own method for OR.
 */
#include "SQLEngine/AETree/Boolean/AEOr.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AEOr::AEOr(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right)
    : AEBinaryBooleanExpr(std::move(left), std::move(right))
{
}

void AEOr::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitOr(this);
}

AENode* AEOr::Clone() const
{
    return new AEOr(*this);
}

AENodeType AEOr::GetNodeType() const
{
    return AE_NT_OR;
}

Support::orvex_wstring AEOr::GetLogString() const
{
    return Support::orvex_wstring(L"AEOr");
}

} // namespace SQLEngine
} // namespace Orvex
