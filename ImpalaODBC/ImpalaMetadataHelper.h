#pragma once

#include "SQLEngine/DSIExt/DSIExtMetadataHelper.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvex {
namespace ImpalaODBC {

class ImpalaClient;

// Names every table of the server, schema by schema, for one catalog call: the schemas
// the connection has cached, and for each the tables its SHOW TABLES lists. Schemas
// without tables are passed over; there are no procedures.
class ImpalaMetadataHelper : public SQLEngine::DSIExtMetadataHelper
{
public:
    // Reads the schema list again when a refresh is pending, then fetches the first
    // schema's tables; errors of either propagate.
    explicit ImpalaMetadataHelper(ImpalaClient& in_client);

    ~ImpalaMetadataHelper() override;

    ImpalaMetadataHelper(const ImpalaMetadataHelper&) = delete;
    ImpalaMetadataHelper& operator=(const ImpalaMetadataHelper&) = delete;

    bool GetNextProcedure(SQLEngine::_Identifier& out_identifier) override;

    bool GetNextTable(SQLEngine::_Identifier& out_identifier) override;

private:
    void FetchTables(const std::string& in_schema);

    ImpalaClient& m_client;
    // A copy taken under the client lock: another statement's schema lookup may rebuild
    // the client's list while this walk still holds a place in it.
    const std::vector<std::string> m_schemas;
    std::size_t m_schemaPosition;
    std::vector<std::string> m_tableNames;
    std::size_t m_tablePosition;
};

} // namespace ImpalaODBC
} // namespace Orvex
