/*
 * Answers EXISTS from whether a single move on the rewound subquery finds a row.
 */
#include "SQLEngine/ETree/Boolean/ETExistsPredicate.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETExistsPredicate::ETExistsPredicate(Support::AutoPtr<ETRelationalExpr> subquery)
    : ETUnaryExprT(std::move(subquery)), m_moveRequest{DSI::DIR_NEXT, 0}
{
}

void ETExistsPredicate::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitExistsPredicate(this);
}

void ETExistsPredicate::Open()
{
    GetOperand()->Open(DSI::CURSOR_FORWARD_ONLY);
}

ETBoolean ETExistsPredicate::Evaluate()
{
    ETRelationalExpr* subquery = GetOperand();
    // Without this rewind a second evaluation would move on from the first one's row, and a
    // one-row subquery would give TRUE, then FALSE.
    subquery->Reset();
    return subquery->Move(m_moveRequest) ? ET_TRUE : ET_FALSE;
}

} // namespace SQLEngine
} // namespace Orvex
