/*
 * Negates a predicate by evaluating its operand once per call and inverting the answer.
 */
#include "SQLEngine/ETree/Boolean/ETNot.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

ETNot::ETNot(Support::AutoPtr<ETBooleanExpr> operand) : ETUnaryBooleanExpr(std::move(operand)) {}

void ETNot::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitNot(this);
}

Support::orvex_wstring ETNot::GetLogString() const
{
    return Support::orvex_wstring("ETNot");
}

ETBoolean ETNot::Evaluate()
{
    // The negation acts on the ETBoolean itself; going through bool would lose UNKNOWN.
    return !GetOperand()->Evaluate();
}

} // namespace SQLEngine
} // namespace Orvex
