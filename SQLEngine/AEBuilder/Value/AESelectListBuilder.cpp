/*
 * Turns the items of a select list into values, in the order written. A derived column adds one
 * value, whereas a star is expanded on the spot into the columns the scope reports, so one item
 * may add many entries and positions in the result need not match those in the parse node. Both
 * paths append to m_result, which is started afresh on each visit.
 */
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"

#include "SQLEngine/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEColumnInfo.h"
#include "SQLEngine/AETree/AEQTableName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Value/AESelectListBuilder";


bool IsAbsent(PSParseNode* node)
{
    return PS_DT_NULL == node->GetDataType();
}

Support::orvex_wstring TextOf(PSParseNode* node)
{
    return IsAbsent(node) ? Support::orvex_wstring() : node->ToString();
}

} // namespace

AESelectListBuilder::AESelectListBuilder(AEQueryScope* scope) : m_scope(scope)
{
    if (nullptr == m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AESelectListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    m_result = Support::AutoPtr<AEValueList>(new AEValueList());
    const unsigned count = node->GetChildCount();
    for (unsigned i = 0; i < count; ++i)
    {
        PSParseNode* child = node->GetChild(i);
        if (nullptr == child || PS_DT_NON_TERMINAL != child->GetDataType())
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        switch (child->GetNonTerminalType())
        {
            // A column reference standing directly in the list is a star; an ordinary column
            // arrives inside a derived column.
            case PS_NT_COLUMN_REFERENCE: BuildStarColumns(child); break;
            case PS_NT_DERIVED_COLUMN: BuildSelListItem(child); break;
            default: SE_THROW_INVALID_PT(SOURCE_PATH);
        }
    }
    // Tested on the result, not on the child count, because a star for which the scope has no
    // columns also leaves the list empty.
    if (0 == m_result->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

Support::SharedPtr<AEValueExpr> AESelectListBuilder::BuildDerivedColumn(PSParseNode* node)
{
    if (nullptr == node)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    if (node->GetChildCount() != 2)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    Support::SharedPtr<AEValueExpr> expression = AEValueExprBuilder(m_scope).Build(node->GetChild(0));
    PSParseNode* alias = node->GetChild(1);
    // The alias child is present even when none was written, as a node of null type; a null
    // pointer is accepted as the same thing.
    if (nullptr == alias || IsAbsent(alias))
    {
        return expression;
    }
    return Support::SharedPtr<AEValueExpr>(new AERename(expression, alias->ToString()));
}

void AESelectListBuilder::BuildSelListItem(PSParseNode* node)
{
    // AddNode refuses an empty item.
    m_result->AddNode(BuildDerivedColumn(node));
}

void AESelectListBuilder::BuildStarColumns(PSParseNode* node)
{
    // The first three children are catalog, schema and table. For t.* only the table is present of
    // these, and for a plain * none is.
    if (node->GetChildCount() != 4)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    if (IsAbsent(node->GetChild(2)))
    {
        // A catalog or schema qualifies a table, so either one without a table name is malformed.
        if (!IsAbsent(node->GetChild(0)) || !IsAbsent(node->GetChild(1)))
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        ConstructColumns(m_scope->GetColumns());
        return;
    }
    AEQTableName name;
    name.m_catalogName = TextOf(node->GetChild(0));
    name.m_schemaName = TextOf(node->GetChild(1));
    // Adjusts the two names in place, before the lookup, so that the scope is searched with the
    // same form of name that AEColumnBuilder uses for a column reference.
    AEUtils::AdjustCatalogAndSchema(
        m_scope->GetDataEngine()->GetContext().Get(), name.m_catalogName, name.m_schemaName, false);
    name.m_tableName = node->GetChild(2)->ToString();
    ConstructColumns(m_scope->GetColumns(name));
}

void AESelectListBuilder::ConstructColumns(AEColumnIterator iterator)
{
    while (iterator.HasNext())
    {
        AEColumnInfo info = iterator.Next();
        // Set on the local info whatever scope it held before, so that each column from a star
        // belongs to the SELECT block being built.
        info.m_queryScope = m_scope;
        m_result->AddNode(Support::SharedPtr<AEValueExpr>(new AEColumn(info)));
    }
}

} // namespace SQLEngine
} // namespace Orvex
