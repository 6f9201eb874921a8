#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AEJoinedTableBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableNameBuilder.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AETableRefBuilder";

AEQueryScope* RequireScope(AEQueryScope* scope)
{
    if (nullptr == scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return scope;
}

bool IsNullNode(PSParseNode* node)
{
    return PS_DT_NULL == node->GetDataType();
}

// The names of a derived column list, in order.
std::vector<Support::orvex_wstring> GetRenamedColumnNames(PSParseNode* node)
{
    if ((nullptr == node) || IsNullNode(node))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    if ((PS_DT_NON_TERMINAL != node->GetDataType()) || (PS_NT_COLUMN_NAME_LIST != node->GetNonTerminalType()))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    std::vector<Support::orvex_wstring> names;
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        PSParseNode* child = node->GetChild(i);
        if ((nullptr == child) || (PS_DT_IDENTIFIER != child->GetDataType()))
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        names.push_back(child->ToString());
    }
    return names;
}

} // namespace

AETableRefBuilder::AETableRefBuilder(AEQueryScope* scope) : m_scope(RequireScope(scope))
{
}

void AETableRefBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (PS_NT_TABLE_REFERENCE != node->GetNonTerminalType())
    {
        AEJoinedTableBuilder joined(m_scope);
        m_result = joined.Build(node);
        return;
    }
    if (3 != node->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* table = node->GetChild(0);
    PSParseNode* corrName = node->GetChild(1);
    PSParseNode* columnList = node->GetChild(2);
    if ((nullptr == table) || (nullptr == corrName) || (nullptr == columnList))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    const bool hasCorrName = !IsNullNode(corrName);

    if ((PS_DT_NON_TERMINAL == table->GetDataType()) && (PS_NT_TABLE_NAME == table->GetNonTerminalType()))
    {
        AETableNameBuilder builder(m_scope, hasCorrName);
        m_result = builder.Build(table);
    }
    else
    {
        AERelationalExprBuilder builder(m_scope, true);
        Support::AutoPtr<AERelationalExpr> query = builder.Build(table);
        m_result.Attach(new AESubQuery(std::move(query), hasCorrName ? corrName->ToString() : Support::orvex_wstring(""),
            builder.IsQueryCorrelated(), AE_QS_FROM == m_scope->GetCurrentClause()));
    }

    if (!hasCorrName)
    {
        // A derived column list needs a correlation name; a derived table without one stays
        // unregistered, its columns cannot be named.
        if (!IsNullNode(columnList))
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        return;
    }
    AddCorrName(corrName, columnList);
}

void AETableRefBuilder::AddCorrName(PSParseNode* corrNameNode, PSParseNode* columnList)
{
    AENamedRelationalExpr* named = m_result->GetAsNamedRelationalExpr();
    named->SetCorName(corrNameNode->ToString());
    // The column list renames before the scope checks the names, so it can name the columns of
    // a VALUES list (which have none) or tell apart repeated names of a derived select list.
    if (!IsNullNode(columnList))
    {
        named->OverrideColumnNames(GetRenamedColumnNames(columnList), m_scope->IsCaseSensitive());
    }
    m_scope->AddTableSymbol(named);
}

} // namespace SQLEngine
} // namespace Orvex
