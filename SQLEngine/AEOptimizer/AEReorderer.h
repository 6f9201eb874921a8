#pragma once

#include "SQLEngine/AEOptimizer/AEOptimizer.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;
class AENamedRelationalExpr;
class AERelationalExpr;
class AESelect;
class DSIExtDataEngineContext;

// Rearranges the relations of a chain of cross joins under a selection so that the pair joined by
// the most comparisons of the condition becomes the innermost cross join, the next disjoint pair
// the next one, and so on. Only positions change: no node is made or freed.
class AEReorderer : public AEOptimizer
{
public:
    using RelationPair = std::pair<AENamedRelationalExpr*, AENamedRelationalExpr*>;
    // A pair in canonical order (by node identity) with its number of comparisons.
    using ConditionCount = std::pair<RelationPair, std::uint16_t>;
    using ConditionCounts = std::vector<ConditionCount>;
    using RankedPair = std::pair<std::uint16_t, RelationPair>;
    using PlacementList = std::vector<RelationPair>;
    // A named operand of one of the chain's cross joins and its rank.
    using Slot = std::pair<AENamedRelationalExpr*, std::uint32_t>;

    // Borrowed.
    explicit AEReorderer(DSIExtDataEngineContext* context);

    void Optimize(AEStatement* statement) override;

    void ReorderExpressions(AESelect* select);
    static void CountConditionsOnRelExpr(AEBooleanExpr* condition, ConditionCounts& counts);
    static void PruneConditionCounts(AERelationalExpr* chain, const ConditionCounts& counts, PlacementList& placement);
    static void Reorder(AERelationalExpr* chain, const PlacementList& placement);
    static void Swap(AENamedRelationalExpr* first, AENamedRelationalExpr* second);
    // The chain's slots in the order the ranks were given.
    static std::vector<Slot> CollectSlots(AERelationalExpr* chain);

private:
    DSIExtDataEngineContext* m_context;
};

// Most conditions first.
bool CountSorter(const AEReorderer::RankedPair& left, const AEReorderer::RankedPair& right);
// Smallest rank first.
bool RankSorter(const AEReorderer::Slot& left, const AEReorderer::Slot& right);

} // namespace SQLEngine
} // namespace Orvex
