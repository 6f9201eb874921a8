/*
 * Builds a range from one or two bounds and copies them, so the caller's endpoints may go once the
 * constructor returns. The base class is initialised first, so a range without bounds throws
 * before any copy is made.
 */
#include "SQLEngine/Indexes/AERangePredicate.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// The bounds' conditions, minimum first; refuses a range open on both sides.
std::vector<AEBooleanExpr*> CreateBooleanExprVector(
    const RangePredicateEndpoint* minimum, const RangePredicateEndpoint* maximum)
{
    if (!minimum && !maximum)
    {
        SE_THROW_INVALID_ARG("Indexes/AERangePredicate");
    }
    std::vector<AEBooleanExpr*> parents;
    // Nothing removes duplicates: two bounds taken from one condition list it twice.
    for (const RangePredicateEndpoint* endpoint : {minimum, maximum})
    {
        if (endpoint)
        {
            parents.push_back(endpoint->m_booleanExpr);
        }
    }
    return parents;
}

// Copies the struct alone: the copy points at the same condition and value in the tree.
std::unique_ptr<RangePredicateEndpoint> CopyOf(const RangePredicateEndpoint* endpoint)
{
    return endpoint ? std::make_unique<RangePredicateEndpoint>(*endpoint) : nullptr;
}

} // namespace

AERangePredicate::AERangePredicate(AERelationalExpr* relation, std::uint16_t column,
    const RangePredicateEndpoint* minimum, const RangePredicateEndpoint* maximum)
    : AEIndexablePredicate(INDEXABLE_RANGE, CreateBooleanExprVector(minimum, maximum), relation, column),
      m_minimum(CopyOf(minimum)),
      m_maximum(CopyOf(maximum))
{
}

} // namespace SQLEngine
} // namespace Orvex
