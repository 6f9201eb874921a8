#pragma once

#include "InMemoryTestTable.h"

#include "../AETree/AEEngineContextFixture.h"

#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/SharedPtr.h"

#include <map>
#include <string>
#include <vector>

namespace ETTestSupport {

// A data engine for engine tests whose tables are in-memory test tables: it opens, creates and
// drops them by their three names and logs each of those calls, so that a test can see what a
// statement asked of the engine.
class InMemoryTestEngine : public AETestNodes::PropertyEngine
{
public:
    explicit InMemoryTestEngine(Orvex::DSI::IStatement* statement) : PropertyEngine(statement, true) {}

    // Found under the table's own catalog, schema and table names.
    void AddTable(Orvex::Support::SharedPtr<InMemoryTestTable> table);
    // Empty when the engine has no such table.
    Orvex::Support::SharedPtr<InMemoryTestTable> FindTable(
        const std::string& catalog, const std::string& schema, const std::string& table) const;

    // "OpenTable(catalog.schema.table)", "CreateTable(catalog.schema.table)" and
    // "DropTable(catalog.schema.table, option)", in order.
    const std::vector<std::string>& CallLog() const { return m_log; }

    Orvex::Support::SharedPtr<Orvex::SQLEngine::DSIExtResultSet> OpenTable(const Orvex::Support::orvex_wstring& catalog,
        const Orvex::Support::orvex_wstring& schema, const Orvex::Support::orvex_wstring& table,
        Orvex::SQLEngine::DSIExtTableOpenType openType) override;
    // A new empty table of the specification's names and columns (name, SQL type, signedness).
    void CreateTable(Orvex::Support::SharedPtr<Orvex::SQLEngine::TableSpecification> newTable) override;
    // "InvalidArgument" for a table the engine does not have.
    void DropTable(const Orvex::Support::orvex_wstring& catalog, const Orvex::Support::orvex_wstring& schema,
        const Orvex::Support::orvex_wstring& table, Orvex::SQLEngine::DSIExtTableDropOption option) override;

private:
    static std::string Key(const std::string& catalog, const std::string& schema, const std::string& table);

    std::map<std::string, Orvex::Support::SharedPtr<InMemoryTestTable>> m_tables;
    std::vector<std::string> m_log;
};

} // namespace ETTestSupport
