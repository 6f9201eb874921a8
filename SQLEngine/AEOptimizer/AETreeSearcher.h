#pragma once

#include <set>

namespace Orvex {
namespace SQLEngine {

class AENode;
class AERelationalExpr;
enum AENodeType : int;

// Questions about a subtree, answered by a pre-order walk that includes the subtree's root and
// stops at the first match. The tree is never changed.
class AETreeSearcher
{
public:
    static bool FindNodeTypeInTree(AENodeType type, AENode* subtree);
    // The first node of the given type; null when there is none.
    static AENode* FindSubTreeOfType(AENode* subtree, AENodeType type);
    // The first node that `node` is equivalent to; null when there is none.
    static AENode* FindSubtree(AENode* subtree, AENode* node);
    // Whether a column or a proxy column of the subtree refers to that very relation object.
    static bool IsRelationReferencedInSubTree(AERelationalExpr* relation, AENode* subtree);
    // Ordered by node identity, so the order carries no meaning.
    static std::set<AERelationalExpr*> GetAllRelationsInSubtree(AERelationalExpr* subtree);
};

} // namespace SQLEngine
} // namespace Orvex
