/*
 * Tries to replace a join of two tables by one table over rows that the data engine has joined.
 * The join handler is offered the condition first; if rows come back, the columns of both old
 * tables are re-pointed and renumbered, and what remains of the condition is offered again as a
 * filter over the new table. The join must stay in the tree until the columns are resolved,
 * because that step climbs from the old tables to the query's root. Putting the returned node in
 * the join's place is left to the caller.
 */
#include "SQLEngine/AEOptimizer/AEPassdownJoin.h"

#include "SQLEngine/AEOptimizer/AEOptimizerUtilities.h"
#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/IBooleanExprHandler.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEOptimizer/AEPassdownJoin";

// Asks the new rows which of their columns stands for the old one and moves the reference there.
// The number is looked up before the column is changed, so a column that cannot be resolved is
// still intact when the error is thrown.
void Resolve(AEColumn* column, const Support::SharedPtr<DSIExtResultSet>& oldRows, AETable* newTable)
{
    const std::int32_t number = newTable->GetTable()->ResolveColumn(oldRows, column->GetColumnNum());
    if (number < 0)
    {
        SE_THROW_LOGIC_ERROR(SOURCE_PATH);
    }
    column->SetNamedRelationalExpr(newTable);
    column->SetColumnNum(static_cast<std::uint16_t>(number));
}

} // namespace

Support::AutoPtr<AERelationalExpr> AEPassdownJoin::Passdown(AEJoin* join)
{
    Support::AutoPtr<IBooleanExprHandler> handler = m_factory->CreateJoinHandler(
        AEGetLeftTableOperand(join), AEGetRightTableOperand(join), join->GetJoinType());
    // The join has not been touched at this point, so returning null leaves it exactly as it was.
    if (!handler)
    {
        return Support::AutoPtr<AERelationalExpr>();
    }
    Support::SharedPtr<DSIExtResultSet> rows = (AE_INNER_JOIN != join->GetJoinType())
        ? PassdownOuterJoin(join, handler.Get())
        : PassdownInnerJoin(join, handler.Get());
    if (!rows)
    {
        return Support::AutoPtr<AERelationalExpr>();
    }
    Support::AutoPtr<AETable> table(new AETable(rows));
    // Each pass picks columns by the address of its own table, which keeps the two sides of a
    // self-join apart.
    ResolveColumns(AEGetLeftOperandAsTable(join), table.Get());
    ResolveColumns(AEGetRightOperandAsTable(join), table.Get());
    // Only an inner join can still have a condition here, since an outer join gives up its own as
    // a whole once there are rows. Clauses of an inner join can run as a filter above the joined
    // rows without changing the result.
    if (nullptr != join->GetJoinCond())
    {
        return PassdownJoinCond(join, std::move(table), m_factory);
    }
    return Support::AutoPtr<AERelationalExpr>(std::move(table));
}

Support::SharedPtr<DSIExtResultSet> PassdownInnerJoin(AEJoin* join, IBooleanExprHandler* handler)
{
    // Taken out because the filter edits the condition through its owning pointer. The rest goes
    // back even when no rows came, as the join then stays and needs all of it.
    Support::AutoPtr<AEBooleanExpr> condition = join->TakeJoinCond();
    Support::SharedPtr<DSIExtResultSet> rows = AEPassdownFilter(handler).Passdown(condition);
    if (condition)
    {
        join->SetJoinCond(std::move(condition));
    }
    return rows;
}

Support::SharedPtr<DSIExtResultSet> PassdownOuterJoin(AEJoin* join, IBooleanExprHandler* handler)
{
    // Splitting an outer join's condition would change which rows are padded with NULLs.
    if (!handler->Passdown(join->GetJoinCond()))
    {
        return Support::SharedPtr<DSIExtResultSet>();
    }
    Support::SharedPtr<DSIExtResultSet> rows = handler->GetResult();
    if (rows)
    {
        // The returned holder is dropped, and the condition with it, because the rows already
        // answer it.
        join->TakeJoinCond();
    }
    return rows;
}

void ResolveColumns(AETable* oldTable, AETable* newTable)
{
    const Support::SharedPtr<DSIExtResultSet> oldRows = oldTable->GetTable();
    AETreeWalker walker(AEFindQueryRoot(oldTable));
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node == oldTable)
        {
            // Columns that refer to the table from places the walk does not pass.
            while (!oldTable->GetReferencedColumns().empty())
            {
                // The loop ends only because pointing the column at the new table takes it off
                // this list. The shared pointer keeps the column alive while the list lets go of
                // it.
                Support::SharedPtr<AEColumn> column = oldTable->GetReferencedColumns().front();
                Resolve(column.Get(), oldRows, newTable);
            }
        }
        else if (AE_NT_COLUMN == node->GetNodeType())
        {
            AEColumn* column = static_cast<AEColumn*>(node);
            // A column already moved through the list above no longer refers to the old table, so
            // it is not renumbered a second time.
            if (column->GetNamedRelationalExpr() == oldTable)
            {
                Resolve(column, oldRows, newTable);
            }
        }
    }
}

Support::AutoPtr<AERelationalExpr> PassdownJoinCond(
    AEJoin* join, Support::AutoPtr<AETable> table, DSIExtOperationHandlerFactory* factory)
{
    // This handler works over the joined rows, not over either old table, so the condition's
    // columns must have been resolved before this call.
    Support::AutoPtr<IBooleanExprHandler> handler = factory->CreateFilterHandler(table->GetTable());
    Support::AutoPtr<AEBooleanExpr> condition = join->TakeJoinCond();
    if (handler)
    {
        Support::SharedPtr<DSIExtResultSet> rows = AEPassdownFilter(handler.Get()).Passdown(condition);
        if (rows)
        {
            // Only the rows under the table node change, so the columns just pointed at that node
            // stay valid.
            table->SetTable(rows);
        }
    }
    if (condition)
    {
        return Support::AutoPtr<AERelationalExpr>(
            new AESelect(Support::AutoPtr<AERelationalExpr>(std::move(table)), std::move(condition)));
    }
    return Support::AutoPtr<AERelationalExpr>(std::move(table));
}

} // namespace SQLEngine
} // namespace Orvex
