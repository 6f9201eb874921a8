#include "ImpalaODBC/ImpalaMetadataHelper.h"

#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaError.h"

namespace Orvex {
namespace ImpalaODBC {

namespace {

// The server's list when a refresh was asked for (every new data engine asks), else the
// cached one: a schema made on this connection since the last read must be listed, and
// nothing else would read the list again on the native path.
std::vector<std::string> CurrentSchemas(ImpalaClient& in_client)
{
    in_client.RefreshSchemas();
    return in_client.CopySchemas();
}

} // namespace

ImpalaMetadataHelper::ImpalaMetadataHelper(ImpalaClient& in_client) :
    m_client(in_client),
    m_schemas(CurrentSchemas(in_client)),
    m_schemaPosition(0),
    m_tablePosition(0)
{
    if (!m_schemas.empty())
    {
        FetchTables(m_schemas.front());
    }
}

ImpalaMetadataHelper::~ImpalaMetadataHelper() = default;

bool ImpalaMetadataHelper::GetNextProcedure(SQLEngine::_Identifier&)
{
    return false;
}

bool ImpalaMetadataHelper::GetNextTable(SQLEngine::_Identifier& out_identifier)
{
    while (m_schemaPosition < m_schemas.size())
    {
        if (m_tablePosition < m_tableNames.size())
        {
            out_identifier.m_catalog = Support::orvex_wstring(L"Impala");
            out_identifier.m_schema = FromUTF8(m_schemas[m_schemaPosition]);
            out_identifier.m_name = FromUTF8(m_tableNames[m_tablePosition]);
            ++m_tablePosition;
            return true;
        }
        ++m_schemaPosition;
        if (m_schemaPosition < m_schemas.size())
        {
            FetchTables(m_schemas[m_schemaPosition]);
        }
    }
    return false;
}

void ImpalaMetadataHelper::FetchTables(const std::string& in_schema)
{
    m_client.GetTableNames(in_schema, m_tableNames);
    m_tablePosition = 0;
}

} // namespace ImpalaODBC
} // namespace Orvex
