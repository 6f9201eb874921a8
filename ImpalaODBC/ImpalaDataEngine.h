#pragma once

#include "DSI/DSIDataEngine.h"

namespace Orvex {
namespace ImpalaODBC {

class ImpalaClient;
class ImpalaSettings;

// Decides how a statement reaches the server. Only statements sent as they stand are
// supported for now; catalog calls answer with empty results.
class ImpalaDataEngine : public DSI::DSIDataEngine
{
public:
    // The statement's parent is an ImpalaConnection that is connected.
    explicit ImpalaDataEngine(DSI::IStatement* in_statement);

    ~ImpalaDataEngine() override;

    // Throws "ImpalaNativeQueryRequired" unless the connection has UseNativeQuery set.
    DSI::IQueryExecutor* Prepare(const Support::orvex_wstring& in_sqlQuery) override;

    // No source of its own: the base answers with an empty result.
    DSI::DSIMetadataSource* MakeNewMetadataTable(
        DSI::DSIMetadataTableID in_tableId,
        const DSI::DSIMetadataRestrictionMap& in_restrictions,
        const Support::orvex_wstring& in_escapeChar,
        const Support::orvex_wstring& in_identifierQuoteChar,
        bool in_isMetadataId) override;

private:
    ImpalaClient& m_client;
    const ImpalaSettings& m_settings;
};

} // namespace ImpalaODBC
} // namespace Orvex
