#pragma once

#include "SQLEngine/Indexes/IndexablePredicateType.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;
class AEEqualityPredicate;
class AERangePredicate;
class AERelationalExpr;

// A condition that restricts one column of one relation in a way an index on it can serve. It
// points into the tree it was taken from and must not outlive it.
class AEIndexablePredicate
{
public:
    AEIndexablePredicate(IndexablePredicateType type, AEBooleanExpr* parent, AERelationalExpr* relation,
        std::uint16_t column);
    AEIndexablePredicate(IndexablePredicateType type, const std::vector<AEBooleanExpr*>& parents,
        AERelationalExpr* relation, std::uint16_t column);
    virtual ~AEIndexablePredicate() = default;

    virtual const AEEqualityPredicate* GetAsEqualityPredicate() const;
    virtual const AERangePredicate* GetAsRangePredicate() const;
    AEEqualityPredicate* GetAsEqualityPredicate();
    AERangePredicate* GetAsRangePredicate();

    IndexablePredicateType GetPredicateType() const { return m_type; }
    std::pair<AERelationalExpr*, std::uint16_t> GetIndexedColumn() const { return {m_relation, m_column}; }
    // The conditions the predicate was taken from, in order.
    const std::vector<AEBooleanExpr*>& GetParentBooleanExprs() const { return m_parents; }

private:
    IndexablePredicateType m_type;
    std::vector<AEBooleanExpr*> m_parents;
    AERelationalExpr* m_relation;
    std::uint16_t m_column;
};

} // namespace SQLEngine
} // namespace Orvex
