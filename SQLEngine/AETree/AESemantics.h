#pragma once

#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class AEAggregate;
class AEColumn;
class AENode;
class AEQueryScope;
class AERelationalExpr;
class AESort;
class AEValueExpr;
class AEValueList;
class PSParseNode;

// Semantic rules of SQL applied while the tree is built; each returns quietly or raises a user error.
class AESemantics
{
public:
    // LIKE wants character operands; no predicate compares binary values.
    static void ValidatePredicateOperands(short leftType, short rightType, PSNonTerminalType construct);

    // Long binary values cannot be sorted or grouped.
    static void RejectLongVarBinInValExpr(AEValueExpr* expression);

    // Whether the expression holds an aggregate function or a subquery; false for none.
    static bool FindSetFnsAndSubQueries(AEValueExpr* expression);

    // The one query scope the expression's columns come from; null for none or, without raiseOnMany,
    // for several. Scopes are valid only during the build: clones carry none.
    static AEQueryScope* FindUniqueQueryScope(AEValueExpr* expression, bool raiseOnMany);

    // For the argument of an aggregate being built in scope: the scope the aggregate belongs to (that
    // of the argument's columns, null for none), or the error for an aggregate standing where it may
    // not: in GROUP BY, over this query's columns in FROM or WHERE, or over an outer query's columns
    // while that query builds neither its select list nor its HAVING.
    static AEQueryScope* CheckAggrFnColRefs(AEValueExpr* argument, AEQueryScope* scope);

    static void ValidateSetOpSelLists(
        AERelationalExpr* left, AERelationalExpr* right, const Support::orvex_wstring& operationName);

    // A subquery used as a value or an operand must give one column.
    static void RejectSQWithMultiExprs(AENode* node);

    // 1 an aggregate, -1 a column of scope's query, 0 neither; an aggregate mixed with a plain column of
    // this query is "NonGroupingColInSelList". column receives the last column reference met.
    static int DetermineExprType(AENode* node, AEQueryScope* scope, AEColumn*& column);

    // Every sort key must name a column of the sorted relation.
    static void ValidateSortNode(AESort* sort);

    // A grouping item that is a bare dynamic parameter has nothing to take its type from. Parameters
    // inside larger grouping expressions are typed by their neighbours and pass.
    static void CanDynParamInferType(const AEAggregate* aggregate);

    // An ORDER BY or GROUP BY item may not hold a dynamic parameter: its type could not be inferred.
    static void RejectDynParamsInList(PSParseNode* list, const Support::orvex_wstring& constructName);

    // A sort key is a select-list position or an expression over a sortable column; a position past
    // the list is left to the sort node's own check.
    static void CheckSortKey(AEValueList* selectList, AEValueExpr* key);

private:
    // plainText names the last plain reference of this query met, for the error.
    static int Classify(AENode* node, AEQueryScope* scope, AEColumn*& column, Support::orvex_wstring& plainText);
};

} // namespace SQLEngine
} // namespace Orvex
