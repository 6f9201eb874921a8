/*
 * Passes each data request on to the value expression held by the unary base and returns its
 * answer unchanged; the column number plays no part in retrieval.
 */
#include "SQLEngine/ETree/Statement/ETSetClause.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETSetClause::ETSetClause(std::uint16_t column, Support::SharedPtr<ETValueExpr> value)
    : ETUnaryValueExpr(std::move(value)), m_column(column)
{
}

void ETSetClause::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSetClause(this);
}

bool ETSetClause::RetrieveData(ETDataRequest& request)
{
    return GetOperand()->RetrieveData(request);
}

} // namespace SQLEngine
} // namespace Orvex
