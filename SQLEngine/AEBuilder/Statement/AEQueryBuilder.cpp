/*
 * Builds the AEQuery for a query expression, with or without a top-level ORDER BY. A plain query
 * goes straight to the relational builder. For an ordered one the scope carries data between the
 * steps: the sort list goes in, the operand is built, and the sort details are read back for the
 * node placed on top.
 */
#include "SQLEngine/AEBuilder/Statement/AEQueryBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETopNSortNodeBuilder.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Statement/AEQueryBuilder";
}

AEQueryBuilder::AEQueryBuilder(DSIExtSqlDataEngine* engine) : AEStatementBuilderBase(engine) {}

void AEQueryBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    AEQueryScope scope(GetDataEngine());
    if (node->GetNonTerminalType() == PS_NT_TOP_LEVEL_SELECT_STATEMENT)
    {
        BuildTopLevelSelectStatement(node, &scope);
        return;
    }
    // A plain query is built in a child of the statement's scope, so it is not topmost.
    m_result = Support::AutoPtr<AEStatement>(new AEQuery(AERelationalExprBuilder(&scope, true).Build(node)));
}

void AEQueryBuilder::BuildTopLevelSelectStatement(PSNonTerminalParseNode* node, AEQueryScope* scope)
{
    // Any other child count leaves orderBy null, which the type test below refuses.
    PSParseNode* orderBy = node->GetChildCount() == 2 ? node->GetChild(1) : nullptr;
    if (!AEIsNodeOfType(orderBy, PS_NT_ORDER_BY) || orderBy->GetChildCount() != 1)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // Must be set before the operand is built, as that build leaves the sort specification taken
    // below.
    scope->SetPtSortSpecList(orderBy->GetChild(0));
    scope->SetHasOrderBy(true);
    PSParseNode* query = node->GetChild(0);
    // False keeps the query in this scope, not a child, so its sort details can be read here.
    Support::AutoPtr<AERelationalExpr> operation = AERelationalExprBuilder(scope, false).Build(query);
    // Only a SELECT has the top-N slot; a UNION falls through to the plain sort.
    if (AEIsNodeOfType(query, PS_NT_SELECT_STATEMENT) && !AEIsAbsent(query->GetChild(1)))
    {
        m_result = Support::AutoPtr<AEStatement>(
            new AEQuery(BuildTopNSortNode(query->GetChild(1), std::move(operation), scope)));
        return;
    }
    m_result = Support::AutoPtr<AEStatement>(new AEQuery(Support::AutoPtr<AERelationalExpr>(
        new AESort(std::move(operation), scope->TakeSortSpec(), scope->GetSelectItemCount()))));
}

} // namespace SQLEngine
} // namespace Orvex
