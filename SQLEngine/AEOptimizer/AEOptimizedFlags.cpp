/*
 * Sets the has-been-optimized mark on boolean nodes with two different reaches: a recursion that
 * follows only AND and OR operands, and a tree walk that marks the boolean nodes it meets at any
 * depth.
 */
#include "SQLEngine/AEOptimizer/AEOptimizedFlags.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

void SetFilterOptimized(AEBooleanExpr* predicate)
{
    predicate->SetHasBeenOptimized(true);
    const AENodeType type = predicate->GetNodeType();
    if (AE_NT_AND == type || AE_NT_OR == type)
    {
        AEBinaryBooleanExpr* binary = predicate->GetAsBinaryBooleanExpr();
        SetFilterOptimized(binary->GetLeftOperand());
        SetFilterOptimized(binary->GetRightOperand());
    }
}

void SetSubtreeOptimized(AEBooleanExpr* predicate)
{
    AETreeWalker walker(predicate);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        // The walk also yields nodes that are not boolean, such as the values a comparison works
        // on, and these are passed over.
        if (node->IsBooleanExpr())
        {
            node->GetAsBooleanExpr()->SetHasBeenOptimized(true);
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
