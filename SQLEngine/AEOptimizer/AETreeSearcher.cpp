/*
 * Answers searches over an algebraic tree by feeding small tests to one shared pre-order walk. The
 * type, equivalence and reference queries differ only in the test they hand to FindFirst, and the
 * yes/no forms just check its result for null. Collecting relations is the exception: it has to
 * see the whole subtree, so it runs its own walk to the end.
 */
#include "SQLEngine/AEOptimizer/AETreeSearcher.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// The first node of the subtree, in pre-order, that the predicate accepts.
template <typename Predicate>
AENode* FindFirst(AENode* subtree, Predicate accepts)
{
    // An empty subtree counts as "no match", so the searches built on this accept null.
    if (!subtree)
    {
        return nullptr;
    }
    AETreeWalker walker(subtree);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (accepts(node))
        {
            return node;
        }
    }
    return nullptr;
}

bool RefersTo(AERelationalExpr* relation, AENode* node)
{
    if (AE_NT_COLUMN == node->GetNodeType())
    {
        // The named relation is converted to its base class first, so the comparison is between
        // like pointers and rests on object identity alone.
        return static_cast<AERelationalExpr*>(node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr()) ==
            relation;
    }
    if (AE_NT_PROXY_COLUMN == node->GetNodeType())
    {
        return node->GetAsValueExpr()->GetAsProxyColumn()->m_relation == relation;
    }
    // The relation's own node does not count as a reference to it.
    return false;
}

} // namespace

bool AETreeSearcher::FindNodeTypeInTree(AENodeType type, AENode* subtree)
{
    return nullptr != FindSubTreeOfType(subtree, type);
}

AENode* AETreeSearcher::FindSubTreeOfType(AENode* subtree, AENodeType type)
{
    return FindFirst(subtree, [type](AENode* node) { return type == node->GetNodeType(); });
}

AENode* AETreeSearcher::FindSubtree(AENode* subtree, AENode* node)
{
    // The sought node is the one asked, with the candidate as argument.
    return FindFirst(subtree, [node](AENode* candidate) { return node->IsEquivalent(candidate); });
}

bool AETreeSearcher::IsRelationReferencedInSubTree(AERelationalExpr* relation, AENode* subtree)
{
    return nullptr != FindFirst(subtree, [relation](AENode* node) { return RefersTo(relation, node); });
}

std::set<AERelationalExpr*> AETreeSearcher::GetAllRelationsInSubtree(AERelationalExpr* subtree)
{
    std::set<AERelationalExpr*> relations;
    AETreeWalker walker(subtree);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr())
        {
            relations.insert(node->GetAsRelationalExpr());
        }
    }
    return relations;
}

} // namespace SQLEngine
} // namespace Orvex
