/*
 * Constructs the equality form of an indexable predicate, passing the column details to the base
 * and rejecting a null comparison value with an invalid-argument error.
 */
#include "SQLEngine/Indexes/AEEqualityPredicate.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

AEEqualityPredicate::AEEqualityPredicate(
    AEBooleanExpr* parent, AERelationalExpr* relation, std::uint16_t column, AEValueExpr* value)
    : AEIndexablePredicate(INDEXABLE_EQUALITY, parent, relation, column), m_value(value)
{
    if (!value)
    {
        SE_THROW_INVALID_ARG("Indexes/AEEqualityPredicate");
    }
}

} // namespace SQLEngine
} // namespace Orvex
