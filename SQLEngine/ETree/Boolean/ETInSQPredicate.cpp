/*
 * Decides IN over a subquery by running the base class's ANY scan with a functor that reads both
 * requests.
 */
#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* ERROR_PATH = "ETree/Boolean/ETInSQPredicate";
}

ETInSQPredicate::ETInSQPredicate(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
    Support::AutoPtr<ETRelationalExpr> subquery, Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor)
    : ETComplexBooleanExpr(type, std::move(left), std::move(subquery)), m_moveRequest{DSI::DIR_NEXT, 0},
      m_functor(std::move(functor))
{
    if (!m_functor.IsNull())
    {
        // Binding once is enough: each row is read into the same right request.
        m_functor->SetLeftData(&GetLeftRequest());
        m_functor->SetRightData(&GetRightRequest());
    }
}

void ETInSQPredicate::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitInSQPredicate(this);
}

ETBoolean ETInSQPredicate::Evaluate()
{
    if (m_functor.IsNull())
    {
        // Only a typed subclass, which replaces this evaluation, is built without a functor.
        SE_THROW_INVALID_OPR("Evaluate", ERROR_PATH);
    }
    DSIExtBinaryBooleanFunctor* functor = m_functor.Get();
    // The false flag lets a NULL value reach the functor for each row. Row answers FALSE, UNKNOWN,
    // TRUE give TRUE; FALSE, UNKNOWN give UNKNOWN.
    return ScanSubquery(SE_QUANT_ANY, m_moveRequest, false, [functor]() { return functor->Evaluate(); }, true);
}

} // namespace SQLEngine
} // namespace Orvex
