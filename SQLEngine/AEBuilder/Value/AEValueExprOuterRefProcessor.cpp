/*
 * Settles, for a nested query, which of its values really belong to an enclosing query. Columns
 * and aggregates are traced to their owning scope: those of m_scope stay as they are, an outer
 * aggregate is registered with its owner, and an outer column is checked against the clause its
 * owner is building at that moment. The outcome therefore depends on when the pass runs, as it
 * reads the owner's current clause and aggregation state. It precedes composition, which rejects
 * aggregates that still belong elsewhere.
 */
#include "SQLEngine/AEBuilder/Value/AEValueExprOuterRefProcessor.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Value/AEValueExprOuterRefProcessor";
}

AEValueExprOuterRefProcessor::AEValueExprOuterRefProcessor(AEQueryScope* scope) : AEValueExprRewriter(scope)
{
}

Support::SharedPtr<AEValueExpr> AEValueExprOuterRefProcessor::Process(AEValueExpr* expression, AEQueryScope* scope)
{
    return AEValueExprOuterRefProcessor(scope).Process(expression);
}

void AEValueExprOuterRefProcessor::Process(AEValueList* list, AEQueryScope* scope)
{
    if (nullptr == list || 0 == list->GetChildCount())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    AEValueExprOuterRefProcessor(scope).RewriteList(list);
}

bool AEValueExprOuterRefProcessor::IsGrouped(AEQueryScope* scope)
{
    const AEQSClauseType clause = scope->GetCurrentClause();
    // HAVING counts as grouped even without an aggregate. A select list counts only once an
    // aggregate is known, so the answer for one scope can change from false to true while its list
    // is being built.
    return AE_QS_HAVING == clause || (AE_QS_SELECT_LIST == clause && scope->HasAggregation());
}

bool AEValueExprOuterRefProcessor::CreateEquivalent(AEValueExpr* expression)
{
    m_result.Reset();
    AEQueryScope* owner = AESemantics::FindUniqueQueryScope(expression, false);
    // With no single owner, as when inner and outer columns are mixed, no scope can proxy the
    // whole, so the walk goes on to the operands. The same holds for an owner that is not grouped,
    // whose columns can still be read row by row.
    if (nullptr == owner || owner == m_scope || !IsGrouped(owner))
    {
        return false;
    }
    m_result = owner->ProxyGroupingExpr(expression);
    return !m_result.IsNull();
}

void AEValueExprOuterRefProcessor::ProcessCondition(AEBooleanExpr* condition)
{
    AEBooleanExprOuterRefProcessor::Process(condition, m_scope);
}

void AEValueExprOuterRefProcessor::VisitColumn(AEColumn* node)
{
    AEQueryScope* owner = node->GetQueryScopeResolved();
    if (nullptr == owner || owner == m_scope)
    {
        Keep(node);
        return;
    }
    if (IsGrouped(owner))
    {
        m_result = owner->ProxyGroupingExpr(node);
        // Being grouped leaves no fallback: the outer column is a grouping value or the statement
        // fails. With t grouped by a, a subquery in its HAVING may read t.a but not t.b.
        if (!m_result)
        {
            throw SESqlErrorException(SESqlError(NonGroupingColInSelList), {AEUtils::GetQColString(node)});
        }
        return;
    }
    // The owner has no aggregate so far, but one may follow, as in SELECT (SELECT t.a FROM u),
    // COUNT(*) FROM t. The column is kept for now and noted with its owner. In other ungrouped
    // clauses, such as WHERE, it is simply kept.
    if (AE_QS_SELECT_LIST == owner->GetCurrentClause())
    {
        // Refused later by the enclosing query should its select list turn out to aggregate.
        owner->RegisterSelListSubQueryColRef(node);
    }
    Keep(node);
}

void AEValueExprOuterRefProcessor::VisitAggrFunction(AEAggrFunction* node)
{
    // The operand decides the owner: SUM(t.a) written in a subquery on u is an aggregate of the
    // query on t. A kept aggregate is not walked, so the columns inside it are not looked up as
    // grouping values.
    AEQueryScope* owner = AESemantics::FindUniqueQueryScope(node->GetOperand(), true);
    if (nullptr != owner && owner != m_scope)
    {
        m_result = owner->AddAggrFunction(Support::SharedPtr<AEValueExpr>(node));
        return;
    }
    Keep(node);
}

void AEValueExprOuterRefProcessor::VisitCountStarAggrFunction(AECountStarAggrFunction* node)
{
    // COUNT(*) names no column that could tie it to an outer query, so it stays with the query it
    // is written in.
    Keep(node);
}

void AEValueExprOuterRefProcessor::VisitParameter(AEParameter* node)
{
    Keep(node);
}

} // namespace SQLEngine
} // namespace Orvex
