#pragma once

#include "DSI/Metadata/DSIMetadataTableID.h"
#include "ODBC/Statement/CatalogFunctionId.h"

#include <map>
#include <string>

namespace Orvex
{
namespace ODBC
{
// The names of the catalog functions and the DSI metadata table each one
// asks for; built once, then only read.
class CatalogFunctionInfo
{
public:
    static CatalogFunctionInfo* GetInstance();

    // ODBCInternalException "InvalidCatalogFuncID" for an unknown id.
    const char* GetString(CatalogFunctionId id) const;

    // ODBCInternalException "MetadataTableIDNotFoundForCatalogFunctionId"
    // for an id without a table.
    DSI::DSIMetadataTableID GetDSIMetadataTableIdForCatalogFunctionId(CatalogFunctionId id) const;

private:
    CatalogFunctionInfo();

    std::map<CatalogFunctionId, std::string> m_names;
    std::map<CatalogFunctionId, DSI::DSIMetadataTableID> m_tables;
};
}
}
