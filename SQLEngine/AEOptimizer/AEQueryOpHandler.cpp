/*
 * Treats a query's operation as a relational expression and lets AERelationalExprHandler pass it
 * down, throwing for an operation that is not relational.
 */
#include "SQLEngine/AEOptimizer/AEQueryOpHandler.h"

#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

Support::AutoPtr<AERelationalExpr> AEQueryOpHandler::Passdown(AEQueryOperation* operation)
{
    AERelationalExpr* relation = operation->GetAsRelationalExpr();
    if (nullptr == relation)
    {
        SE_THROW_INVALID_ARG("AEOptimizer/AEQueryOpHandler");
    }
    AERelationalExprHandler handler(m_factory);
    m_result = handler.Passdown(relation);
    // Moving the result out hands ownership to the caller and keeps nothing in the handler for a
    // later call.
    return Support::AutoPtr<AERelationalExpr>(std::move(m_result));
}

} // namespace SQLEngine
} // namespace Orvex
