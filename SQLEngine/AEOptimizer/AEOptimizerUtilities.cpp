/*
 * Gives the optimizer phases shared helpers for swapping relations inside a query tree. The two
 * update functions walk the query around a relation and re-point the columns or proxy columns that
 * refer to it, while the table accessors narrow an operand to a table and throw for another kind
 * of node. Re-pointing needs the old relation to be still linked to its parent, since the query's
 * root is found by climbing from there.
 */
#include "SQLEngine/AEOptimizer/AEOptimizerUtilities.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEOptimizer/AEOptimizerUtilities";

// Every node of the old relation's query outside the old relation's own subtree.
template <typename Visit>
void WalkQueryOutside(AERelationalExpr* oldRelation, Visit visit)
{
    // The climb starts at the parent because the old relation may itself be a subquery node:
    // AEFindQueryRoot would stop on it at once, and the walk would then skip its whole range.
    AENode* start = oldRelation->GetParent() ? oldRelation->GetParent() : oldRelation;
    AETreeWalker walker(AEFindQueryRoot(start));
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node == oldRelation)
        {
            walker.SkipCurSubTree();
            continue;
        }
        visit(node);
    }
}

// Checked before the take, so a slot holding another kind is left as it was.
template <typename Take>
Support::AutoPtr<AETable> TakeTable(AERelationalExpr* operand, Take take)
{
    if (operand)
    {
        AEGetAsTable(operand);
    }
    Support::AutoPtr<AERelationalExpr> taken = take();
    // Detach gives up ownership so that the new holder can take the same node under its narrower
    // type.
    return Support::AutoPtr<AETable>(taken.Detach()->GetAsTable());
}
} // namespace

AENode* AEFindQueryRoot(AENode* node)
{
    // A subquery node ends the climb even when it has a parent, so walks that start from the
    // result stay inside the innermost query around the node. A node that is itself a subquery is
    // returned unchanged.
    while (AE_NT_SUB_QUERY != node->GetNodeType() && node->GetParent())
    {
        node = node->GetParent();
    }
    return node;
}

void AEUpdateProxyColumns(AERelationalExpr* oldRelation, AERelationalExpr* newRelation)
{
    WalkQueryOutside(oldRelation, [oldRelation, newRelation](AENode* node) {
        if (AE_NT_PROXY_COLUMN == node->GetNodeType())
        {
            AEProxyColumn* proxy = node->GetAsValueExpr()->GetAsProxyColumn();
            // Relations are compared by address, so proxy columns of a different relation over the
            // same rows keep their target.
            if (proxy->m_relation == oldRelation)
            {
                proxy->m_relation = newRelation;
            }
        }
    });
}

void AEUpdateColumns(AENamedRelationalExpr* oldRelation, AENamedRelationalExpr* newRelation)
{
    WalkQueryOutside(oldRelation, [oldRelation, newRelation](AENode* node) {
        if (AE_NT_COLUMN == node->GetNodeType())
        {
            AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
            if (column->GetNamedRelationalExpr() == oldRelation)
            {
                // No new column number is set here, so both relations must number their columns
                // alike.
                column->SetNamedRelationalExpr(newRelation);
            }
        }
    });
}

AETable* AEGetAsTable(AERelationalExpr* node)
{
    // Null is rejected like a node of the wrong kind, and has to be tested first because the type
    // is read through the same pointer.
    if (!node || AE_NT_TABLE != node->GetNodeType())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return node->GetAsTable();
}

AETable* AEGetLeftOperandAsTable(AEBinaryRelationalExpr* node)
{
    return AEGetAsTable(node->GetLeftOperand());
}

AETable* AEGetRightOperandAsTable(AEBinaryRelationalExpr* node)
{
    return AEGetAsTable(node->GetRightOperand());
}

Support::SharedPtr<DSIExtResultSet> AEGetLeftTableOperand(AEBinaryRelationalExpr* node)
{
    return AEGetLeftOperandAsTable(node)->GetTable();
}

Support::SharedPtr<DSIExtResultSet> AEGetRightTableOperand(AEBinaryRelationalExpr* node)
{
    return AEGetRightOperandAsTable(node)->GetTable();
}

Support::AutoPtr<AETable> AETakeLeftTableOperand(AEBinaryRelationalExpr* node)
{
    return TakeTable(node->GetLeftOperand(), [node] { return node->TakeLeftOperand(); });
}

Support::AutoPtr<AETable> AETakeRightTableOperand(AEBinaryRelationalExpr* node)
{
    return TakeTable(node->GetRightOperand(), [node] { return node->TakeRightOperand(); });
}

} // namespace SQLEngine
} // namespace Orvex
