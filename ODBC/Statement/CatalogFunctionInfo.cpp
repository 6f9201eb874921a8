/*
 * Maps a catalog function id to its printable name and its metadata table through two maps, which
 * the constructor fills from one row table. Callers reach the single instance through GetInstance,
 * and a lookup that finds nothing throws with the id's number as the message parameter.
 */
#include "ODBC/Statement/CatalogFunctionInfo.h"

#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/CatalogFunctionInfoTable.h"

#include <string>

using namespace Orvex::ODBC;

namespace
{
std::vector<Orvex::Support::orvex_wstring> IdParameter(CatalogFunctionId id)
{
    return {Orvex::Support::orvex_wstring(std::to_string(static_cast<int>(id)))};
}
}

CatalogFunctionInfo* CatalogFunctionInfo::GetInstance()
{
    // Built on the first call; C++ makes this initialization thread-safe.
    static CatalogFunctionInfo instance;
    return &instance;
}

CatalogFunctionInfo::CatalogFunctionInfo()
{
    for (const CatalogFunctionInfoRow& row : CATALOG_FUNCTION_INFO_ROWS)
    {
        m_names.emplace(row.id, row.name);
        m_tables.emplace(row.id, row.table);
    }
}

const char* CatalogFunctionInfo::GetString(CatalogFunctionId id) const
{
    auto found = m_names.find(id);
    if (m_names.end() == found)
    {
        throw ODBCInternalException(Support::orvex_wstring(L"InvalidCatalogFuncID"), IdParameter(id));
    }
    // The pointer stays valid because the maps are not changed after construction.
    return found->second.c_str();
}

Orvex::DSI::DSIMetadataTableID CatalogFunctionInfo::GetDSIMetadataTableIdForCatalogFunctionId(CatalogFunctionId id) const
{
    auto found = m_tables.find(id);
    if (m_tables.end() == found)
    {
        throw ODBCInternalException(Support::orvex_wstring(L"MetadataTableIDNotFoundForCatalogFunctionId"), IdParameter(id));
    }
    return found->second;
}
