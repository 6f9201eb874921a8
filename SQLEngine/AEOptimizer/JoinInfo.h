#pragma once

#include <map>

namespace Orvex {
namespace SQLEngine {

class AENamedRelationalExpr;
class AERelationalExpr;

// What the filter optimizer learnt about one join or cross join for the predicate being placed.
struct JoinInfo
{
    // Relations are told apart by node: a derived table or an alias may reuse a name that another
    // relation of the statement has.
    using RelationMap = std::map<const AENamedRelationalExpr*, bool>;

    JoinInfo(AERelationalExpr* join, const RelationMap& relations)
        : m_join(join), m_relationsOfInterest(relations)
    {
    }

    AERelationalExpr* m_join;
    bool m_foundInLeft = false;
    bool m_foundInRight = false;
    bool m_searchingLeft = true;
    // A relation of interest lies on the join's null-supplying side: no join below may take the
    // predicate either.
    bool m_refused = false;
    // Relation to whether this join's operands hold it.
    RelationMap m_relationsOfInterest;
};

} // namespace SQLEngine
} // namespace Orvex
