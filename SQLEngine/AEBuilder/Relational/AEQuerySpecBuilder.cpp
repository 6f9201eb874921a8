/*
 * Builds the relational tree of one SELECT block from the bottom up: table source, WHERE filter,
 * aggregate with its HAVING filter, projection, DISTINCT and row limit. m_result holds the tree so
 * far, and a step that adds a node moves the old tree into it. Grouping, HAVING and select list
 * are built first and parked in members until ConstructNodesInMiddle turns them into nodes. The
 * scope is shared state: its current clause is set before a clause is built, and it collects the
 * aggregates, proxy columns and sort specs that later steps read.
 */
#include "SQLEngine/AEBuilder/Relational/AEQuerySpecBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/AESortSpecListBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprProcessor.h"
#include "SQLEngine/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableRefListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEGroupListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprComposer.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprOuterRefProcessor.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AEQuerySpecBuilder";

} // namespace

AEQuerySpecBuilder::AEQuerySpecBuilder(AEQueryScope* scope) : m_scope(scope)
{
    if (!m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AEQuerySpecBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    // The slots are fixed: 0 quantifier, 1 limit, 2 select list, 3 FROM, 4 WHERE, 5 GROUP BY, 6
    // HAVING. An unwritten clause is an absent child, not a shorter node.
    if (node->GetChildCount() != 7)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_scope->SetCurrentClause(AE_QS_FROM);
    if (AEIsAbsent(node->GetChild(3)))
    {
        // A SELECT without FROM still needs an input relation for the nodes built above it.
        m_result = Support::AutoPtr<AERelationalExpr>(new AEDummyTable());
    }
    else
    {
        m_result = AETableRefListBuilder(m_scope).Build(node->GetChild(3));
    }
    if (!AEIsAbsent(node->GetChild(4)))
    {
        ProcessWhere(node->GetChild(4));
    }
    if (!AEIsAbsent(node->GetChild(5)))
    {
        ProcessGroupBy(node->GetChild(5), node->GetChild(2));
    }
    if (!AEIsAbsent(node->GetChild(6)))
    {
        ProcessHaving(node->GetChild(6));
    }
    PSParseNode* quantifier = node->GetChild(0);
    // Has to be set before the select list is processed, because ResolveSortSpec reads it while
    // resolving ORDER BY.
    m_scope->SetHasDistinct(!AEIsAbsent(quantifier) && quantifier->GetFlagValue() == PS_FLAG_DISTINCT);
    ProcessSelectList(node->GetChild(2));
    ConstructNodesInMiddle();
    // Looks at the top node only, so it must run before AEDistinct or AETop covers the projection.
    NameUnnamedExpressions(m_result.Get(), m_scope);
    if (m_scope->HasDistinct())
    {
        m_result = Support::AutoPtr<AERelationalExpr>(new AEDistinct(std::move(m_result)));
    }
    // The limit goes above DISTINCT and so counts distinct rows: for the values 1, 1, 2 a limit of
    // 2 returns 1 and 2, not a single 1.
    if (!AEIsAbsent(node->GetChild(1)))
    {
        ProcessSelectLimit(node->GetChild(1));
    }
}

void AEQuerySpecBuilder::ProcessWhere(PSParseNode* node)
{
    if (!AEIsNodeOfType(node, PS_NT_WHERE_CLAUSE))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_scope->SetCurrentClause(AE_QS_WHERE);
    Support::AutoPtr<AEBooleanExpr> condition = AEWhereSearchCondBuilder(m_scope).Build(node);
    // In a nested block the condition may refer to columns of an enclosing query, which this pass
    // handles.
    if (!m_scope->IsTopMost())
    {
        AEBooleanExprOuterRefProcessor::Process(condition.Get(), m_scope);
    }
    m_result = Support::AutoPtr<AERelationalExpr>(new AESelect(std::move(m_result), std::move(condition)));
}

void AEQuerySpecBuilder::ProcessGroupBy(PSParseNode* groupBy, PSParseNode* selectList)
{
    if (AEIsAbsent(selectList) || !AEIsNodeOfType(groupBy, PS_NT_GROUP_BY) || groupBy->GetChildCount() != 1 ||
        !AEIsNodeOfType(groupBy->GetChild(0), PS_NT_GROUPBY_EXPRESSION_LIST) ||
        selectList->GetDataType() != PS_DT_NON_TERMINAL)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* list = groupBy->GetChild(0);
    AESemantics::RejectDynParamsInList(list, Support::orvex_wstring(L"GROUP BY"));
    m_scope->SetCurrentClause(AE_QS_GROUP_BY);
    // The select list is passed as a parse node because m_selectList is not built until after
    // GROUP BY and HAVING.
    AEGroupListBuilder builder(m_scope, selectList->GetAsNonTerminalParseNode());
    m_groupingList = builder.Build(list);
    m_groupingOrdinalMap = builder.GetGroupingListOrdinalReferenceMap();
}

void AEQuerySpecBuilder::ProcessHaving(PSParseNode* node)
{
    if (!AEIsNodeOfType(node, PS_NT_HAVING) || !AEHasPresentChildren(node, 1))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_scope->SetCurrentClause(AE_QS_HAVING);
    // Kept in a member instead of being applied to m_result, since the filter belongs above an
    // aggregate that does not exist yet.
    m_havingCondition = AEBooleanExprBuilder(m_scope).Build(node->GetChild(0));
    if (!m_scope->IsTopMost())
    {
        AEBooleanExprOuterRefProcessor::Process(m_havingCondition.Get(), m_scope);
    }
    AEBooleanExprProcessor::Process(m_havingCondition.Get(), m_scope);
}

void AEQuerySpecBuilder::ProcessSelectList(PSParseNode* node)
{
    if (AEIsAbsent(node))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_scope->SetCurrentClause(AE_QS_SELECT_LIST);
    m_selectList = AESelectListBuilder(m_scope).Build(node);
    // Taken before ORDER BY can append hidden items. For SELECT a, b ORDER BY c the count stays 2
    // while the list grows to 3.
    m_scope->SetSelectItemCount(static_cast<unsigned short>(m_selectList->GetChildCount()));
    m_scope->SetProjectionNeeded();
    // Sorting is resolved after the list exists but before the passes below, so hidden items go
    // through them as well.
    if (m_scope->GetPtSortSpecList())
    {
        ProcessOrderBy(m_scope->GetPtSortSpecList());
    }
    if (!m_scope->IsTopMost())
    {
        AEValueExprOuterRefProcessor::Process(m_selectList.Get(), m_scope);
    }
    // A HAVING makes the whole block one group even without aggregates, so its select list is
    // composed as a grouped one: a column of this block there is neither grouped nor aggregated.
    if (m_scope->HasAggregation() || m_havingCondition)
    {
        AEValueExprComposer::Compose(m_selectList.Get(), m_scope);
        return;
    }
    AEColumn* column = nullptr;
    if (AESemantics::DetermineExprType(m_selectList.Get(), m_scope, column) != 1)
    {
        return;
    }
    // Reached when the list needs composing although no aggregate or HAVING asked for it. A column
    // recorded from a subquery in the select list is then an error, and the first one is named.
    const auto& references = m_scope->GetSelListSubQueryColRefs();
    if (!references.empty())
    {
        throw SESqlErrorException(SESqlError(NonGroupingColInSelList), {AEUtils::GetQColString(references.front())});
    }
    AEValueExprComposer::Compose(m_selectList.Get(), m_scope);
}

void AEQuerySpecBuilder::ProcessOrderBy(PSParseNode* node)
{
    if (!AEIsNodeOfType(node, PS_NT_SORT_SPECIFICATION_LIST))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_scope->SetCurrentClause(AE_QS_ORDER_BY);
    AESortSpecListBuilder builder(m_scope, m_selectList.Get());
    Support::AutoPtr<AEValueList> keys = builder.Build(node);
    Support::AutoPtr<std::vector<SESortSpec>> specs = builder.TakeSortSpecs();
    // Keys and specs run in parallel: key i belongs to spec i. Specs that already have a column
    // are left as they are.
    for (unsigned i = 0; i < specs->size(); ++i)
    {
        if ((*specs)[i].m_column == AESortSpecListBuilder::UNRESOLVED_POSITION)
        {
            ResolveSortSpec((*specs)[i], Support::SharedPtr<AEValueExpr>(keys->GetChild(i)->GetAsValueExpr()));
        }
    }
    m_scope->SetSortSpec(std::move(specs));
}

// Gives the spec the zero-based index of the first equivalent select item, so ORDER BY b over
// SELECT a, b yields 1. A key with no match is appended as a new item unless DISTINCT or a set
// operation forbids it.
void AEQuerySpecBuilder::ResolveSortSpec(SESortSpec& spec, Support::SharedPtr<AEValueExpr> key)
{
    for (unsigned i = 0; i < m_selectList->GetChildCount(); ++i)
    {
        if (m_selectList->GetChild(i)->IsEquivalent(key.Get()))
        {
            spec.m_column = static_cast<std::uint16_t>(i);
            return;
        }
    }
    // A hidden item would become part of the rows that DISTINCT compares, so rows equal in the
    // visible columns could both survive.
    if (m_scope->HasDistinct())
    {
        throw SESqlErrorException(SESqlError(OrderByExprNotInSelectDistinct));
    }
    if (m_scope->HasSetOperation())
    {
        throw SESqlErrorException(SESqlError(OrderByExprNotInSelectList));
    }
    // A hidden item: the sort node above returns only the select item count of columns.
    spec.m_column = static_cast<std::uint16_t>(m_selectList->AddNode(key));
    m_scope->SetProjectionNeeded();
}

void AEQuerySpecBuilder::ProcessSelectLimit(PSParseNode* node)
{
    if (!AEIsNodeOfType(node, PS_NT_SELECT_LIMIT) || node->GetChildCount() != 2)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // With an ORDER BY of this block, the count goes to the sort node built above it instead.
    if (m_scope->HasOrderBy() && (!m_scope->IsTopMost() || !m_scope->HasSetOperation()))
    {
        return;
    }
    m_scope->SetCurrentClause(AE_QS_NONE);
    PSParseNode* countNode = node->GetChild(0);
    if (!countNode)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    Support::SharedPtr<AEValueExpr> count = AEValueExprBuilder(m_scope).Build(countNode);
    m_result =
        Support::AutoPtr<AERelationalExpr>(new AETop(std::move(m_result), count, AEIsPercentLimit(node->GetChild(1))));
}

void AEQuerySpecBuilder::ConstructNodesInMiddle()
{
    // The first test is the same as in ProcessSelectList, so a list composed for grouping gets an
    // aggregate below it. HAVING alone is enough, in which case m_groupingList is null.
    if (m_scope->HasAggregation() || m_havingCondition)
    {
        Support::AutoPtr<AEAggregate> aggregate(new AEAggregate(
            std::move(m_result), std::move(m_groupingList), m_groupingOrdinalMap, m_scope->TakeAggrList(), m_scope));
        // Needs the finished aggregate's address; moving the AutoPtr into m_result afterwards does
        // not change it.
        UpdateProxyColumns(aggregate.Get());
        m_result = std::move(aggregate);
        if (m_havingCondition)
        {
            // The filter sits between aggregate and projection, so it sees grouped rows and may
            // use values that are not selected.
            m_result =
                Support::AutoPtr<AERelationalExpr>(new AESelect(std::move(m_result), std::move(m_havingCondition)));
        }
        m_result = Support::AutoPtr<AERelationalExpr>(new AEProject(std::move(m_result), std::move(m_selectList)));
    }
    else if (m_scope->IsProjectionNeeded())
    {
        // From here on m_selectList is empty, so whatever reads it, such as ORDER BY resolution,
        // has to run earlier.
        m_result = Support::AutoPtr<AERelationalExpr>(new AEProject(std::move(m_result), std::move(m_selectList)));
    }
}

void AEQuerySpecBuilder::NameUnnamedExpressions(AERelationalExpr* relation, AEQueryScope* scope)
{
    if (relation->GetNodeType() != AE_NT_PROJECT)
    {
        return;
    }
    AEValueList* items = relation->GetAsProject()->GetProjectionList();
    for (unsigned i = 0; i < items->GetChildCount(); ++i)
    {
        AEValueExpr* item = items->GetChild(i)->GetAsValueExpr();
        if (item->IsUnnamed())
        {
            // The rename takes the index of the item it wraps, so the column numbers stored in the
            // sort specs stay valid.
            items->ReplaceNode(i, Support::SharedPtr<AEValueExpr>(new AERename(
                                      Support::SharedPtr<AEValueExpr>(item), scope->GetNextExprColumnName())));
        }
    }
}

// The proxy columns were collected in the scope before the aggregate existed; this points them at
// the relation they read from.
void AEQuerySpecBuilder::UpdateProxyColumns(AEAggregate* aggregate)
{
    for (AEProxyColumn* proxy : m_scope->GetProxyColumns())
    {
        proxy->m_relation = aggregate;
    }
}

} // namespace SQLEngine
} // namespace Orvex
