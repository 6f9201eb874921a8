/*
 * Walks the tree in pre-order for an unmarked predicate, settles or moves it, and starts the walk
 * again. PushDownFilter first has an outer join's condition mark the conjuncts that must stay,
 * then chooses by node type; what may move reaches DoPushDownFilter with the set of relations it
 * names. There each join met on the way down gets a record in m_joinTracker, through which
 * ProcessJoinNode reports the operand that holds those relations. Nested queries are optimized as
 * scopes of their own, bounded by m_currentRoot. PostProcessAET runs last, on the joins that the
 * moves have left.
 */
#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"

#include "SQLEngine/AEOptimizer/AEDeMorgansProcessor.h"
#include "SQLEngine/AEOptimizer/AEOptimizedFlags.h"
#include "SQLEngine/AEOptimizer/AETreeManipulator.h"
#include "SQLEngine/AEOptimizer/AETreeSearcher.h"
#include "SQLEngine/AEOptimizer/JoinInfo.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEOptimizer/AEFilterOptimizer";

// A TRUE operand never gets marked, and must not keep its AND from being marked.
bool IsSettled(const AEBooleanExpr* predicate)
{
    return predicate->HasBeenOptimized() || AE_NT_BOOLEAN_TRUE == predicate->GetNodeType();
}

AENode* FirstChild(AENode* node)
{
    for (unsigned int i = 0; i < node->GetChildCount(); ++i)
    {
        if (AENode* child = node->GetChild(i))
        {
            return child;
        }
    }
    return nullptr;
}

// Calls visit for every named relation of the subtree in pre-order until it answers false.
template <typename Visit>
void ForEachNamedRelation(AENode* subtree, Visit visit)
{
    AETreeWalker walker(subtree);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr() && node->GetAsRelationalExpr()->IsNamed() &&
            !visit(node->GetAsRelationalExpr()->GetAsNamedRelationalExpr()))
        {
            return;
        }
    }
}
} // namespace

AEFilterOptimizer::AEFilterOptimizer(DSIExtDataEngineContext* context, DSIExtPassdownInformation* passdownInfo)
    : m_context(context), m_passdownInfo(passdownInfo)
{
}

AEFilterOptimizer::~AEFilterOptimizer()
{
    ClearJoinTracker();
}

void AEFilterOptimizer::Optimize(AEStatement* statement)
{
    m_currentRoot = statement;
    DoOptimize(statement);
    // Waits for the moves to finish, since they can leave a join with a TRUE condition.
    PostProcessAET(statement);
}

void AEFilterOptimizer::DoOptimize(AENode* node)
{
    // The start node is found again through its parent's slot, should a push replace it.
    AENode* parent = node->GetParent();
    unsigned int slot = 0;
    while (parent && parent->GetChild(slot) != node)
    {
        ++slot;
    }
    AETreeWalker walker(node);
    while (walker.HasMore())
    {
        AENode* current = walker.GetNext();
        const AENodeType type = current->GetNodeType();
        if (AE_NT_VALUE_SUB_QUERY == type || AE_NT_SUB_QUERY == type)
        {
            // The nested query is optimized on its own; its predicates are all marked after that.
            walker.SkipCurSubTree();
            if (AENode* first = FirstChild(current))
            {
                // The root is switched so that the climb in DoPushDownFilter stops at this query,
                // and restored for the rest of the outer walk. The nested run starts at the child
                // because starting at the query node would enter this branch again without end.
                AENode* saved = m_currentRoot;
                m_currentRoot = current;
                DoOptimize(first);
                m_currentRoot = saved;
            }
            continue;
        }
        if (!current->IsBooleanExpr())
        {
            continue;
        }
        AEBooleanExpr* predicate = current->GetAsBooleanExpr();
        if (IsSettled(predicate))
        {
            continue;
        }
        if (AETreeSearcher::FindNodeTypeInTree(AE_NT_PROXY_COLUMN, predicate))
        {
            SetFilterOptimized(predicate);
            continue;
        }
        PushDownFilter(predicate);
        if (parent)
        {
            node = parent->GetChild(slot);
        }
        // The push may have moved or deleted nodes the walker still holds, so it starts over;
        // settled predicates are passed by their mark.
        walker = AETreeWalker(node);
    }
}

void AEFilterOptimizer::PushDownFilter(AEBooleanExpr* filter)
{
    // Nested queries come first because an OR or a NOT around them later has its whole subtree
    // marked, which would make their predicates look settled before they were moved. DoOptimize
    // meets the query node first and so switches scope.
    for (AENodeType nested : {AE_NT_VALUE_SUB_QUERY, AE_NT_SUB_QUERY})
    {
        if (AENode* query = AETreeSearcher::FindSubTreeOfType(filter, nested))
        {
            DoOptimize(query);
        }
    }
    AENode* parent = filter->GetParent();
    if (parent && AE_NT_JOIN == parent->GetNodeType() &&
        AE_INNER_JOIN != parent->GetAsRelationalExpr()->GetAsJoin()->GetJoinType())
    {
        AEJoin* join = parent->GetAsRelationalExpr()->GetAsJoin();
        // For a LEFT JOIN b ON a.x = 1 AND b.y = 2, this marks a.x = 1, which names the preserved
        // side. The switch below then enters the AND, where the marked conjunct returns early and
        // b.y = 2 is still tried.
        ProcessOuterJoinCond(join, join->GetJoinType(), filter);
    }
    else
    {
        // A condition inside a CASE expression is never pushed.
        for (AENode* ancestor = parent; ancestor; ancestor = ancestor->GetParent())
        {
            if (AE_NT_SEARCHED_WHEN_CLAUSE == ancestor->GetNodeType())
            {
                SetFilterOptimized(filter);
                break;
            }
            // Climbing goes through boolean nodes only; the first other node shows what the
            // condition belongs to, and a select or join there leaves the filter free to move.
            if (!ancestor->IsBooleanExpr())
            {
                break;
            }
        }
    }
    if (filter->HasBeenOptimized())
    {
        return;
    }
    switch (filter->GetNodeType())
    {
        case AE_NT_AND: PushDownAnd(filter->GetAsAnd()); break;
        case AE_NT_COMPARISON:
        case AE_NT_LIKE_PREDICATE:
        case AE_NT_NULL_PREDICATE: PushDownSimpleFilter(filter); break;
        case AE_NT_EXISTS_PREDICATE:
        case AE_NT_QUANTIFIED_COMPARISON: filter->SetHasBeenOptimized(true); break;
        case AE_NT_IN_PREDICATE: PushDownInPredicate(filter->GetAsInPredicate()); break;
        case AE_NT_NOT: PushDownNot(filter->GetAsNot()); break;
        case AE_NT_OR: PushDownOr(filter->GetAsOr()); break;
        default: break;
    }
}

void AEFilterOptimizer::PushDownAnd(AEAnd* conjunction)
{
    AEBooleanExpr* left = conjunction->GetLeftOperand();
    AEBooleanExpr* right = conjunction->GetRightOperand();
    // An AND that survives the calls below is not marked by them; the restarted walk returns to it
    // and marks it here once both operands are settled.
    if (IsSettled(left) && IsSettled(right))
    {
        conjunction->SetHasBeenOptimized(true);
        return;
    }
    // Moving the left conjunct may dissolve the AND; the right one lives on in its place.
    PushDownFilter(left);
    PushDownFilter(right);
}

void AEFilterOptimizer::PushDownOr(AEOr* disjunction)
{
    // Moved as one piece, since neither half is a filter by itself: a.x = 1 OR a.y = 2 keeps rows
    // that fail one of them. The marks set afterwards stop the walk from pushing a half alone.
    PushDownSimpleFilter(disjunction);
    SetSubtreeOptimized(disjunction);
}

void AEFilterOptimizer::PushDownNot(AENot* negation)
{
    AEBooleanExpr* standing = AEDeMorgansProcessor::ProcessNot(m_context, negation);
    // If the NOT was rewritten, negation no longer stands in the tree and the returned node must
    // be used from here on.
    if (AE_NT_NOT != standing->GetNodeType())
    {
        PushDownFilter(standing);
        return;
    }
    // Even NOT IN over a plain value list stays in place, although the same IN without the NOT is
    // pushed.
    const AENodeType operand = negation->GetOperand()->GetNodeType();
    if (AE_NT_EXISTS_PREDICATE == operand || AE_NT_IN_PREDICATE == operand || AE_NT_QUANTIFIED_COMPARISON == operand)
    {
        negation->SetHasBeenOptimized(true);
        return;
    }
    // PushDownFilter would not do here: it would either stop at the mark or lead back to this
    // method.
    PushDownSimpleFilter(negation);
}

void AEFilterOptimizer::PushDownInPredicate(AEInPredicate* predicate)
{
    if (AE_NT_SUB_QUERY == predicate->GetChild(1)->GetNodeType())
    {
        predicate->SetHasBeenOptimized(true);
        return;
    }
    PushDownSimpleFilter(predicate);
}

void AEFilterOptimizer::PushDownSimpleFilter(AEBooleanExpr* filter)
{
    DoPushDownFilter(filter, ExtractRelExprsFromExpr(filter));
}

void AEFilterOptimizer::DoPushDownFilter(AEBooleanExpr* filter, const RelationMap& relations)
{
    AENode* ancestor = filter->GetParent();
    // Climbs to the relational node that holds the predicate; m_currentRoot bounds the climb so
    // that a nested query's filter cannot reach the joins of the query around it.
    while (ancestor && ancestor != m_currentRoot && !ancestor->IsRelationalExpr())
    {
        ancestor = ancestor->GetParent();
    }
    AERelationalExpr* target = nullptr;
    // An outer join chosen as an operand target that then keeps the predicate out: the predicate
    // goes directly above it, never into its condition, where it would pad rows instead of
    // removing them.
    AERelationalExpr* above = nullptr;
    if (ancestor)
    {
        AETreeWalker walker(ancestor);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            const AENodeType type = node->GetNodeType();
            // A nested query is a scope of its own: nothing of it can take a predicate from outside.
            if (node != ancestor && (AE_NT_SUB_QUERY == type || AE_NT_VALUE_SUB_QUERY == type))
            {
                walker.SkipCurSubTree();
                continue;
            }
            if (AE_NT_JOIN != type && AE_NT_CROSS_JOIN != type)
            {
                continue;
            }
            AERelationalExpr* join = node->GetAsRelationalExpr();
            m_joinTracker.push_back(new JoinInfo(join, relations));
            if (ProcessJoinNode(join))
            {
                // Joins are met from the top down, so a deeper join that also holds all the
                // relations overrides the choice. With (a JOIN b) JOIN c and a.x = 1, the upper
                // join chooses its left operand, then the lower one chooses a. For a.x = b.y the
                // lower join itself is the final target.
                const JoinInfo* info = m_joinTracker.back();
                AEBinaryRelationalExpr* binary = join->GetAsBinaryRelationalExpr();
                target = info->m_searchingLeft ? binary->GetLeftOperand()
                    : info->m_foundInLeft      ? join
                                               : binary->GetRightOperand();
            }
            else if (m_joinTracker.back()->m_refused && join != ancestor)
            {
                // The predicate must stay above this outer join, so no join below it may take it.
                // A conjunct of the join's own condition may still go into its null-supplying side.
                if (target == join)
                {
                    // With (a LEFT JOIN b) JOIN c and b.y = 1, the inner join chooses the left
                    // join, which then refuses because of b, so a selection is put between the
                    // two.
                    target = nullptr;
                    above = join;
                }
                walker.SkipCurSubTree();
            }
        }
    }
    if (target)
    {
        AETreeManipulator::PushDownFilter(m_passdownInfo, filter, target);
    }
    else if (above)
    {
        // An operand target: its parent is the join that chose it.
        AEBinaryRelationalExpr* parent = above->GetParent()->GetAsRelationalExpr()->GetAsBinaryRelationalExpr();
        filter->SetHasBeenOptimized(true);
        AETreeManipulator::InsertSelectInBinaryRelExpr(parent, above, AETreeManipulator::ProcessFilter(filter));
    }
    else
    {
        // No join takes the predicate, so it stays where it is, and the mark lets the walk get
        // past it.
        filter->SetHasBeenOptimized(true);
    }
}

// Answers whether this join holds all the relations named, on sides the predicate may go to. True
// with m_searchingLeft set means the left operand alone covers them; otherwise m_foundInLeft tells
// a predicate spanning both sides from one for the right operand alone. False means relations are
// missing or, with m_refused set, that one lies on a null-supplying side.
bool AEFilterOptimizer::ProcessJoinNode(AERelationalExpr* join)
{
    const AENodeType type = join->GetNodeType();
    if (AE_NT_JOIN != type && AE_NT_CROSS_JOIN != type)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // A cross join has no join type; -1 equals none of the outer ones, so neither side counts as
    // null-supplying.
    const int joinType = AE_NT_JOIN == type ? static_cast<int>(join->GetAsJoin()->GetJoinType()) : -1;
    JoinInfo* info = m_joinTracker.back();
    AEBinaryRelationalExpr* binary = join->GetAsBinaryRelationalExpr();
    // The null-supplying side of an outer join: a predicate on it stays above the join.
    const bool leftSuppliesNulls = AE_RIGHT_OUTER_JOIN == joinType || AE_FULL_OUTER_JOIN == joinType;
    const bool rightSuppliesNulls = AE_LEFT_OUTER_JOIN == joinType || AE_FULL_OUTER_JOIN == joinType;
    for (const bool left : {true, false})
    {
        info->m_searchingLeft = left;
        bool refused = false;
        bool covered = false;
        ForEachNamedRelation(left ? binary->GetLeftOperand() : binary->GetRightOperand(),
            [&](AENamedRelationalExpr* relation) {
                if (IsRelationalExprOfInterest(relation))
                {
                    // In a LEFT JOIN b, filtering b by b.y = 1 below the join would turn rows
                    // whose match fails the test into rows padded with nulls, where the predicate
                    // above the join drops them.
                    if (left ? leftSuppliesNulls : rightSuppliesNulls)
                    {
                        refused = true;
                        return false;
                    }
                    (left ? info->m_foundInLeft : info->m_foundInRight) = true;
                }
                if (FoundAllRelationalExprsOfInterest())
                {
                    covered = true;
                    return false;
                }
                return AE_NT_SUB_QUERY != relation->GetNodeType();
            });
        if (refused)
        {
            info->m_refused = true;
            return false;
        }
        if (covered)
        {
            return true;
        }
    }
    return false;
}

bool AEFilterOptimizer::IsRelationalExprOfInterest(const AENamedRelationalExpr* relation)
{
    RelationMap& relations = m_joinTracker.back()->m_relationsOfInterest;
    auto found = relations.find(relation);
    if (relations.end() == found)
    {
        return false;
    }
    // The test also records the find, which FoundAllRelationalExprsOfInterest reads right after
    // it.
    found->second = true;
    return true;
}

bool AEFilterOptimizer::FoundAllRelationalExprsOfInterest()
{
    for (const auto& relation : m_joinTracker.back()->m_relationsOfInterest)
    {
        if (!relation.second)
        {
            return false;
        }
    }
    return true;
}

bool AEFilterOptimizer::CanBePushed(const RelationMap& relations) const
{
    // A predicate naming no relation would go to the first relation found, which for an outer
    // join's condition is the preserved side: there it would drop rows the join keeps.
    if (relations.empty() && !m_blacklist.empty())
    {
        return false;
    }
    for (const AENamedRelationalExpr* relation : m_blacklist)
    {
        if (relations.count(relation))
        {
            return false;
        }
    }
    return true;
}

void AEFilterOptimizer::ClearJoinTracker()
{
    for (JoinInfo* info : m_joinTracker)
    {
        delete info;
    }
    m_joinTracker.clear();
}

AEFilterOptimizer::RelationMap AEFilterOptimizer::ExtractRelExprsFromExpr(AENode* node)
{
    // Drops the records of the previous push, so this must not run while a push still reads its
    // own.
    ClearJoinTracker();
    RelationMap relations;
    AETreeWalker walker(node);
    while (walker.HasMore())
    {
        AENode* current = walker.GetNext();
        if (AE_NT_COLUMN != current->GetNodeType())
        {
            continue;
        }
        AEColumn* column = current->GetAsValueExpr()->GetAsColumn();
        // An outer reference belongs to an enclosing query, whose relations the joins of this one
        // do not hold; counted here, it would keep the map from being completed. Several columns
        // of one relation give one entry, false until found.
        if (!column->IsOuterRef() && column->GetNamedRelationalExpr())
        {
            relations.emplace(column->GetNamedRelationalExpr(), false);
        }
    }
    return relations;
}

void AEFilterOptimizer::ProcessOuterJoinCond(AEJoin* join, AEJoinType type, AEBooleanExpr* condition)
{
    // The tests lean on the order of the enumeration: inner and anything before it is rejected,
    // full and anything after it counts as preserving both sides.
    if (type <= AE_INNER_JOIN)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_blacklist.clear();
    // The preserved side's relations: a conjunct naming them must stay in the ON condition.
    if (AE_LEFT_OUTER_JOIN == type || AE_FULL_OUTER_JOIN <= type)
    {
        AddNamedRelExprsToBlacklist(join->GetLeftOperand());
    }
    if (AE_RIGHT_OUTER_JOIN == type || AE_FULL_OUTER_JOIN <= type)
    {
        AddNamedRelExprsToBlacklist(join->GetRightOperand());
    }
    ApplyBlacklist(condition);
}

void AEFilterOptimizer::AddNamedRelExprsToBlacklist(AENode* node)
{
    ForEachNamedRelation(node, [this](AENamedRelationalExpr* relation) {
        m_blacklist.insert(relation);
        // Going on after each relation also takes in those inside nested queries; extra names can
        // only hold more conjuncts back.
        return true;
    });
}

void AEFilterOptimizer::ApplyBlacklist(AEBooleanExpr* condition)
{
    switch (condition->GetNodeType())
    {
        case AE_NT_AND:
        {
            AEAnd* conjunction = condition->GetAsAnd();
            // Conjuncts are judged one by one, so one that must stay does not hold back its
            // neighbour.
            ApplyBlacklist(conjunction->GetLeftOperand());
            ApplyBlacklist(conjunction->GetRightOperand());
            if (IsSettled(conjunction->GetLeftOperand()) && IsSettled(conjunction->GetRightOperand()))
            {
                conjunction->SetHasBeenOptimized(true);
            }
            break;
        }
        case AE_NT_OR:
            // An OR cannot be split, so one operand naming a preserved relation holds all of it:
            // for a LEFT JOIN b, b.y = 1 OR a.x = 2 stays in the ON condition.
            if (FindBlacklistViolation(condition))
            {
                SetFilterOptimized(condition);
            }
            break;
        default:
            if (!CanBePushed(ExtractRelExprsFromExpr(condition)))
            {
                condition->SetHasBeenOptimized(true);
            }
            break;
    }
}

// Descends through AND and OR only; any other node, a NOT included, is judged as a whole by the
// columns under it.
bool AEFilterOptimizer::FindBlacklistViolation(AEBooleanExpr* condition)
{
    const AENodeType type = condition->GetNodeType();
    if (AE_NT_AND == type || AE_NT_OR == type)
    {
        AEBinaryBooleanExpr* binary = condition->GetAsBinaryBooleanExpr();
        return FindBlacklistViolation(binary->GetLeftOperand()) || FindBlacklistViolation(binary->GetRightOperand());
    }
    return !CanBePushed(ExtractRelExprsFromExpr(condition));
}

void AEFilterOptimizer::PostProcessAET(AEStatement* statement)
{
    AETreeWalker walker(statement);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        const AENodeType type = node->GetNodeType();
        if (AE_NT_JOIN == type)
        {
            AEJoin* join = node->GetAsRelationalExpr()->GetAsJoin();
            if (AE_INNER_JOIN == join->GetJoinType() && join->GetJoinCond() &&
                AE_NT_BOOLEAN_TRUE == join->GetJoinCond()->GetNodeType())
            {
                AETreeManipulator::ConvertJoinToCrossJoin(Support::AutoPtr<AERelationalExpr>(join));
                // The restart matters to a select above: the walk passed it while its operand was
                // still an inner join, and only a second visit finds the cross join there that can
                // be folded into it.
                walker = AETreeWalker(statement);
            }
        }
        else if (AE_NT_SELECT == type)
        {
            AESelect* select = node->GetAsRelationalExpr()->GetAsSelect();
            if (AE_NT_CROSS_JOIN == select->GetOperand()->GetNodeType())
            {
                AETreeManipulator::ConvertCrossJoinToJoin(
                    Support::AutoPtr<AERelationalExpr>(select->GetOperand()), Support::AutoPtr<AESelect>(select));
                walker = AETreeWalker(statement);
            }
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
