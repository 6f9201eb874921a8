#pragma once

#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEJoin;
class AERelationalExpr;
class AETable;
class DSIExtOperationHandlerFactory;
class IBooleanExprHandler;

// Offers a join of two data-engine tables to a join handler and, when it produces the joined
// rows, replaces the join by a table over them, re-resolving every column of the two tables.
class AEPassdownJoin
{
public:
    // The factory is borrowed.
    explicit AEPassdownJoin(DSIExtOperationHandlerFactory* factory) : m_factory(factory) {}

    // Both operands must be tables. Null when the join stays.
    Support::AutoPtr<AERelationalExpr> Passdown(AEJoin* join);

private:
    DSIExtOperationHandlerFactory* m_factory;
};

// The condition whole, then clause by clause; what is left goes back into the join.
Support::SharedPtr<DSIExtResultSet> PassdownInnerJoin(AEJoin* join, IBooleanExprHandler* handler);

// Taken whole or not at all.
Support::SharedPtr<DSIExtResultSet> PassdownOuterJoin(AEJoin* join, IBooleanExprHandler* handler);

// Points every column of the old table's query at the new table, numbered as the new table's
// result set resolves them; an unresolved column is "LogicError".
void ResolveColumns(AETable* oldTable, AETable* newTable);

// What the join handler left of the condition, offered as a filter over the new table; the
// replacement is the table, or a selection over it with the rest.
Support::AutoPtr<AERelationalExpr> PassdownJoinCond(
    AEJoin* join, Support::AutoPtr<AETable> table, DSIExtOperationHandlerFactory* factory);

} // namespace SQLEngine
} // namespace Orvex
