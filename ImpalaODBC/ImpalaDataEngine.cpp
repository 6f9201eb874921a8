#include "ImpalaODBC/ImpalaDataEngine.h"

#include "DSI/IStatement.h"
#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaConnection.h"
#include "ImpalaODBC/ImpalaError.h"
#include "ImpalaODBC/ImpalaNativeQueryExecutor.h"
#include "Support/ILogger.h"

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaDataEngine";

ImpalaConnection& ConnectionOf(DSI::IStatement* in_statement)
{
    return *static_cast<ImpalaConnection*>(in_statement->GetParentConnection());
}

} // namespace

ImpalaDataEngine::ImpalaDataEngine(DSI::IStatement* in_statement) :
    DSI::DSIDataEngine(in_statement),
    m_client(*ConnectionOf(in_statement).GetClient()),
    m_settings(ConnectionOf(in_statement).GetSettings())
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "ImpalaDataEngine");
    m_client.RequestSchemaRefresh();
}

ImpalaDataEngine::~ImpalaDataEngine() = default;

DSI::IQueryExecutor* ImpalaDataEngine::Prepare(const Support::orvex_wstring& in_sqlQuery)
{
    if (!m_settings.m_useNativeQuery)
    {
        throw ImpalaError("ImpalaNativeQueryRequired");
    }
    return new ImpalaNativeQueryExecutor(GetLog(), m_client, in_sqlQuery.GetAsUTF8());
}

DSI::DSIMetadataSource* ImpalaDataEngine::MakeNewMetadataTable(
    DSI::DSIMetadataTableID,
    const DSI::DSIMetadataRestrictionMap&,
    const Support::orvex_wstring&,
    const Support::orvex_wstring&,
    bool)
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "MakeNewMetadataTable");
    return nullptr;
}

} // namespace ImpalaODBC
} // namespace Orvex
