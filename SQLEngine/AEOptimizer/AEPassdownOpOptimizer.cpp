/*
 * Starts the pass-down according to the kind of statement. A query's operand goes to
 * AEQueryOpHandler and gives way to any replacement that comes back. For a searched DELETE or
 * UPDATE only the condition is offered, as a filter over the target table, and both share one
 * template that differs in the operand it takes and puts back. Other statements are left
 * unchanged.
 */
#include "SQLEngine/AEOptimizer/AEPassdownOpOptimizer.h"

#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"
#include "SQLEngine/AEOptimizer/AEQueryOpHandler.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/IBooleanExprHandler.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// Offers a row-count statement's condition to a filter handler over its target table.
template <typename Statement, typename Take, typename Put>
void PassdownTargetCondition(Statement* statement, DSIExtOperationHandlerFactory* factory, Take take, Put put)
{
    AETable* target = statement->GetChild(0)->GetAsRelationalExpr()->GetAsTable();
    Support::AutoPtr<IBooleanExprHandler> handler = factory->CreateFilterHandler(target->GetTable());
    // Tested before the take, so without a handler the statement keeps its condition untouched.
    if (!handler)
    {
        return;
    }
    Support::AutoPtr<AEBooleanExpr> condition = take();
    Support::SharedPtr<DSIExtResultSet> rows = AEPassdownFilter(handler.Get()).Passdown(condition);
    if (rows)
    {
        // Null means that the handler took every clause. The operand is then filled with TRUE, the
        // same node kind that marks a statement without WHERE.
        if (!condition)
        {
            condition = Support::AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
        }
        // The table node stays and only its rows are swapped, so columns that refer to it need no
        // update.
        target->SetTable(rows);
    }
    // Runs whether or not rows came back: the condition was taken out above, and the operand would
    // otherwise stay empty.
    put(std::move(condition));
}

} // namespace

AEPassdownOpOptimizer::AEPassdownOpOptimizer(DSIExtOperationHandlerFactory* factory) : m_factory(factory)
{
    if (nullptr == factory)
    {
        SE_THROW_INVALID_ARG("AEOptimizer/AEPassdownOpOptimizer");
    }
}

void AEPassdownOpOptimizer::Optimize(AEStatement* statement)
{
    switch (statement->GetNodeType())
    {
        case AE_NT_QUERY:
            DoPassdown(statement->GetAsQuery());
            break;
        // The condition is child 1 of a DELETE and child 2 of an UPDATE, in line with the right
        // and third operands that DoPassdown takes out.
        case AE_NT_SEARCHED_DELETE:
            DoPassdown(static_cast<AERowCountStatement*>(statement), statement->GetChild(1)->GetNodeType(),
                AE_NT_SEARCHED_DELETE);
            break;
        case AE_NT_SEARCHED_UPDATE:
            DoPassdown(static_cast<AERowCountStatement*>(statement), statement->GetChild(2)->GetNodeType(),
                AE_NT_SEARCHED_UPDATE);
            break;
        default:
            break;
    }
}

void AEPassdownOpOptimizer::DoPassdown(AEQuery* query)
{
    AEQueryOpHandler handler(m_factory);
    Support::AutoPtr<AERelationalExpr> replacement = handler.Passdown(query->GetOperand());
    if (replacement)
    {
        // The old operand is released before the new one goes in. The replacement is either newly
        // built or already taken out of the old tree, so it survives this.
        query->TakeOperand();
        query->SetOperand(std::move(replacement));
    }
}

void AEPassdownOpOptimizer::DoPassdown(
    AERowCountStatement* statement, AENodeType conditionType, AENodeType statementType)
{
    // Without WHERE there is nothing to offer.
    if (AE_NT_BOOLEAN_TRUE == conditionType)
    {
        return;
    }
    // Any type other than DELETE is treated as an UPDATE here, so callers must pass one of these
    // two.
    if (AE_NT_SEARCHED_DELETE == statementType)
    {
        AESearchedDelete* remove = statement->GetAsSearchedDelete();
        PassdownTargetCondition(
            remove, m_factory, [remove] { return remove->TakeRightOperand(); },
            [remove](Support::AutoPtr<AEBooleanExpr> condition) { remove->SetRightOperand(std::move(condition)); });
    }
    else
    {
        AESearchedUpdate* update = statement->GetAsSearchedUpdate();
        PassdownTargetCondition(
            update, m_factory, [update] { return update->TakeThirdOperand(); },
            [update](Support::AutoPtr<AEBooleanExpr> condition) { update->SetThirdOperand(std::move(condition)); });
    }
}

} // namespace SQLEngine
} // namespace Orvex
