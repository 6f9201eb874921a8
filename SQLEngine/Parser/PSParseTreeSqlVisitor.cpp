/*
 * Turns one parse-tree node into SQL text by handing it to the matching operation of a
 * PSSql92Generator and keeping the result for GetString. Non-terminals are told apart by their
 * kind, literals by their literal type, and the other leaves have one visit method each. Queries
 * met as nodes are treated as subqueries and put in parentheses. A null pointer or a kind without
 * a case raises an error, and the text of the previous visit then stays in place.
 */
#include "SQLEngine/Parser/PSParseTreeSqlVisitor.h"

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "SQLEngine/Parser/PSSqlStrings.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE = "PSParseTreeSqlVisitor";
} // namespace

PSParseTreeSqlVisitor::PSParseTreeSqlVisitor(PSSql92Generator* generator) : m_generator(generator)
{
    if (!m_generator)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
}

void PSParseTreeSqlVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    PSSql92Generator& g = *m_generator;
    // Collected in a local first, so that m_text changes only once the whole text exists; an
    // exception from the generator leaves the former text.
    Support::orvex_wstring text;
    switch (node->GetNonTerminalType())
    {
    case PS_NT_AND: text = g.GenerateAnd(node); break;
    case PS_NT_AVG: text = g.GenerateAvg(node); break;
    case PS_NT_BETWEEN: text = g.GenerateBetweenPredicate(node); break;
    case PS_NT_BINARY_MINUS_SIGN: text = g.GenerateBinaryMinus(node); break;
    case PS_NT_BINARY_PLUS_SIGN: text = g.GenerateBinaryPlus(node); break;
    case PS_NT_COALESCE: text = g.GenerateCoalesce(node); break;
    // Qualifiers that were left out are null nodes in a column reference, and visiting one throws,
    // so the generator must test for them before it visits the children.
    case PS_NT_COLUMN_REFERENCE: text = g.GenerateColumnReference(node); break;
    case PS_NT_CONCAT_SIGN: text = g.GenerateConcat(node); break;
    case PS_NT_COUNT: text = g.GenerateCount(node); break;
    case PS_NT_CROSS_JOIN: text = g.GenerateCrossJoin(node); break;
    case PS_NT_DATE_LITERAL: text = g.GenerateDateLiteral(node); break;
    case PS_NT_DERIVED_COLUMN: text = g.GenerateDerivedColumn(node); break;
    case PS_NT_DIVISION_SIGN: text = g.GenerateDivision(node); break;
    case PS_NT_EQUALS_OP: text = g.GenerateEqualsOp(node); break;
    // A set operation met here is a subquery (a derived table, an IN, EXISTS
    // or comparison operand, a value): without parentheses its first operand
    // alone would be read as the subquery.
    case PS_NT_EXCEPT: text = PSParenthesized(g.GenerateExcept(node)); break;
    case PS_NT_EXCEPT_ALL: text = PSParenthesized(g.GenerateExceptAll(node)); break;
    case PS_NT_EXISTS: text = g.GenerateExistsPredicate(node); break;
    case PS_NT_FULL_OUTER_JOIN: text = g.GenerateFullOuterJoin(node); break;
    case PS_NT_GREATER_THAN_OP: text = g.GenerateGreaterThanOp(node); break;
    case PS_NT_GREATER_THAN_OR_EQUALS_OP: text = g.GenerateGreaterThanOrEqualsOp(node); break;
    case PS_NT_GROUPBY_EXPRESSION_LIST: text = g.GenerateGroupingColumnList(node); break;
    case PS_NT_IN: text = g.GenerateInPredicate(node); break;
    case PS_NT_INNER_JOIN: text = g.GenerateInnerJoin(node); break;
    case PS_NT_LEFT_OUTER_JOIN: text = g.GenerateLeftOuterJoin(node); break;
    case PS_NT_LESS_THAN_OP: text = g.GenerateLessThanOp(node); break;
    case PS_NT_LESS_THAN_OR_EQUALS_OP: text = g.GenerateLessThanOrEqualsOp(node); break;
    case PS_NT_LIKE: text = g.GenerateLikePredicate(node); break;
    case PS_NT_MAX: text = g.GenerateMax(node); break;
    case PS_NT_MIN: text = g.GenerateMin(node); break;
    case PS_NT_MULTIPLICATION_SIGN: text = g.GenerateMultiplication(node); break;
    case PS_NT_NOT: text = g.GenerateNot(node); break;
    case PS_NT_NOT_EQUALS_OP: text = g.GenerateNotEqualsOp(node); break;
    // The IS NULL or IS NOT NULL test. It is neither the NULL value, which is a literal of type
    // PS_LITERAL_NULL, nor a PSNullParseNode, which marks an absent part.
    case PS_NT_NULL: text = g.GenerateNullPredicate(node); break;
    case PS_NT_NULLIF: text = g.GenerateNullIf(node); break;
    case PS_NT_OR: text = g.GenerateOr(node); break;
    case PS_NT_OUTER_JOIN_VT: text = g.GenerateOuterJoinEscapeSequence(node); break;
    case PS_NT_PROCEDURE_CALL: text = g.GenerateProcedureCall(node); break;
    case PS_NT_QUANTIFIED_COMPARISON_PREDICATE: text = g.GenerateQuantifiedComparisonPredicate(node); break;
    case PS_NT_RIGHT_OUTER_JOIN: text = g.GenerateRightOuterJoin(node); break;
    // Not only for lists of several values: PSParseTreeFactory wraps each side of a comparison in
    // this kind, even a single column or literal.
    case PS_NT_ROW_VALUE_LIST: text = g.GenerateRowValueConstructor(node); break;
    case PS_NT_SEARCHED_CASE: text = g.GenerateSearchedCase(node); break;
    case PS_NT_SET_QUANTIFIER_OPT: text = g.GenerateSetQuantifier(node); break;
    case PS_NT_SIMPLE_CASE: text = g.GenerateSimpleCase(node); break;
    case PS_NT_SORT_SPECIFICATION: text = g.GenerateSortSpecification(node); break;
    case PS_NT_SORT_SPECIFICATION_LIST: text = g.GenerateSortSpecificationList(node); break;
    case PS_NT_STDDEV: text = g.GenerateStdDev(node); break;
    case PS_NT_STDDEV_POP: text = g.GenerateStdDevPop(node); break;
    case PS_NT_SUM: text = g.GenerateSum(node); break;
    case PS_NT_TABLE_NAME: text = g.GenerateTableName(node); break;
    case PS_NT_TABLE_REFERENCE: text = g.GenerateTableReference(node); break;
    case PS_NT_TIME_LITERAL: text = g.GenerateTimeLiteral(node); break;
    case PS_NT_TIMESTAMP_LITERAL: text = g.GenerateTimestampLiteral(node); break;
    // The signs have separate unary and binary kinds, so the choice needs no look at the number of
    // children.
    case PS_NT_UNARY_MINUS_SIGN: text = g.GenerateUnaryMinus(node); break;
    case PS_NT_UNARY_PLUS_SIGN: text = g.GenerateUnaryPlus(node); break;
    // Parenthesized for the same reason as EXCEPT. A new set operation added to this switch needs
    // the same wrapping.
    case PS_NT_UNION: text = PSParenthesized(g.GenerateUnion(node)); break;
    case PS_NT_UNION_ALL: text = PSParenthesized(g.GenerateUnionAll(node)); break;
    case PS_NT_VALUE_LIST: text = g.GenerateValueList(node); break;
    case PS_NT_VAR: text = g.GenerateVariance(node); break;
    case PS_NT_VAR_POP: text = g.GenerateVariancePop(node); break;
    // One node kind covers the scalar functions, so the name decides. It is read from the first
    // child of the first child, which must therefore exist. CONVERT and CAST have operations of
    // their own because they take a data type as an operand, where other functions take values.
    case PS_NT_SCALAR_FN:
    {
        const Support::orvex_wstring& name = node->GetChild(0)->GetChild(0)->ToString();
        if (name == Support::orvex_wstring("CONVERT"))
        {
            text = g.GenerateConvertScalarFn(node);
        }
        else if (name == Support::orvex_wstring("CAST"))
        {
            text = g.GenerateCastScalarFn(node);
        }
        else
        {
            text = g.GenerateScalarFn(node);
        }
        break;
    }
    case PS_NT_SELECT_STATEMENT:
        // Through the statement operation, so that a row limit written as a
        // LIMIT clause stays with its query instead of being dropped.
        text = PSParenthesized(g.GenerateSqlFragment(node));
        break;
    // The first child must be a plain SELECT and the second an ORDER BY. Both are checked before
    // any text is made, so a sorted set operation, for example, ends in
    // SEInvalidParseTreeException, which reports a malformed tree rather than a bad argument.
    case PS_NT_SORTED_SELECT_STATEMENT:
    {
        PSParseNode* query = node->GetChild(0);
        if (query->GetNonTerminalType() != PS_NT_SELECT_STATEMENT)
        {
            throw SEInvalidParseTreeException(SE_EK_INVALID_PT, SEErrorPlace(SOURCE, __LINE__));
        }
        if (node->GetChild(1)->GetNonTerminalType() != PS_NT_ORDER_BY)
        {
            throw SEInvalidParseTreeException(SE_EK_INVALID_PT, SEErrorPlace(SOURCE, __LINE__));
        }
        // The whole node is passed on, not just query, so that the ORDER BY is written inside the
        // parentheses together with its SELECT.
        text = Support::orvex_wstring(PS_LPAREN_STR) + g.GenerateSqlFragment(node) + PS_RPAREN_STR;
        break;
    }
    // Kinds that have no text of their own here end in an error instead of an empty string.
    // PS_NT_ORDER_BY is one: it is accepted only as the second child of a sorted SELECT.
    default:
        SE_THROW_INVALID_ARG(SOURCE);
    }
    m_text = text;
}

// A null node stands for something left out, such as a missing schema, and has no SQL form.
// Reaching it means that the caller did not test for it, hence an invalid operation and not an
// invalid argument.
void PSParseTreeSqlVisitor::VisitNullParseNode(PSNullParseNode*)
{
    SE_THROW_INVALID_OPR("VisitNullParseNode", SOURCE);
}

void PSParseTreeSqlVisitor::VisitFlagParseNode(PSFlagParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // Taken from the node itself, so a different generator does not change how flags are written.
    m_text = node->ToString();
}

void PSParseTreeSqlVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // Unlike flags, identifiers go through the generator, which thus controls their written form.
    m_text = m_generator->GenerateIdentifier(node);
}

void PSParseTreeSqlVisitor::VisitParameterParseNode(PSParameterParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // A procedure argument left empty stays empty: written as ? it would
    // become a parameter the caller must bind.
    m_text = node->IsDefaultValue() ? PS_EMPTY_STR : PS_PARAMETER_STR;
}

void PSParseTreeSqlVisitor::VisitLiteralParseNode(PSLiteralParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // Date, time and timestamp literals are not handled here: they are non-terminals with their
    // own cases in VisitNonTerminalParseNode. Interval literals have a node class and a visit
    // method of their own.
    switch (node->GetLiteralType())
    {
    // The three numeric types share one operation; it gets the node and can still ask for the
    // exact type.
    case PS_LITERAL_APPROXNUM:
    case PS_LITERAL_DECIMAL:
    case PS_LITERAL_USINT: m_text = m_generator->GenerateArithmeticLiteral(node); break;
    case PS_LITERAL_CHARSTR: m_text = m_generator->GenerateCharacterLiteral(node); break;
    case PS_LITERAL_DATATYPE: m_text = m_generator->GenerateDataTypeLiteral(node); break;
    case PS_LITERAL_NULL: m_text = m_generator->GenerateNullLiteral(node); break;
    default: SE_THROW_INVALID_ARG(SOURCE);
    }
}

void PSParseTreeSqlVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    m_text = m_generator->GenerateIntervalLiteral(node);
}

// Only the interval literal goes through the generator; the interval data type is written as the
// node's own text.
void PSParseTreeSqlVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    m_text = node->ToString();
}

void PSParseTreeSqlVisitor::VisitScalarFnParseNode(PSScalarFnParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // The node's own text, with no special treatment for CONVERT or CAST; that choice is made for
    // the PS_NT_SCALAR_FN non-terminal.
    m_text = node->ToString();
}

} // namespace SQLEngine
} // namespace Orvex
