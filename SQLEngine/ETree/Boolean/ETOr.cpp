/*
 * Computes three-valued OR from the operands' results, running the right one when the left is
 * FALSE or UNKNOWN.
 */
#include "SQLEngine/ETree/Boolean/ETOr.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

ETOr::ETOr(Support::AutoPtr<ETBooleanExpr> left, Support::AutoPtr<ETBooleanExpr> right)
    : ETBinaryBooleanExpr(std::move(left), std::move(right))
{
}

void ETOr::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitOr(this);
}

Support::orvex_wstring ETOr::GetLogString() const
{
    return Support::orvex_wstring("ETOr");
}

ETBoolean ETOr::Evaluate()
{
    const ETBoolean left = GetLeft()->Evaluate();
    if (ET_TRUE == left)
    {
        return ET_TRUE;
    }
    const ETBoolean right = GetRight()->Evaluate();
    // A FALSE left passes the right's result on, UNKNOWN included. After an UNKNOWN left, UNKNOWN
    // OR FALSE falls through to UNKNOWN.
    if (ET_FALSE == left || ET_TRUE == right)
    {
        return right;
    }
    return ET_UNKNOWN;
}

} // namespace SQLEngine
} // namespace Orvex
