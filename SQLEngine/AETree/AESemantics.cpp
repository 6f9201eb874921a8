/*
 * Checks the meaning of SQL that has already parsed, throwing SESqlErrorException when the
 * statement breaks a rule. Some checks look at types or column counts alone. Others depend on
 * which query a column belongs to: FindUniqueQueryScope finds that scope for an expression,
 * CheckAggrFnColRefs uses it to place an aggregate, and DetermineExprType compares references with
 * a given scope to separate aggregated from plain expressions. Nothing is kept between calls;
 * results travel through return values and reference arguments.
 */
#include "SQLEngine/AETree/AESemantics.h"

#include "DSI/IColumn.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "Support/NumberConverter.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sql.h>
#include <sqlext.h>
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

namespace Orvex {
namespace SQLEngine {

void AESemantics::ValidatePredicateOperands(short leftType, short rightType, PSNonTerminalType construct)
{
    Support::SqlDataTypeUtilities* types = Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    // LIKE is tested first, so a binary operand there is reported as a LIKE type error. For other
    // constructs one binary operand is enough to refuse the pair.
    if (PS_NT_LIKE == construct && !(types->IsAnyCharacterType(leftType) && types->IsAnyCharacterType(rightType)))
    {
        throw SESqlErrorException(SESqlError(LikePredicateRequiresCharTypes));
    }
    if (types->IsBinaryType(leftType) || types->IsBinaryType(rightType))
    {
        throw SESqlErrorException(SESqlError(CompareBinaryTypesNotSupported));
    }
}

void AESemantics::RejectLongVarBinInValExpr(AEValueExpr* expression)
{
    // Only this one type is refused; SQL_VARBINARY, for example, passes.
    if (SQL_LONGVARBINARY == expression->GetMetadata()->GetSqlType())
    {
        throw SESqlErrorException(SESqlError(LOBInOrderByOrGroupBy));
    }
}

bool AESemantics::FindSetFnsAndSubQueries(AEValueExpr* expression)
{
    // A missing expression counts as holding neither a set function nor a subquery.
    if (!expression)
    {
        return false;
    }
    for (AENodeType type : {AE_NT_AGGR_FUNCTION, AE_NT_COUNT_STAR_AGGR_FUNCTION, AE_NT_VALUE_SUB_QUERY, AE_NT_SUB_QUERY})
    {
        if (AEUtils::FindNextAENodeOfType(expression, type))
        {
            return true;
        }
    }
    return false;
}

// Returns the one scope that the expression's columns resolve to. Null means that no column has a
// scope or, when raiseOnMany is false, that there are several. For columns from scopes A, A and B,
// A becomes the candidate, the second agrees, and B either throws or ends the search with null.
AEQueryScope* AESemantics::FindUniqueQueryScope(AEValueExpr* expression, bool raiseOnMany)
{
    AEQueryScope* candidate = nullptr;
    AETreeWalker walker(expression);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        AEQueryScope* scope = nullptr;
        if (AE_NT_COLUMN == node->GetNodeType())
        {
            scope = node->GetAsValueExpr()->GetAsColumn()->GetQueryScopeResolved();
        }
        else if (AE_NT_PROXY_COLUMN == node->GetNodeType())
        {
            scope = node->GetAsValueExpr()->GetAsProxyColumn()->m_queryScope;
        }
        // Other node kinds, and columns without a scope yet, have no say in the result.
        if (!scope)
        {
            continue;
        }
        if (!candidate)
        {
            candidate = scope;
        }
        else if (scope != candidate)
        {
            if (raiseOnMany)
            {
                throw SESqlErrorException(SESqlError(MultiColumnsInAggrFn));
            }
            return nullptr;
        }
    }
    return candidate;
}

namespace {

// The refusal of an aggregate the clause being built may not hold.
SESqlErrorException MisplacedAggregate(AEQSClauseType clause)
{
    switch (clause)
    {
    case AE_QS_FROM:
        return SESqlErrorException(SESqlError(AggrFunctionInOn));
    case AE_QS_WHERE:
        return SESqlErrorException(SESqlError(AggrFunctionInWhere));
    // Reached only for an aggregate over an outer query's columns, since for a query's own
    // aggregates the caller asks solely about FROM and WHERE.
    default:
        return SESqlErrorException(SESqlError(AggrFunctionNotInSelListOrHaving));
    }
}

} // namespace

// Returns the scope the aggregate belongs to, or null when its argument names no resolved column,
// as with a literal; such an aggregate is held to the rules of the current query.
AEQueryScope* AESemantics::CheckAggrFnColRefs(AEValueExpr* argument, AEQueryScope* scope)
{
    // Runs before the clause is looked at, so an argument mixing columns of several queries is
    // reported as that, even inside GROUP BY.
    AEQueryScope* referenced = FindUniqueQueryScope(argument, true);
    const AEQSClauseType clause = scope->GetCurrentClause();
    if (AE_QS_GROUP_BY == clause)
    {
        throw SESqlErrorException(SESqlError(AggrFnAndSubQueryInGroupBy));
    }
    if (!referenced || referenced == scope)
    {
        // This query's own aggregate: never in its FROM or WHERE.
        if (AE_QS_FROM == clause || AE_QS_WHERE == clause)
        {
            throw MisplacedAggregate(clause);
        }
        return referenced;
    }
    // An outer query's aggregate belongs to that query, which must be building its select list or HAVING.
    const AEQSClauseType outerClause = referenced->GetCurrentClause();
    // The inner clause does not matter here: a subquery inside the outer HAVING may use an
    // aggregate over outer columns even in its own WHERE.
    if (AE_QS_HAVING == outerClause || AE_QS_SELECT_LIST == outerClause)
    {
        return referenced;
    }
    // The error is chosen by the inner query's clause, which is where the aggregate was written,
    // not by the outer one.
    throw MisplacedAggregate(clause);
}

void AESemantics::ValidateSetOpSelLists(
    AERelationalExpr* left, AERelationalExpr* right, const Support::orvex_wstring& operationName)
{
    // Columns are paired by position and names play no part. Equal counts must be established
    // first, because the loop uses the left count to index both sides.
    const std::uint16_t count = left->GetColumnCount();
    if (count != right->GetColumnCount())
    {
        throw SESqlErrorException(SESqlError(InvalidNumberColumnsSet), {operationName});
    }
    Support::SqlDataTypeUtilities* types = Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    for (std::uint16_t i = 0; i < count; ++i)
    {
        const short leftType = left->GetColumn(i)->GetMetadata()->GetSqlType();
        const short rightType = right->GetColumn(i)->GetMetadata()->GetSqlType();
        if (!AEUtils::IsConversionLegal(leftType, rightType))
        {
            throw SESqlErrorException(SESqlError(IncompatibleSetColumnTypes),
                {operationName, types->GetStringForSqlType(leftType), types->GetStringForSqlType(rightType)});
        }
    }
}

void AESemantics::RejectSQWithMultiExprs(AENode* node)
{
    AERelationalExpr* query = nullptr;
    if (AE_NT_VALUE_SUB_QUERY == node->GetNodeType())
    {
        // A value subquery wraps its query as child 0, while a subquery node is itself the
        // relational expression. Any other kind is an internal error, not a user's.
        query = node->GetChild(0)->GetAsRelationalExpr();
    }
    else if (AE_NT_SUB_QUERY == node->GetNodeType())
    {
        query = node->GetAsRelationalExpr();
    }
    else
    {
        SE_THROW_INVALID_ARG("AETree/AESemantics");
    }
    if (1 != query->GetColumnCount())
    {
        throw SESqlErrorException(SESqlError(MultiExprsInSubQuery));
    }
}

// Returns 1 for an aggregated expression, -1 for one using plain columns of the given scope, and 0
// for one with neither. The caller should initialise column, since an expression without column
// nodes leaves it untouched.
int AESemantics::DetermineExprType(AENode* node, AEQueryScope* scope, AEColumn*& column)
{
    Support::orvex_wstring plainText;
    return Classify(node, scope, column, plainText);
}

// Works bottom up: leaves give their kind, and a parent takes the first nonzero kind among its
// children. plainText carries the name of the latest plain reference along, for use in the error
// message.
int AESemantics::Classify(AENode* node, AEQueryScope* scope, AEColumn*& column, Support::orvex_wstring& plainText)
{
    switch (node->GetNodeType())
    {
        case AE_NT_AGGR_FUNCTION:
        // The argument is not searched, so in SUM(a) the column a does not count as plain.
        case AE_NT_COUNT_STAR_AGGR_FUNCTION: return 1;
        case AE_NT_COLUMN:
        {
            AEColumn* reference = node->GetAsValueExpr()->GetAsColumn();
            // The last column node visited decides what column holds: a reference of this scope is
            // stored, and one from another scope clears it.
            if (reference->GetQueryScopeResolved() == scope)
            {
                column = reference;
                plainText = AEUtils::GetQColString(reference);
                return -1;
            }
            column = nullptr;
            return 0;
        }
        case AE_NT_SUB_QUERY:
        case AE_NT_LITERAL:
        case AE_NT_VALUE_SUB_QUERY: return 0;
        case AE_NT_PROXY_COLUMN:
        {
            AEProxyColumn* proxy = node->GetAsValueExpr()->GetAsProxyColumn();
            if (proxy->m_queryScope != scope)
            {
                return 0;
            }
            // A proxy counts as plain but only leaves its name; column keeps its earlier value.
            proxy->GetName(plainText);
            return -1;
        }
        default: break;
    }
    int result = 0;
    for (unsigned int i = 0; i < node->GetChildCount(); ++i)
    {
        AENode* child = node->GetChild(i);
        if (!child)
        {
            continue;
        }
        const int kind = Classify(child, scope, column, plainText);
        if (0 == kind)
        {
            continue;
        }
        // True only when 1 meets -1, since zero kinds were skipped above. In SUM(a) + b, result is
        // 1 and b gives -1, so the error names b; b + SUM(a) fails the same way, with the text
        // still held from b.
        if (kind == -result)
        {
            // The plain reference is named even when the stored column was a proxy or was cleared
            // by an outer reference since: this is the user's error, not an internal one.
            throw SESqlErrorException(SESqlError(NonGroupingColInSelList), {plainText});
        }
        if (0 == result)
        {
            result = kind;
        }
    }
    return result;
}

void AESemantics::ValidateSortNode(AESort* sort)
{
    const std::uint16_t count = sort->GetOperand()->GetColumnCount();
    for (const SESortSpec& spec : sort->GetSortSpecs())
    {
        // Sort columns count from zero: with three output columns, 0 to 2 are accepted and 3 is
        // refused.
        if (spec.m_column >= count)
        {
            throw SESqlErrorException(SESqlError(OrderByPositionNumberOutOfRange));
        }
    }
}

namespace {

// Searches the whole subtree and stops at the first parameter; a null node holds none.
bool HoldsDynamicParameter(PSParseNode* node)
{
    if (!node)
    {
        return false;
    }
    if (PS_DT_PARAMETER == node->GetDataType())
    {
        return true;
    }
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        if (HoldsDynamicParameter(node->GetChild(i)))
        {
            return true;
        }
    }
    return false;
}

Support::orvex_wstring QualifiedText(AEValueExpr* value)
{
    AEQColumnName name;
    value->GetQColName(name);
    return AEUtils::GetQColString(name);
}

} // namespace

// Refuses a parameter at any depth within a list element, not just one that is an element itself.
// constructName only fills in the message.
void AESemantics::RejectDynParamsInList(PSParseNode* list, const Support::orvex_wstring& constructName)
{
    for (unsigned i = 0; i < list->GetChildCount(); ++i)
    {
        if (HoldsDynamicParameter(list->GetChild(i)))
        {
            throw SESqlErrorException(SESqlError(DynParamNotAllowed), {constructName});
        }
    }
}

// Gives its answer by returning or throwing. An aggregate without a grouping list has nothing to
// check.
void AESemantics::CanDynParamInferType(const AEAggregate* aggregate)
{
    const AEValueList* grouping = aggregate->GetGroupingList();
    if (!grouping)
    {
        return;
    }
    for (unsigned int i = 0; i < grouping->GetChildCount(); ++i)
    {
        // Looks at the grouping items themselves and not inside them, unlike
        // RejectDynParamsInList.
        if (AE_NT_PARAMETER == grouping->GetChild(i)->GetNodeType())
        {
            throw SESqlErrorException(SESqlError(DynParamNotAllowed), {Support::orvex_wstring(L"GROUP BY")});
        }
    }
}

void AESemantics::CheckSortKey(AEValueList* selectList, AEValueExpr* key)
{
    // A bare unsigned integer is a position in the select list, counted from one. With three
    // items, 2 checks child 1, 0 is refused, and 4 returns without an error from this method.
    if (AE_NT_LITERAL == key->GetNodeType() && PS_LITERAL_USINT == key->GetAsLiteral()->GetLiteralType())
    {
        const unsigned int position =
            Support::NumberConverter::ConvertWStringToUInt32(key->GetAsLiteral()->GetLiteralValue(), false);
        if (0 == position)
        {
            throw SESqlErrorException(SESqlError(OrderByPositionNumberOutOfRange));
        }
        if (position <= selectList->GetChildCount())
        {
            AEValueExpr* item = selectList->GetChild(position - 1)->GetAsValueExpr();
            if (!item->IsSortable())
            {
                throw SESqlErrorException(SESqlError(InvalidOrderByColumn), {QualifiedText(item)});
            }
        }
        return;
    }
    // Any other key is walked until its first column, whose sortability settles the matter. A
    // parameter, CASE or value subquery met before that is refused.
    AETreeWalker walker(key);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        switch (node->GetNodeType())
        {
            case AE_NT_PARAMETER:
            case AE_NT_SEARCHED_CASE:
            case AE_NT_SIMPLE_CASE:
            case AE_NT_VALUE_SUB_QUERY: throw SESqlErrorException(SESqlError(InvalidOrderByExpression));
            case AE_NT_COLUMN:
            {
                AEValueExpr* column = node->GetAsValueExpr();
                if (!column->IsSortable())
                {
                    throw SESqlErrorException(SESqlError(InvalidOrderByColumn), {QualifiedText(column)});
                }
                return;
            }
            default: break;
        }
    }
    // No column was found, so the key cannot order rows by their values; 1 + 2 or a lone string
    // literal ends here.
    throw SESqlErrorException(SESqlError(ConstantOrderByExpression));
}

} // namespace SQLEngine
} // namespace Orvex
