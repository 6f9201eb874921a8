#pragma once

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEBinaryRelationalExpr;
class AEBooleanExpr;
class AECrossJoin;
class AEJoin;
class AENode;
class AEQuery;
class AERelationalExpr;
class AESelect;
class AETable;
class AEUnaryRelationalExpr;
class AEValueExpr;
class DSIExtPassdownInformation;
enum AENodeType : int;

// Edits an algebraic tree in place. Every child keeps exactly one owner and a parent link to it;
// every predicate placed somewhere is marked optimized.
class AETreeManipulator
{
public:
    // By identity, so of two equivalent operands the one asked about is the one answered for.
    static bool IsLeftOperand(AENode* parent, AENode* node);
    // Takes ownership of the predicate; the operand it replaces is freed.
    static void InsertFilter(AENode* parent, AEBooleanExpr* predicate, bool isLeft);
    static void InsertFilterBelowBooleanExpr(AEBooleanExpr* parent, AEBooleanExpr* predicate, bool isLeft);
    static void InsertFilterBelowRelationalExpr(AERelationalExpr* parent, AEBooleanExpr* predicate);

    static Support::AutoPtr<AEBooleanExpr> CleanUpAtFilterRemoval(AENode* parent, AEBooleanExpr* predicate);
    // Detaches and marks the predicate.
    static Support::AutoPtr<AEBooleanExpr> ProcessFilter(AEBooleanExpr* predicate);

    static void PushDownFilter(
        DSIExtPassdownInformation* passdownInfo, AEBooleanExpr* predicate, AERelationalExpr* target);
    static void PushToSelect(Support::AutoPtr<AEBooleanExpr> predicate, AESelect* select);
    static void PushToJoin(AEBooleanExpr* predicate, AEJoin* join);
    static void PushToCrossJoin(AEBooleanExpr* predicate, AECrossJoin* crossJoin);
    static void PushToTable(DSIExtPassdownInformation* passdownInfo, AEBooleanExpr* predicate, AETable* table);

    static void InsertSelectInUnaryRelExpr(AEUnaryRelationalExpr* parent, Support::AutoPtr<AEBooleanExpr> predicate);
    static void InsertSelectInBinaryRelExpr(
        AEBinaryRelationalExpr* parent, AERelationalExpr* child, Support::AutoPtr<AEBooleanExpr> predicate);
    static void InsertSelectInQueryStatement(AEQuery* query, Support::AutoPtr<AEBooleanExpr> predicate);

    static void ConvertJoinToCrossJoin(Support::AutoPtr<AERelationalExpr> join);
    static void ConvertCrossJoinToJoin(Support::AutoPtr<AERelationalExpr> crossJoin, Support::AutoPtr<AESelect> select);

    // kind names the conversion that emptied the operand being replaced: 12 a selection, 17 a join.
    static void ReplaceRelExprOperand(AENode* parent, Support::AutoPtr<AERelationalExpr> operand, AENodeType kind);
    static void RemoveRelationalNode(AERelationalExpr* parent, Support::AutoPtr<AERelationalExpr> replacement);
    // Puts the replacement into the slot the old expression holds in its parent; gives the old one
    // back. Slots are found by identity, so of two equivalent elements the one passed is replaced.
    static Support::SharedPtr<AEValueExpr> ReplaceValueExpr(
        AEValueExpr* oldExpr, Support::SharedPtr<AEValueExpr> newExpr);
};

} // namespace SQLEngine
} // namespace Orvex
