/*
 * Matches each predicate node against a few fixed shapes and, on a match, calls the PassdownSimple
 * method for that shape, whose answer becomes the result. The operands are row values, so they are
 * first unwrapped to their single element and then tried as a literal or a table column. Where the
 * shape does not match, false is returned before a PassdownSimple method is called, so a subclass
 * does not see half of a predicate.
 */
#include "SQLEngine/DSIExt/DSIExtSimpleBooleanExprHandler.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// The only element of a row value, or null when the row has another length.
AEValueExpr* SingleElement(AENode* list)
{
    // A row such as (a, b) has two children and gives null, so comparisons of longer rows are
    // refused.
    if ((nullptr == list) || (1 != list->GetChildCount()))
    {
        return nullptr;
    }
    return list->GetChild(0)->GetAsValueExpr();
}

// A literal, or a literal under a unary minus.
bool GetLiteralValue(AEValueExpr* expr, DSIExtSimpleBooleanExprHandler::LiteralValue& value)
{
    if (nullptr == expr)
    {
        return false;
    }
    if (AE_NT_LITERAL == expr->GetNodeType())
    {
        value = DSIExtSimpleBooleanExprHandler::LiteralValue(static_cast<AELiteral*>(expr), false);
        return true;
    }
    if (AE_NT_NEGATE == expr->GetNodeType())
    {
        // One minus is looked through: -5 gives the literal 5 with the flag true, while the
        // operand of -(-5) is itself a negation and is refused.
        AENode* operand = expr->GetChild(0);
        if (AE_NT_LITERAL == operand->GetNodeType())
        {
            value = DSIExtSimpleBooleanExprHandler::LiteralValue(static_cast<AELiteral*>(operand), true);
            return true;
        }
    }
    return false;
}

// The operator seen from the other side: 5 < col is col > 5.
SEComparisonType Mirror(SEComparisonType op)
{
    // This swaps sides and does not negate: 5 <= col becomes col >= 5, not col > 5. Operators
    // without a direction, such as equality, come back unchanged.
    switch (op)
    {
        case SE_COMP_GREATER_THAN: return SE_COMP_LESS_THAN;
        case SE_COMP_GREATER_THAN_OR_EQUAL: return SE_COMP_LESS_THAN_OR_EQUAL;
        case SE_COMP_LESS_THAN: return SE_COMP_GREATER_THAN;
        case SE_COMP_LESS_THAN_OR_EQUAL: return SE_COMP_GREATER_THAN_OR_EQUAL;
        default: return op;
    }
}

// The column of a NULL predicate's one-element operand.
bool GetNullPredicateColumn(AENullPredicate* node, DSIExtColumnRef& column)
{
    return GetTableColRef(SingleElement(node->GetOperand()), column);
}

} // namespace

bool DSIExtSimpleBooleanExprHandler::PassdownComparison(AEComparison* node)
{
    AEValueExpr* left = SingleElement(node->GetLeftOperand());
    AEValueExpr* right = SingleElement(node->GetRightOperand());
    if ((nullptr == left) || (nullptr == right))
    {
        return false;
    }
    const SEComparisonType op = node->GetComparisonOp();
    LiteralValue literal;
    DSIExtColumnRef leftColumn;
    DSIExtColumnRef rightColumn;
    // For 5 < col the left side is the literal, so the call is made with col, 5 and "greater
    // than". A literal on both sides ends in false, as the right side must then be a column.
    if (GetLiteralValue(left, literal))
    {
        if (GetTableColRef(right, rightColumn))
        {
            return PassdownSimpleComparison(rightColumn, literal.first, literal.second, Mirror(op));
        }
        return false;
    }
    if (!GetTableColRef(left, leftColumn))
    {
        return false;
    }
    if (GetLiteralValue(right, literal))
    {
        return PassdownSimpleComparison(leftColumn, literal.first, literal.second, op);
    }
    if (GetTableColRef(right, rightColumn))
    {
        return PassdownSimpleColumnComparison(leftColumn, rightColumn, op);
    }
    return false;
}

bool DSIExtSimpleBooleanExprHandler::PassdownInPredicate(AEInPredicate* node)
{
    DSIExtColumnRef column;
    if (!GetTableColRef(SingleElement(node->GetLeftOperand()), column))
    {
        return false;
    }
    AENode* list = node->GetRightOperand();
    // Only a written-out list is taken; another kind of right operand has no literals to collect.
    if (AE_NT_VALUE_LIST != list->GetNodeType())
    {
        return false;
    }
    std::vector<LiteralValue> values;
    values.reserve(list->GetChildCount());
    for (unsigned int i = 0; i < list->GetChildCount(); ++i)
    {
        LiteralValue value;
        // One element that is no literal refuses the whole predicate: for col IN (1, -2, b) the
        // first two are collected, then b returns false and the subclass is not called.
        if (!GetLiteralValue(list->GetChild(i)->GetAsValueExpr(), value))
        {
            return false;
        }
        values.push_back(value);
    }
    return PassdownSimpleInPredicate(column, values);
}

bool DSIExtSimpleBooleanExprHandler::PassdownNot(AENot* node)
{
    AEBooleanExpr* operand = node->GetOperand();
    // NOT is taken only directly above a NULL predicate, so NOT (col = 1) is refused here.
    if (AE_NT_NULL_PREDICATE != operand->GetNodeType())
    {
        return false;
    }
    DSIExtColumnRef column;
    if (!GetNullPredicateColumn(static_cast<AENullPredicate*>(operand), column))
    {
        return false;
    }
    return PassdownSimpleNullPredicate(column, false);
}

bool DSIExtSimpleBooleanExprHandler::PassdownNullPredicate(AENullPredicate* node)
{
    DSIExtColumnRef column;
    if (!GetNullPredicateColumn(node, column))
    {
        return false;
    }
    return PassdownSimpleNullPredicate(column, true);
}

} // namespace SQLEngine
} // namespace Orvex
