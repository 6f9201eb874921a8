/*
 * Visits one relational node and works bottom up: the operand is handed down first, which recurses
 * into a new handler, and selections, aggregations and joins are offered to the data engine only
 * once their inputs are tables. A visit method answers through m_result: if set, it replaces the
 * node; if empty, the node stays, although its operands may have changed. The caller does the
 * actual replacing after the visit, so a node is still in its tree while references to it are
 * updated.
 */
#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"

#include "SQLEngine/AEOptimizer/AEOptimizerUtilities.h"
#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"
#include "SQLEngine/AEOptimizer/AEPassdownJoin.h"
#include "SQLEngine/AEOptimizer/AEPassdownOperand.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/IAggregationHandler.h"
#include "SQLEngine/DSIExt/IBooleanExprHandler.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// The operand of a selection or an aggregation as a data-engine table; a query without FROM has
// none to offer.
AETable* OfferableTable(AERelationalExpr* operand)
{
    return (AE_NT_TABLE == operand->GetNodeType()) ? AEGetAsTable(operand) : nullptr;
}

} // namespace

Support::AutoPtr<AERelationalExpr> AERelationalExprHandler::Passdown(AERelationalExpr* node)
{
    // The node calls back the visit method for its own kind, which leaves its answer in m_result.
    node->AcceptVisitor(*this);
    return Support::AutoPtr<AERelationalExpr>(std::move(m_result));
}

void AERelationalExprHandler::VisitAggregate(AEAggregate* node)
{
    if (!AEPassdownOperand(node, m_factory))
    {
        return;
    }
    // AEPassdownOperand also returns true for the relation of a query without FROM, so the
    // operand's type is checked once more.
    AETable* table = OfferableTable(node->GetOperand());
    if (nullptr == table)
    {
        return;
    }
    Support::AutoPtr<IAggregationHandler> handler = m_factory->CreateAggregationHandler(table->GetTable());
    if (!handler)
    {
        return;
    }
    Support::SharedPtr<DSIExtResultSet> rows = handler->Passdown(node);
    if (rows)
    {
        // The aggregation is still linked to its parent here, which the proxy update needs to
        // reach the rest of the query.
        m_result = Support::AutoPtr<AERelationalExpr>(new AETable(rows));
        // Proxy columns keep their numbers: column n of the new table is aggregation entry n.
        AEUpdateProxyColumns(node, m_result.Get());
    }
}

void AERelationalExprHandler::VisitCrossJoin(AECrossJoin* node)
{
    // The result is ignored because a cross join itself is not offered; only its operands may be
    // replaced.
    PassdownOperands(node, m_factory);
}

void AERelationalExprHandler::VisitDistinct(AEDistinct* node)
{
    // The node stays above whatever its operand has become, so no result is set; project, top and
    // the sorts work the same way.
    AEPassdownOperand(node, m_factory);
}

// Set operations have empty visits, so the pass-down does not enter their inputs.
void AERelationalExprHandler::VisitExcept(AEExcept*) {}

void AERelationalExprHandler::VisitIntersect(AEIntersect*) {}

void AERelationalExprHandler::VisitJoin(AEJoin* node)
{
    // If either side is not a table the join stays, but a replacement already made on the other
    // side is kept.
    if (PassdownOperands(node, m_factory))
    {
        m_result = AEPassdownJoin(m_factory).Passdown(node);
    }
}

void AERelationalExprHandler::VisitProject(AEProject* node)
{
    AEPassdownOperand(node, m_factory);
}

void AERelationalExprHandler::VisitSelect(AESelect* node)
{
    if (!AEPassdownOperand(node, m_factory))
    {
        return;
    }
    AETable* table = OfferableTable(node->GetOperand());
    if (nullptr == table)
    {
        return;
    }
    Support::AutoPtr<IBooleanExprHandler> handler = m_factory->CreateFilterHandler(table->GetTable());
    if (!handler)
    {
        return;
    }
    // Taken out so that the filter can cut clauses from it. If the handler takes only the first
    // clause of a = 1 AND b = 2, the table gets the filtered rows and the selection stays with b =
    // 2.
    Support::AutoPtr<AEBooleanExpr> condition = node->TakeSelectCond();
    Support::SharedPtr<DSIExtResultSet> rows = AEPassdownFilter(handler.Get()).Passdown(condition);
    if (rows)
    {
        table->SetTable(rows);
    }
    if (condition)
    {
        node->SetSelectCond(std::move(condition));
    }
    else
    {
        // With no condition left the selection has no work, so its table replaces it. Taking the
        // table out first keeps it alive when the caller drops the selection.
        m_result = node->TakeOperand();
    }
}

void AERelationalExprHandler::VisitSubQuery(AESubQuery* node)
{
    // A correlated subquery depends on the outer row, so a fixed set of rows cannot stand in for
    // it. These two tests come first so that the operand of a subquery that must stay is not
    // handed down.
    if (!node->IsInFromClause() || node->IsCorrelated() || !AEPassdownOperand(node, m_factory))
    {
        return;
    }
    m_result = node->TakeOperand();
    // Columns outside that named the subquery now name the relation that takes its place; the walk
    // gets to them through the subquery's parent.
    AEUpdateColumns(node, m_result->GetAsNamedRelationalExpr());
}

// A table is already the form the pass-down aims for, so it needs no replacement.
void AERelationalExprHandler::VisitTable(AETable*) {}

void AERelationalExprHandler::VisitTableConstructor(AETableConstructor*) {}

void AERelationalExprHandler::VisitTop(AETop* node)
{
    AEPassdownOperand(node, m_factory);
}

void AERelationalExprHandler::VisitTopNSort(AETopNSort* node)
{
    AEPassdownOperand(node, m_factory);
}

void AERelationalExprHandler::VisitUnion(AEUnion*) {}

void AERelationalExprHandler::VisitSort(AESort* node)
{
    AEPassdownOperand(node, m_factory);
}

} // namespace SQLEngine
} // namespace Orvex
