/*
 * Implements the AND node's visitor dispatch and its left-to-right evaluation.
 */
#include "SQLEngine/ETree/Boolean/ETAnd.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

ETAnd::ETAnd(Support::AutoPtr<ETBooleanExpr> left, Support::AutoPtr<ETBooleanExpr> right)
    : ETBinaryBooleanExpr(std::move(left), std::move(right))
{
}

void ETAnd::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitAnd(this);
}

Support::orvex_wstring ETAnd::GetLogString() const
{
    return Support::orvex_wstring("ETAnd");
}

ETBoolean ETAnd::Evaluate()
{
    const ETBoolean left = GetLeft()->Evaluate();
    if (ET_FALSE == left)
    {
        return ET_FALSE;
    }
    const ETBoolean right = GetRight()->Evaluate();
    // Left is TRUE or UNKNOWN here: TRUE yields the right value, and a FALSE right wins even over
    // UNKNOWN. UNKNOWN with TRUE or UNKNOWN falls through.
    if (ET_TRUE == left || ET_FALSE == right)
    {
        return right;
    }
    return ET_UNKNOWN;
}

} // namespace SQLEngine
} // namespace Orvex
