/*
 * Hands both operands of a binary node down, each through a handler of its own, and reports
 * whether both ended up as tables. The accessors come in as lambdas so that one template serves
 * either side.
 */
#include "SQLEngine/AEOptimizer/AEPassdownOperand.h"

#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// Hands one operand of a binary node down; true when it is a table afterwards.
template <typename Get, typename Take, typename Set>
bool PassdownSide(DSIExtOperationHandlerFactory* factory, Get get, Take take, Set set)
{
    AERelationalExpr* operand = get();
    if (AE_NT_TABLE != operand->GetNodeType())
    {
        AERelationalExprHandler handler(factory);
        Support::AutoPtr<AERelationalExpr> replacement = handler.Passdown(operand);
        if (replacement)
        {
            take();
            set(std::move(replacement));
        }
    }
    // The slot is read again because a replacement need not be a table: a join can come back as a
    // selection over one.
    return AE_NT_TABLE == get()->GetNodeType();
}

} // namespace

bool PassdownOperands(AEBinaryRelationalExpr* node, DSIExtOperationHandlerFactory* factory)
{
    // Both results are stored before they are combined; calling the right side inside the && would
    // skip it whenever the left one is not a table.
    const bool left = PassdownSide(
        factory, [node] { return node->GetLeftOperand(); }, [node] { node->TakeLeftOperand(); },
        [node](Support::AutoPtr<AERelationalExpr> operand) { node->SetLeftOperand(std::move(operand)); });
    const bool right = PassdownSide(
        factory, [node] { return node->GetRightOperand(); }, [node] { node->TakeRightOperand(); },
        [node](Support::AutoPtr<AERelationalExpr> operand) { node->SetRightOperand(std::move(operand)); });
    return left && right;
}

} // namespace SQLEngine
} // namespace Orvex
