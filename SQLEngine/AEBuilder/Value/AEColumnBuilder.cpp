/*
 * Two routes lead to one lookup. A column reference node supplies up to four name parts and a bare
 * identifier just the column name; Resolve then lets the scope fill in the column info and wraps
 * it in an AEColumn. Reading the name parts is static and needs a context but no scope, so it can
 * be used without a builder.
 */
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AEColumnInfo.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Value/AEColumnBuilder";


bool IsAbsent(PSParseNode* node)
{
    return PS_DT_NULL == node->GetDataType();
}

} // namespace

AEColumnBuilder::AEColumnBuilder(AEQueryScope* scope) : m_scope(scope)
{
    if (nullptr == m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AEColumnBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (PS_NT_COLUMN_REFERENCE != node->GetNonTerminalType())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    BuildColumnReference(node);
}

void AEColumnBuilder::VisitIdentifierParseNode(PSIdentifierParseNode* node)
{
    BuildColumnName(node);
}

void AEColumnBuilder::GetQualifiedColumnName(DSIExtDataEngineContext* context, PSParseNode* node, AEQColumnName& name)
{
    if (nullptr == node || nullptr == context)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // The children are catalog, schema, table and column in that order, and only the column must
    // be present. For t.c the first two are absent, so catalog and schema start out empty, the
    // table is t and the column c.
    if (node->GetChildCount() != 4 || IsAbsent(node->GetChild(3)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    Support::orvex_wstring catalog;
    Support::orvex_wstring schema;
    if (!IsAbsent(node->GetChild(0)))
    {
        catalog = node->GetChild(0)->ToString();
    }
    if (!IsAbsent(node->GetChild(1)))
    {
        schema = node->GetChild(1)->ToString();
    }
    // Changes both local strings in place, so it has to run before they are stored in the name;
    // otherwise the scope would search with the unadjusted parts.
    AEUtils::AdjustCatalogAndSchema(context, catalog, schema, false);
    name.m_catalogName = catalog;
    name.m_schemaName = schema;
    name.m_tableName = IsAbsent(node->GetChild(2)) ? Support::orvex_wstring() : node->GetChild(2)->ToString();
    name.m_columnName = node->GetChild(3)->ToString();
}

void AEColumnBuilder::BuildColumnReference(PSNonTerminalParseNode* node)
{
    AEQColumnName name;
    GetQualifiedColumnName(m_scope->GetDataEngine()->GetContext().Get(), node, name);
    Resolve(name);
}

void AEColumnBuilder::BuildColumnName(PSIdentifierParseNode* node)
{
    // Catalog, schema and table stay empty, so the scope has to find the column by its name alone.
    AEQColumnName name;
    name.m_columnName = node->ToString();
    Resolve(name);
}

void AEColumnBuilder::Resolve(const AEQColumnName& name)
{
    AEColumnInfo info;
    m_scope->ResolveColumn(name, info);
    m_result = Support::SharedPtr<AEValueExpr>(new AEColumn(info));
}

} // namespace SQLEngine
} // namespace Orvex
