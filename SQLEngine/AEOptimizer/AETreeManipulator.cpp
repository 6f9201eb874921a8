/*
 * These are the tree edits by which predicates move down towards the relations they filter, joins
 * and cross joins turn into each other, and single operands are exchanged. A pushed predicate is
 * first detached from its place by ProcessFilter, then either joined by AND to a condition already
 * there or put into a new selection around the target. Edits follow one pattern: take the old
 * occupant out of its slot, then set the new one, with ownership travelling in the smart pointers.
 * Slots are found by node identity or by the type of the parent, so callers must pass nodes that
 * really hang where they say. There is no shared state beyond the tree and the optimized mark on
 * predicates.
 */
#include "SQLEngine/AEOptimizer/AETreeManipulator.h"

#include "SQLEngine/AEOptimizer/AENodeExtractor.h"
#include "SQLEngine/AEOptimizer/AETreeSearcher.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

using Support::AutoPtr;

namespace {
constexpr const char* SOURCE_PATH = "AEOptimizer/AETreeManipulator";

// A new selection over the operand taken out, put back into the same slot.
template <typename Take, typename Set>
void WrapInSelect(AutoPtr<AEBooleanExpr> predicate, Take take, Set set)
{
    // Tested before the operand is taken, so a failure leaves the slot filled.
    if (!predicate)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // The operand moves into the new selection, and the slot stays empty only until the next
    // statement fills it.
    AutoPtr<AERelationalExpr> operand = take();
    set(AutoPtr<AERelationalExpr>(new AESelect(std::move(operand), std::move(predicate))));
}

// A selection is left out on purpose: it takes a pushed predicate into its own condition instead
// of getting a second selection below it.
bool IsUnaryRelationalParent(AENodeType type)
{
    return AE_NT_AGGREGATE == type || AE_NT_DISTINCT == type || AE_NT_PROJECT == type;
}

// Parents with two relational operands, where the side of the child has to be found before a
// selection can be inserted.
bool IsJoinParent(AENodeType type)
{
    return AE_NT_CROSS_JOIN == type || AE_NT_JOIN == type;
}

// Swaps the value in the right operand slot of a binary node.
template <typename Binary>
Support::SharedPtr<AEValueExpr> ReplaceRight(Binary* binary, Support::SharedPtr<AEValueExpr> newExpr)
{
    // The old value is handed back to the caller, so it outlives its removal from the tree.
    Support::SharedPtr<AEValueExpr> old = binary->TakeRightOperand();
    binary->SetRightOperand(std::move(newExpr));
    return old;
}

// The same on the left when asked, for nodes whose both operands are values.
template <typename Binary>
Support::SharedPtr<AEValueExpr> ReplaceOperand(Binary* binary, bool left, Support::SharedPtr<AEValueExpr> newExpr)
{
    if (!left)
    {
        return ReplaceRight(binary, std::move(newExpr));
    }
    Support::SharedPtr<AEValueExpr> old = binary->TakeLeftOperand();
    binary->SetLeftOperand(std::move(newExpr));
    return old;
}

// A missing condition does not count as TRUE.
bool IsTrue(const AEBooleanExpr* condition)
{
    return condition && AE_NT_BOOLEAN_TRUE == condition->GetNodeType();
}
} // namespace

// Parents that are not binary boolean or relational nodes answer true. InsertFilter ignores the
// side for NOT, selections and joins, so the answer only matters below a binary boolean node.
bool AETreeManipulator::IsLeftOperand(AENode* parent, AENode* node)
{
    const bool binary = (parent->IsBooleanExpr() && parent->GetAsBooleanExpr()->IsBinaryBooleanExpr()) ||
        (parent->IsRelationalExpr() && parent->GetAsRelationalExpr()->IsBinaryRelationalExpr());
    return !binary || parent->GetChild(0) == node;
}

// Takes over the predicate in every case, including failure, so the caller must not use or free
// the pointer after an exception. The side is used only when the parent is a binary boolean node.
void AETreeManipulator::InsertFilter(AENode* parent, AEBooleanExpr* predicate, bool isLeft)
{
    if (parent->IsBooleanExpr())
    {
        InsertFilterBelowBooleanExpr(parent->GetAsBooleanExpr(), predicate, isLeft);
    }
    else if (parent->IsRelationalExpr())
    {
        InsertFilterBelowRelationalExpr(parent->GetAsRelationalExpr(), predicate);
    }
    else
    {
        // The other two branches put the predicate into an owning pointer at once. Here nothing
        // owns it yet, so it is freed by hand before the throw.
        delete predicate;
        SE_THROW_LOGIC_ERROR(SOURCE_PATH);
    }
}

void AETreeManipulator::InsertFilterBelowBooleanExpr(AEBooleanExpr* parent, AEBooleanExpr* predicate, bool isLeft)
{
    AutoPtr<AEBooleanExpr> owned(predicate);
    if (parent->IsBinaryBooleanExpr())
    {
        AEBinaryBooleanExpr* binary = parent->GetAsBinaryBooleanExpr();
        if (isLeft)
        {
            // Whatever still stands in the slot is taken out and dropped, so the new predicate
            // replaces it and is not combined with it.
            binary->TakeLeftOperand();
            binary->SetLeftOperand(std::move(owned));
        }
        else
        {
            binary->TakeRightOperand();
            binary->SetRightOperand(std::move(owned));
        }
        return;
    }
    // Any boolean parent that is not binary is treated as a NOT, so callers may pass no other
    // kind.
    AENot* negation = parent->GetAsNot();
    negation->TakeOperand();
    negation->SetOperand(std::move(owned));
}

void AETreeManipulator::InsertFilterBelowRelationalExpr(AERelationalExpr* parent, AEBooleanExpr* predicate)
{
    AutoPtr<AEBooleanExpr> owned(predicate);
    // The condition is replaced outright, unlike in PushToSelect and PushToJoin, which keep the
    // old one under an AND. A parent that is not a selection is treated as a join.
    if (AE_NT_SELECT == parent->GetNodeType())
    {
        AESelect* select = parent->GetAsSelect();
        select->TakeSelectCond();
        select->SetSelectCond(std::move(owned));
        return;
    }
    AEJoin* join = parent->GetAsJoin();
    join->TakeJoinCond();
    join->SetJoinCond(std::move(owned));
}

// A boolean parent can hold the predicate on either side, so the extraction is told which node to
// remove. For a relational parent the parent alone is passed.
AutoPtr<AEBooleanExpr> AETreeManipulator::CleanUpAtFilterRemoval(AENode* parent, AEBooleanExpr* predicate)
{
    if (parent->IsBooleanExpr())
    {
        return AENodeExtractor::ExtractFilterFromBooleanExpr(parent->GetAsBooleanExpr(), predicate);
    }
    if (parent->IsRelationalExpr())
    {
        return AENodeExtractor::ExtractFilterFromRelationalExpr(parent->GetAsRelationalExpr());
    }
    SE_THROW_LOGIC_ERROR(SOURCE_PATH);
}

AutoPtr<AEBooleanExpr> AETreeManipulator::ProcessFilter(AEBooleanExpr* predicate)
{
    // A predicate without a parent is taken to be owned by nobody else and is adopted as it is.
    // One inside the tree is extracted first, which can also remove nodes above it, so pointers to
    // its former ancestors may be stale after this call.
    AutoPtr<AEBooleanExpr> detached =
        predicate->GetParent() ? CleanUpAtFilterRemoval(predicate->GetParent(), predicate) : AutoPtr<AEBooleanExpr>(predicate);
    // The extraction may come back empty. The callers that need a predicate check for that
    // themselves.
    if (detached)
    {
        detached->SetHasBeenOptimized(true);
    }
    return detached;
}

void AETreeManipulator::PushDownFilter(
    DSIExtPassdownInformation* passdownInfo, AEBooleanExpr* predicate, AERelationalExpr* target)
{
    switch (target->GetNodeType())
    {
        case AE_NT_CROSS_JOIN: PushToCrossJoin(predicate, target->GetAsCrossJoin()); break;
        case AE_NT_JOIN: PushToJoin(predicate, target->GetAsJoin()); break;
        case AE_NT_SELECT: PushToSelect(ProcessFilter(predicate), target->GetAsSelect()); break;
        case AE_NT_TABLE: PushToTable(passdownInfo, predicate, target->GetAsTable()); break;
        // For other targets the predicate stays where it is and is only marked.
        default: predicate->SetHasBeenOptimized(true); break;
    }
}

// The predicate must already be detached, since this method becomes its owner. A selection with
// condition c that receives p ends up with p AND c.
void AETreeManipulator::PushToSelect(AutoPtr<AEBooleanExpr> predicate, AESelect* select)
{
    if (!select || AE_NT_SELECT != select->GetNodeType())
    {
        SE_THROW_INVALID_OPR("PushToSelect", SOURCE_PATH);
    }
    if (!predicate)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    predicate->SetHasBeenOptimized(true);
    // The old condition is taken out first because the new AND becomes its owner.
    AutoPtr<AEBooleanExpr> old = select->TakeSelectCond();
    select->SetSelectCond(AutoPtr<AEBooleanExpr>(new AEAnd(std::move(predicate), std::move(old))));
}

void AETreeManipulator::PushToJoin(AEBooleanExpr* predicate, AEJoin* join)
{
    if (!join || AE_NT_JOIN != join->GetNodeType())
    {
        SE_THROW_INVALID_OPR("PushToJoin", SOURCE_PATH);
    }
    // Marked before the search, so the predicate carries the mark even when it stays in place.
    predicate->SetHasBeenOptimized(true);
    // A predicate found in this join's own condition is already where it should go. Detaching it
    // only to add it again would rebuild the same condition.
    if (AETreeSearcher::FindSubtree(join->GetJoinCond(), predicate))
    {
        return;
    }
    AutoPtr<AEBooleanExpr> detached = ProcessFilter(predicate);
    if (!detached)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // The detachment comes first, so the condition taken here is the one that remains after it.
    // The result is the detached predicate AND that condition.
    AutoPtr<AEBooleanExpr> old = join->TakeJoinCond();
    join->SetJoinCond(AutoPtr<AEBooleanExpr>(new AEAnd(std::move(detached), std::move(old))));
}

void AETreeManipulator::PushToCrossJoin(AEBooleanExpr* predicate, AECrossJoin* crossJoin)
{
    AENode* above = crossJoin->GetParent();
    // When the selection above holds nothing but an equivalent predicate, the push would reproduce
    // what is there, so the tree is left alone.
    if (above && AE_NT_SELECT == above->GetNodeType() &&
        above->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond()->IsEquivalent(predicate))
    {
        predicate->SetHasBeenOptimized(true);
        return;
    }
    // The pointer to the node above must not be used after this call, which is why the parent is
    // read again from the cross join.
    AutoPtr<AEBooleanExpr> detached = ProcessFilter(predicate);
    // The detachment may have removed a selection above the cross join.
    AENode* parent = crossJoin->GetParent();
    const AENodeType parentType = parent->GetNodeType();
    if (IsUnaryRelationalParent(parentType))
    {
        InsertSelectInUnaryRelExpr(parent->GetAsRelationalExpr()->GetAsUnaryRelationalExpr(), std::move(detached));
    }
    else if (IsJoinParent(parentType))
    {
        InsertSelectInBinaryRelExpr(
            parent->GetAsRelationalExpr()->GetAsBinaryRelationalExpr(), crossJoin, std::move(detached));
    }
    else if (AE_NT_SELECT == parentType)
    {
        // A selection that is still above the cross join has further conditions, so the predicate
        // joins them instead of forming another selection.
        PushToSelect(std::move(detached), parent->GetAsRelationalExpr()->GetAsSelect());
    }
    else if (AE_NT_QUERY == parentType)
    {
        // Once its selection is gone, the cross join can hang directly below the query, whose
        // operand is then wrapped.
        InsertSelectInQueryStatement(parent->GetAsStatement()->GetAsQuery(), std::move(detached));
    }
    else
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AETreeManipulator::PushToTable(DSIExtPassdownInformation* passdownInfo, AEBooleanExpr* predicate, AETable* table)
{
    if (!table || AE_NT_TABLE != table->GetNodeType())
    {
        SE_THROW_INVALID_OPR("PushToTable", SOURCE_PATH);
    }
    predicate->SetHasBeenOptimized(true);
    // Unlike in PushToCrossJoin, the parent is read while the predicate is still in place, because
    // the choice below may be not to detach it at all.
    AENode* parent = table->GetParent();
    const AENodeType parentType = parent->GetNodeType();
    if (IsUnaryRelationalParent(parentType))
    {
        InsertSelectInUnaryRelExpr(parent->GetAsRelationalExpr()->GetAsUnaryRelationalExpr(), ProcessFilter(predicate));
    }
    else if (IsJoinParent(parentType))
    {
        // The data engine takes the join whole but not the predicate on its own: it stays in the join.
        if (!passdownInfo->CanHandlePassdown(predicate) &&
            passdownInfo->CanHandlePassdown(parent->GetAsRelationalExpr()))
        {
            return;
        }
        // The predicate leaves its old place and filters this operand before the join. For T1 JOIN
        // T2 with a predicate on T1, the left slot then holds a selection over T1.
        InsertSelectInBinaryRelExpr(
            parent->GetAsRelationalExpr()->GetAsBinaryRelationalExpr(), table, ProcessFilter(predicate));
    }
    else if (AE_NT_SELECT == parentType)
    {
        PushToSelect(ProcessFilter(predicate), parent->GetAsRelationalExpr()->GetAsSelect());
    }
    else
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AETreeManipulator::InsertSelectInUnaryRelExpr(AEUnaryRelationalExpr* parent, AutoPtr<AEBooleanExpr> predicate)
{
    WrapInSelect(
        std::move(predicate), [parent] { return parent->TakeOperand(); },
        [parent](AutoPtr<AERelationalExpr> select) { parent->SetOperand(std::move(select)); });
}

void AETreeManipulator::InsertSelectInBinaryRelExpr(
    AEBinaryRelationalExpr* parent, AERelationalExpr* child, AutoPtr<AEBooleanExpr> predicate)
{
    // WrapInSelect tests this as well, but only after the mark below would have used the pointer.
    if (!predicate)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    predicate->SetHasBeenOptimized(true);
    // By identity: two equivalent operands (the same table twice) are different slots.
    if (parent->GetLeftOperand() == child)
    {
        WrapInSelect(
            std::move(predicate), [parent] { return parent->TakeLeftOperand(); },
            [parent](AutoPtr<AERelationalExpr> select) { parent->SetLeftOperand(std::move(select)); });
    }
    else
    {
        // A child that is not the left operand is taken to be the right one without a check, so it
        // must be an operand of this parent.
        WrapInSelect(
            std::move(predicate), [parent] { return parent->TakeRightOperand(); },
            [parent](AutoPtr<AERelationalExpr> select) { parent->SetRightOperand(std::move(select)); });
    }
}

void AETreeManipulator::InsertSelectInQueryStatement(AEQuery* query, AutoPtr<AEBooleanExpr> predicate)
{
    // The query's operand has a wider type than a selection accepts, so ownership is released and
    // taken up again as a relational expression. The operand must therefore be relational and not
    // a sort.
    WrapInSelect(
        std::move(predicate),
        [query] { return AutoPtr<AERelationalExpr>(query->TakeOperand().Detach()->GetAsRelationalExpr()); },
        [query](AutoPtr<AERelationalExpr> select) { query->SetOperand(std::move(select)); });
}

// The argument points to a join its parent still owns, so there are two owners for the length of
// the call. Each way out has to detach the argument, or the join would be freed twice.
void AETreeManipulator::ConvertJoinToCrossJoin(AutoPtr<AERelationalExpr> join)
{
    if (!join)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    AEJoin* qualified = AE_NT_JOIN == join->GetNodeType() ? join->GetAsJoin() : nullptr;
    if (!qualified || !IsTrue(qualified->GetJoinCond()))
    {
        // Without this the unwinding would free a join that the tree still holds.
        join.Detach();
        SE_THROW_INVALID_OPR("ConvertJoinToCrossJoin", SOURCE_PATH);
    }
    AENode* parent = qualified->GetParent();
    // Emptying the join moves its operands to the cross join and also marks it:
    // ReplaceRelExprOperand recognises the join to replace by its missing left operand.
    AutoPtr<AERelationalExpr> left = qualified->TakeLeftOperand();
    AutoPtr<AERelationalExpr> right = qualified->TakeRightOperand();
    AutoPtr<AERelationalExpr> crossJoin(new AECrossJoin(std::move(left), std::move(right)));
    // The join stays owned by its parent, which frees it when the cross join takes its slot.
    join.Detach();
    ReplaceRelExprOperand(parent, std::move(crossJoin), AE_NT_JOIN);
}

// Turns a selection with condition p over A x B into A INNER JOIN B ON p. Both arguments are still
// owned by the tree on entry, the cross join by the selection and the selection by its parent, so
// the failing exits detach both.
void AETreeManipulator::ConvertCrossJoinToJoin(AutoPtr<AERelationalExpr> crossJoin, AutoPtr<AESelect> select)
{
    if (!crossJoin || !select)
    {
        crossJoin.Detach();
        select.Detach();
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // The cross join must be this very selection's operand, compared by identity, because the
    // steps below take it out of that selection.
    if (AE_NT_CROSS_JOIN != crossJoin->GetNodeType() || AE_NT_SELECT != select->GetNodeType() ||
        select->GetOperand() != crossJoin.Get())
    {
        crossJoin.Detach();
        select.Detach();
        SE_THROW_INVALID_OPR("ConvertCrossJoinToJoin", SOURCE_PATH);
    }
    // From here the cross join is owned by the first argument alone.
    select->TakeOperand().Detach();
    AECrossJoin* product = crossJoin->GetAsCrossJoin();
    AutoPtr<AERelationalExpr> left = product->TakeLeftOperand();
    AutoPtr<AERelationalExpr> right = product->TakeRightOperand();
    // This also leaves the selection without a condition, by which ReplaceRelExprOperand finds its
    // slot below a binary parent.
    AutoPtr<AEBooleanExpr> condition = select->TakeSelectCond();
    AutoPtr<AERelationalExpr> join(new AEJoin(AE_INNER_JOIN, std::move(left), std::move(right), std::move(condition)));
    // The cross join is an empty shell by now and is freed here, its operands having moved to the
    // new join.
    crossJoin.Reset();
    AENode* parent = select->GetParent();
    join->SetParent(parent);
    // The selection stays owned by its parent, which frees it when the join takes its slot.
    select.Detach();
    ReplaceRelExprOperand(parent, std::move(join), AE_NT_SELECT);
}

// Puts the operand into the slot of a node that a conversion has just emptied. The kind is the
// type of that old node and is needed only below a binary parent, where it tells the two sides
// apart.
void AETreeManipulator::ReplaceRelExprOperand(AENode* parent, AutoPtr<AERelationalExpr> operand, AENodeType kind)
{
    if (!operand)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    if (parent->IsStatement())
    {
        if (AE_NT_QUERY != parent->GetNodeType())
        {
            SE_THROW_INVALID_OPR("ReplaceRelExprOperand", SOURCE_PATH);
        }
        AEQuery* query = parent->GetAsStatement()->GetAsQuery();
        // The old occupant is dropped here, which frees the shell the conversion left behind.
        query->TakeOperand();
        query->SetOperand(std::move(operand));
        return;
    }
    AERelationalExpr* relational = parent->IsRelationalExpr() ? parent->GetAsRelationalExpr() : nullptr;
    if (relational && relational->IsBinaryRelationalExpr())
    {
        AEBinaryRelationalExpr* binary = relational->GetAsBinaryRelationalExpr();
        AERelationalExpr* left = binary->GetLeftOperand();
        bool replaceLeft = false;
        if (AE_NT_SELECT == kind)
        {
            // Only the converted selection has lost its condition. If the left operand is a
            // selection that still has one, the converted node must be on the right.
            replaceLeft = left && AE_NT_SELECT == left->GetNodeType() && !left->GetAsSelect()->GetSelectCond();
        }
        else if (AE_NT_JOIN == kind)
        {
            // The join being converted has given up its operands; an outer join beside it may
            // hold TRUE as well.
            replaceLeft = left && AE_NT_JOIN == left->GetNodeType() && IsTrue(left->GetAsJoin()->GetJoinCond()) &&
                !left->GetAsJoin()->GetLeftOperand();
        }
        else
        {
            SE_THROW_INVALID_OPR("ReplaceRelExprOperand", SOURCE_PATH);
        }
        if (replaceLeft)
        {
            binary->TakeLeftOperand();
            binary->SetLeftOperand(std::move(operand));
        }
        else
        {
            // The right side is the fallback and is not verified, so the emptied node has to be
            // one of the two operands.
            binary->TakeRightOperand();
            binary->SetRightOperand(std::move(operand));
        }
        return;
    }
    // A parent that is neither a query nor a binary or unary relational node is taken to be a
    // sort.
    AEUnaryRelationalExpr* unary = relational && relational->IsUnaryRelationalExpr()
        ? relational->GetAsUnaryRelationalExpr()
        : parent->GetAsQueryOperation()->GetAsSort();
    unary->TakeOperand();
    unary->SetOperand(std::move(operand));
}

void AETreeManipulator::RemoveRelationalNode(AERelationalExpr* parent, AutoPtr<AERelationalExpr> replacement)
{
    if (!replacement)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    switch (parent->GetNodeType())
    {
        case AE_NT_AGGREGATE:
        case AE_NT_DISTINCT:
        case AE_NT_PROJECT:
        case AE_NT_SELECT:
        {
            AEUnaryRelationalExpr* unary = parent->GetAsUnaryRelationalExpr();
            // The old operand is freed with everything it still holds, so the replacement must
            // have been taken out of it beforehand.
            unary->TakeOperand();
            unary->SetOperand(std::move(replacement));
            return;
        }
        case AE_NT_CROSS_JOIN:
        case AE_NT_EXCEPT:
        case AE_NT_INTERSECT:
        case AE_NT_JOIN:
        case AE_NT_UNION: return;
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

// Finds the slot by the parent's type and, where a parent has several value slots, by comparing
// pointers. The old expression is returned and is no longer in the tree.
Support::SharedPtr<AEValueExpr> AETreeManipulator::ReplaceValueExpr(
    AEValueExpr* oldExpr, Support::SharedPtr<AEValueExpr> newExpr)
{
    AENode* parent = oldExpr->GetParent();
    // An expression without a parent is given a type that has no case here, so it falls through to
    // the error at the end.
    switch (parent ? parent->GetNodeType() : AE_NT_QUERY)
    {
        case AE_NT_VALUE_LIST:
        {
            AEValueList* list = parent->GetAsValueList();
            unsigned int index = 0;
            // Compared by identity, since a list may hold equivalent values, as in (1, 1), and
            // only the given one may be exchanged.
            while (index < list->GetChildCount() && list->GetChild(index) != oldExpr)
            {
                ++index;
            }
            return list->ReplaceNode(index, std::move(newExpr));
        }
        case AE_NT_SEARCHED_CASE:
        {
            AESearchedCase* searchedCase = parent->GetAsValueExpr()->GetAsSearchedCase();
            // The ELSE value is the one slot handled for this parent. Values inside a WHEN clause
            // have that clause as their parent and take the next case.
            Support::SharedPtr<AEValueExpr> old = searchedCase->TakeElseClause();
            searchedCase->SetElseClause(std::move(newExpr));
            return old;
        }
        case AE_NT_SEARCHED_WHEN_CLAUSE:
            return ReplaceRight(parent->GetAsValueExpr()->GetAsSearchedWhenClause(), std::move(newExpr));
        case AE_NT_SIMPLE_CASE:
        {
            AESimpleCase* simpleCase = parent->GetAsValueExpr()->GetAsSimpleCase();
            // Two slots are possible here: the operand after CASE and the ELSE value. What is not
            // the first is taken to be the second.
            if (simpleCase->GetCaseOperand() == oldExpr)
            {
                Support::SharedPtr<AEValueExpr> old = simpleCase->TakeCaseOperand();
                simpleCase->SetCaseOperand(std::move(newExpr));
                return old;
            }
            Support::SharedPtr<AEValueExpr> old = simpleCase->TakeElseClause();
            simpleCase->SetElseClause(std::move(newExpr));
            return old;
        }
        case AE_NT_SIMPLE_WHEN_CLAUSE:
        {
            AESimpleWhenClause* when = parent->GetAsValueExpr()->GetAsSimpleWhenClause();
            return ReplaceOperand(when, when->GetLeftOperand() == oldExpr, std::move(newExpr));
        }
        case AE_NT_LIKE_PREDICATE:
        {
            AELikePredicate* like = parent->GetAsBooleanExpr()->GetAsLikePredicate();
            // This predicate has three value slots. An expression that is neither operand must be
            // the escape character.
            if (like->GetLeftOperand() == oldExpr || like->GetRightOperand() == oldExpr)
            {
                return ReplaceOperand(like, like->GetLeftOperand() == oldExpr, std::move(newExpr));
            }
            Support::SharedPtr<AEValueExpr> old = like->TakeEscapeCharacter();
            like->SetEscapeCharacter(std::move(newExpr));
            return old;
        }
        case AE_NT_SET_CLAUSE:
            // Only the assigned value on the right is exchanged, never the target on the left.
            return ReplaceRight(parent->GetAsSetClause(), std::move(newExpr));
        // The setter itself returns the former value, so no separate take is needed.
        case AE_NT_TOP: return parent->GetAsRelationalExpr()->GetAsTop()->SetValueExpr(std::move(newExpr));
        default: break;
    }
    // The remaining value nodes are told apart by their number of operands, so these two branches
    // serve operators that have no case above.
    if (parent && parent->IsValueExpr() && parent->GetAsValueExpr()->IsBinaryValueExpr())
    {
        AEBinaryValueExpr* binary = parent->GetAsValueExpr()->GetAsBinaryValueExpr();
        return ReplaceOperand(binary, binary->GetLeftOperand() == oldExpr, std::move(newExpr));
    }
    if (parent && parent->IsValueExpr() && parent->GetAsValueExpr()->IsUnaryValueExpr())
    {
        AEUnaryValueExpr* unary = parent->GetAsValueExpr()->GetAsUnaryValueExpr();
        Support::SharedPtr<AEValueExpr> old = unary->TakeOperand();
        unary->SetOperand(std::move(newExpr));
        return old;
    }
    // Reached without a parent or with one of an unhandled kind. The tree has not been touched at
    // this point.
    SE_THROW_INVALID_OPR("ReplaceValueExpr", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
