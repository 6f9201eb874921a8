#include "SQLEngine/AEBuilder/Relational/AETableNameBuilder.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AETableNameBuilder";

// SQL_CATALOG_NAME_SEPARATOR.
const DSI::DSIConnPropertyKey CATALOG_NAME_SEPARATOR = DSI::DSIConnPropertyKey(10);

AEQueryScope* RequireScope(AEQueryScope* scope)
{
    if (nullptr == scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return scope;
}

bool IsPresent(PSParseNode* node)
{
    return (nullptr != node) && (PS_DT_NULL != node->GetDataType());
}

} // namespace

AETableNameBuilder::AETableNameBuilder(AEQueryScope* scope, bool hasCorrelationName)
    : m_scope(RequireScope(scope)),
      m_context(scope->GetDataEngine()->GetContext().Get()),
      m_hasCorrelationName(hasCorrelationName)
{
}

void AETableNameBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (2 != node->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* qualifier = node->GetChild(0);
    PSParseNode* tableNode = node->GetChild(1);
    if (nullptr == tableNode)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    const Support::orvex_wstring tableName = tableNode->ToString();
    Support::orvex_wstring catalog("");
    Support::orvex_wstring schema("");
    if (IsPresent(qualifier))
    {
        if (2 != qualifier->GetChildCount())
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        if (IsPresent(qualifier->GetChild(0)))
        {
            catalog = qualifier->GetChild(0)->ToString();
        }
        if (IsPresent(qualifier->GetChild(1)))
        {
            schema = qualifier->GetChild(1)->ToString();
        }
    }
    AEUtils::AdjustCatalogAndSchema(m_context, catalog, schema, true);

    Support::SharedPtr<DSIExtResultSet> table =
        m_scope->GetDataEngine()->OpenTable(catalog, schema, tableName, m_scope->GetTableOpenType());
    if (table.IsNull())
    {
        // Always the completed name, so an unqualified one shows the catalog it was sought in.
        const Support::orvex_wstring* separator = m_context->GetProperty(CATALOG_NAME_SEPARATOR)->GetWStringValue();
        const Support::orvex_wstring sep = (nullptr != separator) ? *separator : Support::orvex_wstring("");
        throw SESqlErrorException(SESqlError(TableOrViewNotFound), {catalog + sep + schema + sep + tableName});
    }
    Support::AutoPtr<AETable> built(new AETable(table));
    if (!m_hasCorrelationName)
    {
        m_scope->AddTableSymbol(built.Get());
    }
    m_result = std::move(built);
}

} // namespace SQLEngine
} // namespace Orvex
