/*
 * Keeps a map of in-memory test tables under one text key made of catalog, schema and table name,
 * and answers the engine's open, create and drop calls from it. Opening, creating and dropping
 * append a line to a shared log before they touch the map, so a call that finds no table is logged
 * too. Adding and finding tables from test code leave the log alone. A created table goes into the
 * same map, so it can be opened, found or dropped afterwards like an added one.
 */
#include "InMemoryTestEngine.h"

#include "DSI/IColumns.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace ETTestSupport {

namespace {
const char* const SOURCE_PATH = "tests/SQLEngine/ETree/InMemoryTestEngine.cpp";
} // namespace

std::string InMemoryTestEngine::Key(const std::string& catalog, const std::string& schema, const std::string& table)
{
    // Empty names keep their dots: a table t without catalog and schema gets the key "..t".
    return catalog + "." + schema + "." + table;
}

void InMemoryTestEngine::AddTable(Orvex::Support::SharedPtr<InMemoryTestTable> table)
{
    Orvex::Support::orvex_wstring catalog;
    Orvex::Support::orvex_wstring schema;
    Orvex::Support::orvex_wstring name;
    table->GetCatalogName(catalog);
    table->GetSchemaName(schema);
    table->GetTableName(name);
    // Assignment through the map's index operator replaces a table already held under the same
    // three names.
    m_tables[Key(catalog.GetAsUTF8(), schema.GetAsUTF8(), name.GetAsUTF8())] = table;
}

Orvex::Support::SharedPtr<InMemoryTestTable> InMemoryTestEngine::FindTable(
    const std::string& catalog, const std::string& schema, const std::string& table) const
{
    const auto found = m_tables.find(Key(catalog, schema, table));
    return (m_tables.end() == found) ? Orvex::Support::SharedPtr<InMemoryTestTable>() : found->second;
}

Orvex::Support::SharedPtr<Orvex::SQLEngine::DSIExtResultSet> InMemoryTestEngine::OpenTable(
    const Orvex::Support::orvex_wstring& catalog, const Orvex::Support::orvex_wstring& schema,
    const Orvex::Support::orvex_wstring& table, Orvex::SQLEngine::DSIExtTableOpenType)
{
    const std::string key = Key(catalog.GetAsUTF8(), schema.GetAsUTF8(), table.GetAsUTF8());
    m_log.push_back("OpenTable(" + key + ")");
    const auto found = m_tables.find(key);
    // An unknown table is reported by an empty pointer here, whereas DropTable throws for one.
    if (m_tables.end() == found)
    {
        return {};
    }
    return Orvex::Support::SharedPtr<Orvex::SQLEngine::DSIExtResultSet>(found->second.Get());
}

void InMemoryTestEngine::CreateTable(Orvex::Support::SharedPtr<Orvex::SQLEngine::TableSpecification> newTable)
{
    const std::string key =
        Key(newTable->GetCatalog().GetAsUTF8(), newTable->GetSchema().GetAsUTF8(), newTable->GetName().GetAsUTF8());
    m_log.push_back("CreateTable(" + key + ")");
    std::vector<InMemoryTestTable::Column> columns;
    Orvex::DSI::IColumns* specified = newTable->GetColumns();
    // Only name, SQL type and signedness are carried over from each specified column, in the
    // specification's order; other metadata, such as lengths, is not read.
    for (std::uint16_t column = 0; column < specified->GetColumnCount(); ++column)
    {
        Orvex::Support::orvex_wstring name;
        specified->GetColumn(column)->GetName(name);
        Orvex::Support::SqlTypeMetadata* type = specified->GetColumn(column)->GetMetadata();
        columns.push_back({name.GetAsUTF8(), type->GetSqlType(), type->IsUnsigned()});
    }
    // Options other than the catalog and schema names keep their defaults.
    InMemoryTestTable::Options options;
    options.m_catalogName = newTable->GetCatalog().GetAsUTF8();
    options.m_schemaName = newTable->GetSchema().GetAsUTF8();
    // As in AddTable, an existing table with this key is replaced without an error, and the log
    // line is the only trace of it.
    m_tables[key] = Orvex::Support::SharedPtr<InMemoryTestTable>(
        new InMemoryTestTable(newTable->GetName().GetAsUTF8(), columns, options));
}

void InMemoryTestEngine::DropTable(const Orvex::Support::orvex_wstring& catalog,
    const Orvex::Support::orvex_wstring& schema, const Orvex::Support::orvex_wstring& table,
    Orvex::SQLEngine::DSIExtTableDropOption option)
{
    const std::string key = Key(catalog.GetAsUTF8(), schema.GetAsUTF8(), table.GetAsUTF8());
    m_log.push_back("DropTable(" + key + ", " + std::to_string(static_cast<std::int32_t>(option)) + ")");
    // The erase count is 0 or 1 because map keys are unique, so 0 means there was no such table.
    // The option is only logged, as its number, and does not change what is dropped.
    if (0 == m_tables.erase(key))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

} // namespace ETTestSupport
