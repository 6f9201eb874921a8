#pragma once

#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

namespace Orvex {
namespace ImpalaODBC {

class ImpalaClient;
class ImpalaSettings;

// Decides how a statement reaches the server: as written with UseNativeQuery, otherwise
// prepared by the SQL engine and written again as Impala SQL at every execution. A statement
// the engine rejects is tried once more with its catalog and schema prefix quoted, then sent
// as written with the catalog prefix removed.
class ImpalaDataEngine : public SQLEngine::DSIExtSqlDataEngine
{
public:
    // The statement's parent is an ImpalaConnection that is connected.
    explicit ImpalaDataEngine(DSI::IStatement* in_statement);

    ~ImpalaDataEngine() override;

    // Only the engine's own errors lead to the second attempt and to the native text; a
    // server, transport or cancel failure of a DESCRIBE reaches the caller unchanged.
    DSI::IQueryExecutor* Prepare(const Support::orvex_wstring& in_sqlQuery) override;

    DSI::DSIMetadataSource* MakeNewMetadataTable(
        DSI::DSIMetadataTableID in_tableId,
        const DSI::DSIMetadataRestrictionMap& in_restrictions,
        const Support::orvex_wstring& in_escapeChar,
        const Support::orvex_wstring& in_identifierQuoteChar,
        bool in_isMetadataId) override;

    // The table's columns as DESCRIBE gives them, or empty when the server has no such table.
    Support::SharedPtr<SQLEngine::DSIExtResultSet> OpenTable(const Support::orvex_wstring& in_catalog,
        const Support::orvex_wstring& in_schema, const Support::orvex_wstring& in_table,
        SQLEngine::DSIExtTableOpenType in_openType) override;

    DSI::IQueryExecutor* CreateQueryExecutor(Support::AutoPtr<SQLEngine::AEStatements> in_statements) override;

    // Walks the connection's schemas and their tables for the engine's catalog sources.
    Support::AutoPtr<SQLEngine::DSIExtMetadataHelper> CreateMetadataHelper() override;

    // The text of the second attempt: an unquoted impala.default. prefix after a space gets
    // both words quoted. Literals, quoted identifiers and comments stay as they are.
    static std::string QuotePrefix(const std::string& in_text);

    // The text sent as written: an impala. prefix after a space, bare or quoted, is removed.
    // Literals, quoted identifiers and comments stay as they are.
    static std::string RemoveCatalogPrefix(const std::string& in_text);

private:
    ImpalaClient& m_client;
    const ImpalaSettings& m_settings;

    // Set when a server call made for the running attempt failed: such a failure is not
    // the engine's rejection and must not lead to another attempt.
    bool m_hasServerFailed;
};

} // namespace ImpalaODBC
} // namespace Orvex
