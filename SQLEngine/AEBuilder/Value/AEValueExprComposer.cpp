/*
 * Turns the value expressions of an aggregating query into forms that can be read per group, on
 * the walk inherited from the rewriter. A compound expression is first tried as a grouping
 * expression and only taken apart when that fails, until aggregates, columns and constants are
 * left. Aggregates are registered with m_scope and replaced by what it returns; outer references
 * and existing proxies pass unchanged. The outer-reference pass has to run first, because an
 * aggregate owned by another query is an error here.
 */
#include "SQLEngine/AEBuilder/Value/AEValueExprComposer.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprProcessor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Value/AEValueExprComposer";
}

AEValueExprComposer::AEValueExprComposer(AEQueryScope* scope) : AEValueExprRewriter(scope)
{
}

Support::SharedPtr<AEValueExpr> AEValueExprComposer::Compose(AEValueExpr* expression, AEQueryScope* scope)
{
    return AEValueExprComposer(scope).Compose(expression);
}

void AEValueExprComposer::Compose(AEValueList* list, AEQueryScope* scope)
{
    // RewriteList reads the list without a null check and has nothing to do for an empty one, so
    // both cases are stopped here.
    if (nullptr == list || 0 == list->GetChildCount())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    AEValueExprComposer(scope).RewriteList(list);
}

bool AEValueExprComposer::CreateEquivalent(AEValueExpr* expression)
{
    // A false answer leaves m_result empty. Since m_scope is never null, an expression without a
    // single owning scope also answers false, and its parts are then tried one by one.
    m_result.Reset();
    if (AESemantics::FindUniqueQueryScope(expression, false) != m_scope)
    {
        return false;
    }
    m_result = m_scope->ProxyGroupingExpr(expression);
    return !m_result.IsNull();
}

void AEValueExprComposer::ProcessCondition(AEBooleanExpr* condition)
{
    AEBooleanExprProcessor::Process(condition, m_scope);
}

void AEValueExprComposer::VisitAggrFunction(AEAggrFunction* node)
{
    AEQueryScope* owner = AESemantics::FindUniqueQueryScope(node, true);
    if (nullptr != owner && owner != m_scope)
    {
        // The outer-reference processor hands such aggregates to their query before composition.
        SE_THROW_LOGIC_ERROR(SOURCE_PATH);
    }
    // The operand is not walked: a column inside an aggregate need not be a grouping one, so
    // SUM(a) is valid under GROUP BY b.
    m_result = m_scope->AddAggrFunction(Support::SharedPtr<AEValueExpr>(node));
}

void AEValueExprComposer::VisitCountStarAggrFunction(AECountStarAggrFunction* node)
{
    m_result = m_scope->AddAggrFunction(Support::SharedPtr<AEValueExpr>(node));
}

void AEValueExprComposer::VisitColumn(AEColumn* node)
{
    // Tested before the grouping lookup: an outer column belongs to another scope, so
    // CreateEquivalent would answer false and the column would be refused.
    if (node->IsOuterRef())
    {
        Keep(node);
        return;
    }
    if (!CreateEquivalent(node))
    {
        throw SESqlErrorException(SESqlError(NonGroupingColInSelList), {AEUtils::GetQColString(node)});
    }
}

void AEValueExprComposer::VisitProxyColumn(AEProxyColumn* node)
{
    // Proxies may already stand in the tree when composition starts, and they need no second
    // lookup.
    Keep(node);
}

} // namespace SQLEngine
} // namespace Orvex
