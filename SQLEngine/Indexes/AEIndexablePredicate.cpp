/*
 * Checks and stores what index predicates share: their type, the conditions they came from and the
 * column they restrict. The constructor for a single condition wraps it in a vector and delegates
 * to the one for several, so both run the same checks. The downcast getters throw here; a subclass
 * overrides the const one for its own kind, and the non-const ones reach that override through a
 * virtual call.
 */
#include "SQLEngine/Indexes/AEIndexablePredicate.h"

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"

#include <algorithm>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* PREDICATE_SOURCE_PATH = "Indexes/AEIndexablePredicate";

void CheckColumn(AERelationalExpr* relation, std::uint16_t column)
{
    if (!relation || column >= relation->GetColumnCount())
    {
        SE_THROW_INVALID_ARG(PREDICATE_SOURCE_PATH);
    }
}

std::vector<AEBooleanExpr*> OneParent(AEBooleanExpr* parent)
{
    if (!parent)
    {
        SE_THROW_INVALID_ARG(PREDICATE_SOURCE_PATH);
    }
    return {parent};
}

} // namespace

AEIndexablePredicate::AEIndexablePredicate(
    IndexablePredicateType type, AEBooleanExpr* parent, AERelationalExpr* relation, std::uint16_t column)
    : AEIndexablePredicate(type, OneParent(parent), relation, column)
{
}

AEIndexablePredicate::AEIndexablePredicate(IndexablePredicateType type, const std::vector<AEBooleanExpr*>& parents,
    AERelationalExpr* relation, std::uint16_t column)
    : m_type(type), m_parents(parents), m_relation(relation), m_column(column)
{
    // Columns count from zero: a relation of 3 columns accepts 0 to 2.
    CheckColumn(relation, column);
    // Only null entries are refused; an empty vector passes.
    if (std::find(parents.begin(), parents.end(), nullptr) != parents.end())
    {
        SE_THROW_INVALID_ARG(PREDICATE_SOURCE_PATH);
    }
}

const AEEqualityPredicate* AEIndexablePredicate::GetAsEqualityPredicate() const
{
    SE_THROW_INVALID_OPR("GetAsEqualityPredicate", PREDICATE_SOURCE_PATH);
}

const AERangePredicate* AEIndexablePredicate::GetAsRangePredicate() const
{
    SE_THROW_INVALID_OPR("GetAsRangePredicate", PREDICATE_SOURCE_PATH);
}

AEEqualityPredicate* AEIndexablePredicate::GetAsEqualityPredicate()
{
    // The cast to const selects the virtual overload; without it this function would call itself
    // forever.
    return const_cast<AEEqualityPredicate*>(static_cast<const AEIndexablePredicate*>(this)->GetAsEqualityPredicate());
}

AERangePredicate* AEIndexablePredicate::GetAsRangePredicate()
{
    return const_cast<AERangePredicate*>(static_cast<const AEIndexablePredicate*>(this)->GetAsRangePredicate());
}

} // namespace SQLEngine
} // namespace Orvex
