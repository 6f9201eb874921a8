/*
 * Supplies what is specific to an AND node: visitor dispatch, copying, the type tag and the log
 * name.
 */
#include "SQLEngine/AETree/Boolean/AEAnd.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AEAnd::AEAnd(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right)
    : AEBinaryBooleanExpr(std::move(left), std::move(right))
{
}

void AEAnd::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitAnd(this);
}

AENode* AEAnd::Clone() const
{
    // The copy is returned as a raw pointer, so the caller must take ownership of it.
    return new AEAnd(*this);
}

AENodeType AEAnd::GetNodeType() const
{
    return AE_NT_AND;
}

Support::orvex_wstring AEAnd::GetLogString() const
{
    return Support::orvex_wstring(L"AEAnd");
}

} // namespace SQLEngine
} // namespace Orvex
