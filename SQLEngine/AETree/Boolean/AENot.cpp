/*
 * Implements logical negation as a unary node: the condition moves into the base, and the
 * overrides here only identify, copy and dispatch the node. No comparison type is computed.
 */
#include "SQLEngine/AETree/Boolean/AENot.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AENot::AENot(Support::AutoPtr<AEBooleanExpr> operand) : AEUnaryExprT(std::move(operand))
{
}

void AENot::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitNot(this);
}

AENode* AENot::Clone() const
{
    return new AENot(*this);
}

AENodeType AENot::GetNodeType() const
{
    return AE_NT_NOT;
}

Support::orvex_wstring AENot::GetLogString() const
{
    return Support::orvex_wstring(L"AENot");
}

} // namespace SQLEngine
} // namespace Orvex
