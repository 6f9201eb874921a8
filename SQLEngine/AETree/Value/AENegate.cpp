/*
 * Implements unary minus as a node that hands its operand to the unary base and supplies only
 * visitor dispatch, cloning, its node type and a log name.
 */
#include "SQLEngine/AETree/Value/AENegate.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AENegate::AENegate(Support::SharedPtr<AEValueExpr> operand) : AEUnaryValueExpr(std::move(operand))
{
}

void AENegate::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitNegate(this);
}

AENode* AENegate::Clone() const
{
    // The copy constructor is private, so outside callers duplicate the node here.
    return new AENegate(*this);
}

AENodeType AENegate::GetNodeType() const
{
    return AE_NT_NEGATE;
}

Support::orvex_wstring AENegate::GetLogString() const
{
    return Support::orvex_wstring(L"AENegate");
}

} // namespace SQLEngine
} // namespace Orvex
