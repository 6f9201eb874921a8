/*
 * Each selection standing directly over nested cross joins gets their relations rearranged by how
 * often its condition compares them. Comparisons are counted per pair of relations, the pairs are
 * ranked and thinned to disjoint ones, and each surviving pair is swapped into the next two
 * positions, innermost first. CollectSlots supplies the positions to both the thinning and the
 * swapping, so the two steps agree on what belongs to the chain. The counts and placements are
 * local lists handed from step to step, and only the tree is changed.
 */
#include "SQLEngine/AEOptimizer/AEReorderer.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <algorithm>
#include <functional>

namespace Orvex {
namespace SQLEngine {

namespace {
// Ranks from here on go to cross joins that have another cross join as an operand, ranks from 0 to
// the innermost ones. Innermost slots sort first as long as the low counter stays below this
// value.
constexpr std::uint32_t HIGH_RANK_START = 100000;

bool IsCrossJoin(const AENode* node)
{
    return node && AE_NT_CROSS_JOIN == node->GetNodeType();
}

// The named relation of the first value of one side of a comparison, when that value is a column.
AENamedRelationalExpr* FirstColumnRelation(AENode* side)
{
    // Only the first value of a side counts: (A.x, B.y) = (C.z, D.w) is taken as a comparison of A
    // with C. A literal or a calculation in that place gives null, and the caller then ignores the
    // comparison.
    if (!side || 0 == side->GetChildCount())
    {
        return nullptr;
    }
    AENode* first = side->GetChild(0);
    if (!first || AE_NT_COLUMN != first->GetNodeType())
    {
        return nullptr;
    }
    return first->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
}

// Only the chain's own cross joins give slots: relations below an explicit join, a selection or
// inside a nested query are no positions of this chain and are never moved.
void CollectChainSlots(AECrossJoin* crossJoin, std::uint32_t& low, std::uint32_t& high,
    std::vector<AEReorderer::Slot>& slots)
{
    AERelationalExpr* left = crossJoin->GetLeftOperand();
    AERelationalExpr* right = crossJoin->GetRightOperand();
    // For ((A x B) x C) x D the outermost join gives D rank 100000, the next one gives C 100001
    // and the innermost gives A and B rank 0, so the sorted slots are A, B, D, C.
    std::uint32_t& counter = IsCrossJoin(left) || IsCrossJoin(right) ? high : low;
    for (AERelationalExpr* operand : {left, right})
    {
        if (operand->IsNamed())
        {
            slots.emplace_back(operand->GetAsNamedRelationalExpr(), counter);
        }
    }
    // The counter moves on even when neither operand is named. In (A x B) x (C x D) the outer join
    // adds no slot, A and B get rank 0, and C and D get rank 1.
    ++counter;
    for (AERelationalExpr* operand : {left, right})
    {
        if (IsCrossJoin(operand))
        {
            CollectChainSlots(operand->GetAsCrossJoin(), low, high, slots);
        }
    }
}

bool IsSlot(const std::vector<AEReorderer::Slot>& slots, AENamedRelationalExpr* relation)
{
    return slots.end() !=
        std::find_if(slots.begin(), slots.end(), [relation](const AEReorderer::Slot& slot) { return slot.first == relation; });
}
} // namespace

// Strict, as the standard sorts require: equal counts must answer false both ways round.
bool CountSorter(const AEReorderer::RankedPair& left, const AEReorderer::RankedPair& right)
{
    return left.first > right.first;
}

bool RankSorter(const AEReorderer::Slot& left, const AEReorderer::Slot& right)
{
    return left.second < right.second;
}

AEReorderer::AEReorderer(DSIExtDataEngineContext* context) : m_context(context)
{
}

void AEReorderer::Optimize(AEStatement* statement)
{
    AETreeWalker walker(statement);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (AE_NT_SELECT == node->GetNodeType())
        {
            ReorderExpressions(node->GetAsRelationalExpr()->GetAsSelect());
        }
    }
}

void AEReorderer::ReorderExpressions(AESelect* select)
{
    AERelationalExpr* chain = select->GetOperand();
    // A lone cross join has no inner position to prefer, so at least one of its operands must be a
    // cross join too.
    if (!IsCrossJoin(chain) ||
        !(IsCrossJoin(chain->GetAsCrossJoin()->GetLeftOperand()) || IsCrossJoin(chain->GetAsCrossJoin()->GetRightOperand())))
    {
        return;
    }
    ConditionCounts counts;
    CountConditionsOnRelExpr(select->GetSelectCond(), counts);
    PlacementList placement;
    PruneConditionCounts(chain, counts, placement);
    Reorder(chain, placement);
}

void AEReorderer::CountConditionsOnRelExpr(AEBooleanExpr* condition, ConditionCounts& counts)
{
    AETreeWalker walker(condition);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        // Value subtrees are skipped whole, so comparisons inside a query used as a value do not
        // count for this chain.
        if (!node->IsBooleanExpr())
        {
            walker.SkipCurSubTree();
            continue;
        }
        // AND, OR and NOT are walked through without being counted, so a comparison weighs the
        // same wherever it stands and whichever operator it uses.
        if (AE_NT_COMPARISON != node->GetNodeType())
        {
            continue;
        }
        AENamedRelationalExpr* first = FirstColumnRelation(node->GetChild(0));
        AENamedRelationalExpr* second = FirstColumnRelation(node->GetChild(1));
        if (!first || !second || first == second)
        {
            continue;
        }
        // A pair keeps the order of its first appearance and matches either way round: ordering
        // by node address would let the plan change from run to run.
        const RelationPair pair(first, second);
        auto known = std::find_if(counts.begin(), counts.end(), [&pair](const ConditionCount& count) {
            return count.first == pair || (count.first.first == pair.second && count.first.second == pair.first);
        });
        if (counts.end() == known)
        {
            counts.emplace_back(pair, 1);
        }
        else
        {
            ++known->second;
        }
    }
}

void AEReorderer::PruneConditionCounts(
    AERelationalExpr* chain, const ConditionCounts& counts, PlacementList& placement)
{
    const std::vector<Slot> slots = CollectSlots(chain);
    std::vector<RankedPair> ranked;
    for (const ConditionCount& count : counts)
    {
        // The condition may also name relations that are no slots, such as those below an explicit
        // join. Reorder could not move them, so the whole pair is dropped.
        if (IsSlot(slots, count.first.first) && IsSlot(slots, count.first.second))
        {
            ranked.emplace_back(count.second, count.first);
        }
    }
    // Equal counts keep the order of first appearance.
    std::stable_sort(ranked.begin(), ranked.end(), CountSorter);
    std::vector<AENamedRelationalExpr*> placed;
    auto isPlaced = [&placed](AENamedRelationalExpr* relation) {
        return placed.end() != std::find(placed.begin(), placed.end(), relation);
    };
    for (const RankedPair& entry : ranked)
    {
        // The choice is greedy. With counts A-B 3, B-C 2 and C-D 1, A-B is taken, B-C is dropped
        // because B has its place, and C-D is taken. Without this test a later swap would pull B
        // out of its pair again.
        if (isPlaced(entry.second.first) || isPlaced(entry.second.second))
        {
            continue;
        }
        placed.push_back(entry.second.first);
        placed.push_back(entry.second.second);
        placement.push_back(entry.second);
    }
}

std::vector<AEReorderer::Slot> AEReorderer::CollectSlots(AERelationalExpr* chain)
{
    std::vector<Slot> slots;
    if (IsCrossJoin(chain))
    {
        std::uint32_t low = 0;
        std::uint32_t high = HIGH_RANK_START;
        CollectChainSlots(chain->GetAsCrossJoin(), low, high, slots);
    }
    // The two operands of one cross join share a rank and keep left before right.
    std::stable_sort(slots.begin(), slots.end(), RankSorter);
    return slots;
}

void AEReorderer::Reorder(AERelationalExpr* chain, const PlacementList& placement)
{
    // A slot is a position of the chain: whatever relation stands there when its turn comes is
    // exchanged, so a relation an earlier swap moved in is not taken for the one that left.
    std::vector<std::pair<AECrossJoin*, bool>> positions;
    for (const Slot& slot : CollectSlots(chain))
    {
        // The casts hold because slots are only ever made from operands of cross joins.
        AECrossJoin* parent = slot.first->GetParent()->GetAsRelationalExpr()->GetAsCrossJoin();
        positions.emplace_back(parent, parent->GetLeftOperand() == slot.first);
    }
    auto occupant = [&positions](std::size_t index) {
        const std::pair<AECrossJoin*, bool>& position = positions[index];
        AERelationalExpr* relation =
            position.second ? position.first->GetLeftOperand() : position.first->GetRightOperand();
        return relation->GetAsNamedRelationalExpr();
    };
    // With positions A, B, D, C from ((A x B) x C) x D and the pair (C, D), the first swap gives
    // C, B, D, A and the second C, D, B, A, which is the tree ((C x D) x A) x B. The bound stops
    // before a pair that would lack a second position.
    for (std::size_t k = 0; k < placement.size() && 2 * k + 1 < positions.size(); ++k)
    {
        Swap(occupant(2 * k), placement[k].first);
        Swap(occupant(2 * k + 1), placement[k].second);
    }
}

void AEReorderer::Swap(AENamedRelationalExpr* first, AENamedRelationalExpr* second)
{
    if (first == second)
    {
        return;
    }
    AECrossJoin* firstParent = first->GetParent()->GetAsRelationalExpr()->GetAsCrossJoin();
    AECrossJoin* secondParent = second->GetParent()->GetAsRelationalExpr()->GetAsCrossJoin();
    const bool firstLeft = firstParent->GetLeftOperand() == first;
    // Both relations are out of the tree before either goes back, and these local pointers own
    // them meanwhile. This also works when they share a parent, since the second one still stands
    // in its slot when its side is read.
    Support::AutoPtr<AERelationalExpr> firstNode =
        firstLeft ? firstParent->TakeLeftOperand() : firstParent->TakeRightOperand();
    const bool secondLeft = secondParent->GetLeftOperand() == second;
    Support::AutoPtr<AERelationalExpr> secondNode =
        secondLeft ? secondParent->TakeLeftOperand() : secondParent->TakeRightOperand();
    if (firstLeft)
    {
        firstParent->SetLeftOperand(std::move(secondNode));
    }
    else
    {
        firstParent->SetRightOperand(std::move(secondNode));
    }
    if (secondLeft)
    {
        secondParent->SetLeftOperand(std::move(firstNode));
    }
    else
    {
        secondParent->SetRightOperand(std::move(firstNode));
    }
}

} // namespace SQLEngine
} // namespace Orvex
