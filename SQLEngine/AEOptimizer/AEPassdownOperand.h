#pragma once

#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

class AEBinaryRelationalExpr;
class DSIExtOperationHandlerFactory;

// Hands a unary node's operand down and puts a replacement in its place. True when the operand
// is now a table (or the relation of a query without FROM, which is never handed down).
template <typename Node, typename Operand = AERelationalExpr, typename Handler = AERelationalExprHandler>
bool AEPassdownOperand(Node* node, DSIExtOperationHandlerFactory* factory)
{
    Operand* operand = node->GetOperand();
    const AENodeType type = operand->GetNodeType();
    if ((AE_NT_TABLE == type) || (AE_NT_DUMMY_TABLE == type))
    {
        return true;
    }
    Handler handler(factory);
    Support::AutoPtr<Operand> replacement = handler.Passdown(operand);
    if (!replacement)
    {
        return false;
    }
    node->TakeOperand();
    node->SetOperand(std::move(replacement));
    return AE_NT_TABLE == node->GetOperand()->GetNodeType();
}

// Both operands of a join or cross join, left first. True when both are tables afterwards.
bool PassdownOperands(AEBinaryRelationalExpr* node, DSIExtOperationHandlerFactory* factory);

} // namespace SQLEngine
} // namespace Orvex
