/*
 * Runs catalog requests through the data engine with nothing but memory behind them. A test fills
 * the engine's public lists and maps, then calls Request on CatalogTestObjects, which turns a
 * numeric id and its arguments into a result. On the way the engine hands out a helper that yields
 * names one by one, and it opens tables and procedures by looking those names up in the maps.
 * ReadRows and CellText flatten the result into strings to compare. The lists have to be filled
 * before Request, because the helper works on copies of them. Failures are part of the data too:
 * the name "broken", a failing position in the table walk, or an engine without a helper.
 */
#pragma once

// A data engine whose catalog walks run over names held in memory: a metadata helper over a list
// of identifiers, tables from the fake engine's catalog, and optional type information.

#include "../AEBuilder/FakeDataEngine.h"
#include "FakeProcedure.h"
#include "DSI/DSIException.h"
#include "DSI/DSIResults.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadata.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/DSIExt/DSIExtMetadataHelper.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/Variant.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SQLEngine::Test {

// Holds bare pointers and copies no text, so the strings must outlive every copy of the struct;
// string literals do.
struct Name
{
    const char* catalog; // null: the null string
    const char* schema;
    const char* name;
};

// Keeps null apart from empty: a null pointer gives the default-constructed string, while "" gives
// a string made from empty text.
inline Support::orvex_wstring Wide(const char* text)
{
    return (nullptr == text) ? Support::orvex_wstring() : Support::orvex_wstring(text);
}

// Reports the tables, then fails with "CatalogWalkFailed" when told to (after `m_failAfter` tables).
class ListMetadataHelper : public DSIExtMetadataHelper
{
public:
    ListMetadataHelper(const std::vector<Name>& tables, const std::vector<Name>& procedures, int failAfter)
        : m_tables(tables), m_procedures(procedures), m_failAfter(failAfter)
    {
    }

    // Walks with a cursor of its own, so it neither moves the table walk nor is stopped by
    // m_failAfter.
    bool GetNextProcedure(_Identifier& identifier) override
    {
        if (m_nextProcedure >= static_cast<int>(m_procedures.size()))
        {
            return false;
        }
        const Name& name = m_procedures[m_nextProcedure++];
        identifier.m_catalog = Wide(name.catalog);
        identifier.m_schema = Wide(name.schema);
        identifier.m_name = Wide(name.name);
        return true;
    }

    bool GetNextTable(_Identifier& identifier) override
    {
        // Tested before the end of the list, so a limit equal to the number of tables throws
        // instead of ending the walk. With m_failAfter 1 the first call returns a table and the
        // second throws. The value -1 never matches, because m_next starts at 0 and only grows.
        if (m_next == m_failAfter)
        {
            throw DSI::DSIException(Support::orvex_wstring(L"CatalogWalkFailed"));
        }
        if (m_next >= static_cast<int>(m_tables.size()))
        {
            return false;
        }
        const Name& name = m_tables[m_next++];
        identifier.m_catalog = Wide(name.catalog);
        identifier.m_schema = Wide(name.schema);
        identifier.m_name = Wide(name.name);
        return true;
    }

private:
    std::vector<Name> m_tables;
    std::vector<Name> m_procedures;
    int m_failAfter;
    int m_next = 0;
    int m_nextProcedure = 0;
};

// One row of the engine's own type information.
struct TypeRow
{
    const char* name;
    std::int16_t dataType;
    std::int16_t userDataType;
};

// One index of an indexed table: its columns by position in the table, each with its order.
struct FakeIndex
{
    const char* name;
    bool primaryKey;
    bool unique;
    // The position goes straight to GetColumn of the table's select columns, so it counts from 0
    // and must lie within the table's column list.
    std::vector<std::pair<std::uint16_t, ColumnSortOrder>> columns;
    DSIExtIndexType type = INDEX_OTHER;
};

struct FakeIndexedTableDef
{
    std::vector<FakeColumn> columns;
    std::vector<FakeIndex> indexes;
    // HasRowCount returns this flag; GetRowCount returns rowCount whatever the flag says.
    bool hasRowCount = false;
    std::uintptr_t rowCount = 0;
};

// A catalog table that reports indexes and, when told, a row count.
class FakeIndexedTable : public FakeTable
{
public:
    // The base is constructed first with the definition's columns, which is why the body can
    // already fetch them through GetSelectColumns. An index over a column the table lacks has
    // nothing to refer to.
    FakeIndexedTable(const std::string& catalog, const std::string& schema, const std::string& name,
        const FakeIndexedTableDef& definition)
        : FakeTable(catalog, schema, name, definition.columns), m_indexes(false), m_definition(definition)
    {
        for (const FakeIndex& index : definition.indexes)
        {
            Support::AutoVector<DSIExtIndexColumn> columns;
            for (const auto& column : index.columns)
            {
                columns.push_back(new DSIExtIndexColumn(GetSelectColumns()->GetColumn(column.first), column.second));
            }
            DSIExtIndexMetadata* metadata = new DSIExtIndexMetadata(Support::orvex_wstring(index.name), index.type, columns);
            metadata->SetPrimaryKey(index.primaryKey);
            metadata->SetUnique(index.unique);
            // The list takes its entries through an AutoPtr, so the raw pointer is wrapped once
            // both flags have been set on it.
            Support::AutoPtr<IIndexMetadata> owned(metadata);
            m_indexes.AddIndexMetadata(owned);
        }
    }

    // Points into this table, so the list can be used only as long as the table lives.
    IIndexMetadataList* GetIndexes() override { return &m_indexes; }
    bool HasRowCount() override { return m_definition.hasRowCount; }
    std::uintptr_t GetRowCount() override { return m_definition.rowCount; }

private:
    DSIExtIndexMetadataList m_indexes;
    FakeIndexedTableDef m_definition;
};

// Overrides the points where the catalog code asks the data source for something: the helper, a
// table, a procedure and the type information. What each one answers depends only on the public
// members below and on the names asked for.
class CatalogTestEngine : public FakeDataEngine
{
public:
    using FakeDataEngine::FakeDataEngine;

    Support::AutoPtr<DSIExtMetadataHelper> CreateMetadataHelper() override
    {
        // An empty pointer is how an engine says that it has no helper; UnsupportedRequest expects
        // such a request to fail with "FuncNotSupported".
        if (!m_hasHelper)
        {
            return Support::AutoPtr<DSIExtMetadataHelper>();
        }
        // Each helper starts at the first name with its own copies, so one request's walk leaves
        // nothing behind for the next.
        return Support::AutoPtr<DSIExtMetadataHelper>(new ListMetadataHelper(m_tables, m_procedures, m_failAfter));
    }

    // A table named "broken" cannot be read: the error a failed server call would raise.
    Support::SharedPtr<DSIExtResultSet> OpenTable(const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema, const Support::orvex_wstring& table, DSIExtTableOpenType openType) override
    {
        if (table == Support::orvex_wstring("broken"))
        {
            throw DSI::DSIException(Support::orvex_wstring(L"TableReadFailed"));
        }
        // Looks up the table name alone, so an indexed table hides a table of the same name in the
        // base engine's catalog, in every schema. The catalog and schema asked for are only passed
        // on to the new table.
        const auto indexed = m_indexed.find(table.GetAsUTF8());
        if (m_indexed.end() != indexed)
        {
            // The base class is not reached on this path, so the call has to be counted here.
            ++m_openTableCalls;
            return Support::SharedPtr<DSIExtResultSet>(
                new FakeIndexedTable(catalog.GetAsUTF8(), schema.GetAsUTF8(), indexed->first, indexed->second));
        }
        return FakeDataEngine::OpenTable(catalog, schema, table, openType);
    }

    // A procedure named "broken" cannot be read; one without definition is not found.
    Support::SharedPtr<DSIExtProcedure> OpenProcedure(const Support::orvex_wstring&, const Support::orvex_wstring&,
        const Support::orvex_wstring& procedure) override
    {
        // Counted before the lookup, so procedures that throw or are not found count as well.
        ++m_openProcedureCalls;
        if (procedure == Support::orvex_wstring("broken"))
        {
            throw DSI::DSIException(Support::orvex_wstring(L"ProcedureReadFailed"));
        }
        const auto found = m_procedureDefs.find(procedure.GetAsUTF8());
        // Presence of the key decides, not its content: an empty parameter list is a procedure
        // without parameters. One that has an entry only in m_procedureResults is not found.
        if (m_procedureDefs.end() == found)
        {
            return Support::SharedPtr<DSIExtProcedure>();
        }
        DSI::IResults* results = nullptr;
        const auto resultDefs = m_procedureResults.find(found->first);
        if (m_procedureResults.end() != resultDefs)
        {
            // The procedure receives a bare pointer, so the engine keeps the result list itself.
            // The list must stay in m_openResults for as long as the procedure may use it.
            m_openResults.emplace_back(new DSI::DSIResults());
            for (const std::vector<FakeColumn>& columns : resultDefs->second)
            {
                // Catalog and schema are fixed here, whatever was asked for. An empty column list
                // still adds a result, one without columns.
                m_openResults.back()->AddResult(new FakeTable("k", "s", found->first, columns));
            }
            results = m_openResults.back().get();
        }
        return Support::SharedPtr<DSIExtProcedure>(new DSIExtTest::FakeProcedure(found->second, results));
    }

    // Answers only for the type information. Null means that this engine has no source of its own
    // for the id, and m_typeInfoSource takes precedence over m_types.
    DSI::DSIMetadataSource* MakeNewMetadataTable(DSI::DSIMetadataTableID id,
        const DSI::DSIMetadataRestrictionMap& restrictions, const Support::orvex_wstring&,
        const Support::orvex_wstring&, bool) override
    {
        if (DSI::DSI_TYPE_INFO_METADATA != id)
        {
            return nullptr;
        }
        if (m_typeInfoSource)
        {
            return m_typeInfoSource(restrictions);
        }
        if (m_types.empty())
        {
            return nullptr;
        }
        std::vector<DSI::Test::Row> rows;
        for (const TypeRow& type : m_types)
        {
            // A row names just three of the type information's columns.
            rows.push_back(DSI::Test::Row{{DSI::DSI_TYPE_NAME_TAG, DSI::Test::Cell(type.name)},
                {DSI::DSI_DATA_TYPE_TAG, DSI::Test::Cell(type.dataType)},
                {DSI::DSI_USER_DATA_TYPE_TAG, DSI::Test::Cell(type.userDataType)}});
        }
        return new DSI::Test::InMemorySource(restrictions, rows);
    }

    std::vector<Name> m_tables;
    std::vector<Name> m_procedures;
    std::map<std::string, std::vector<DSIExtTest::ParameterDef>> m_procedureDefs;
    // By procedure name: the column lists of its results, each a result of its own.
    std::map<std::string, std::vector<std::vector<FakeColumn>>> m_procedureResults;
    // Owns the result lists of all procedures opened so far.
    std::vector<std::unique_ptr<DSI::DSIResults>> m_openResults;
    // When set, the engine's own type information.
    std::function<DSI::DSIMetadataSource*(const DSI::DSIMetadataRestrictionMap&)> m_typeInfoSource;
    int m_openProcedureCalls = 0;
    std::vector<TypeRow> m_types;
    std::map<std::string, FakeIndexedTableDef> m_indexed; // by table name, whatever the schema
    bool m_hasHelper = true;
    int m_failAfter = -1;
};

// The result's cell as text: "NULL", the text, or the number.
inline std::string CellText(DSI::IResult& result, std::uint16_t column)
{
    Support::SqlTypeMetadata* type = result.GetSelectColumns()->GetColumn(column)->GetMetadata();
    // The cell is read into a fresh buffer of the column's own SQL type. Both factories are
    // reached through s_instance, so they must exist before the first cell is read.
    std::unique_ptr<Support::SqlTypeMetadata> metadata(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            type->GetSqlType(), false, Support::TDWBufferOwnership(0)));
    std::unique_ptr<Support::SqlData> data(
        Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(metadata.get()));
    result.RetrieveData(column, data.get(), 0, -1);
    // Has to come before the buffer is looked at, since a null cell has no value there to convert.
    if (data->IsNull())
    {
        return "NULL";
    }
    // Only SMALLINT (5) and INTEGER (4) are turned into numbers. The default decodes the bytes as
    // text in the metadata's encoding, so it suits character columns only.
    switch (type->GetSqlType())
    {
        case 5:
        {
            std::int16_t value;
            std::memcpy(&value, data->GetBuffer(), sizeof(value));
            return std::to_string(value);
        }
        case 4:
        {
            std::int32_t value;
            std::memcpy(&value, data->GetBuffer(), sizeof(value));
            return std::to_string(value);
        }
        default:
            return Support::orvex_wstring(static_cast<const unsigned char*>(data->GetBuffer()),
                static_cast<int>(data->GetLength()), metadata->GetEncoding())
                .GetAsUTF8();
    }
}

// Every row of the result, its given columns "|"-separated.
inline std::vector<std::string> ReadRows(DSI::IResult& result, const std::vector<std::uint16_t>& columns)
{
    std::vector<std::string> rows;
    // Moves the result's cursor to its end, so the rows of a result can be collected once.
    while (result.Move(DSI::DIR_NEXT, 0))
    {
        std::string row;
        for (std::uint16_t column : columns)
        {
            row += (row.empty() ? "" : "|") + CellText(result, column);
        }
        rows.push_back(row);
    }
    return rows;
}

// An environment whose application declared the given ODBC version (environment property 3).
class VersionedEnvironment : public DSI::Test::TestEnvironment
{
public:
    VersionedEnvironment(DSI::IDriver* driver, std::int32_t odbcVersion) : TestEnvironment(driver)
    {
        SetProperty(DSI::DSIEnvPropertyKey(3), Support::AttributeData::MakeNewInt32AttributeData(odbcVersion));
    }
};

struct CatalogTestObjects
{
    // The engine reads the application's ODBC version (2 or 3) when it is built.
    explicit CatalogTestObjects(std::int32_t odbcVersion = 3) : m_environment(&m_driver, odbcVersion)
    {
        DSI::Test::EnsureCatalogSingletons();
    }

    // Can be called again before a request to change the setting: the dispatch fixture turns it on
    // and TablesRequest then sets it for each case.
    void SetFiltering(bool on)
    {
        m_driver.Set(22, Support::AttributeData::MakeNewUInt32AttributeData(on ? 1 : 0));
    }

    // The caller owns the result. The walk over names happens inside this call, so an error of the
    // helper or of a table surfaces here and not at the first Move.
    std::unique_ptr<DSI::IResult> Request(int id, const std::vector<Support::Variant>& arguments)
    {
        return std::unique_ptr<DSI::IResult>(m_engine.MakeNewMetadataResult(DSI::DSIMetadataTableID(id), arguments,
            Support::orvex_wstring(L"\\"), Support::orvex_wstring(L"\""), false));
    }

    // Members are built in the order of declaration and each takes the address of one above it, so
    // the order must stay driver, environment, connection, statement, engine. Destruction runs the
    // other way, which keeps every pointer valid until its user is gone.
    DSI::Test::FakeDriver m_driver;
    VersionedEnvironment m_environment;
    FakeEngineConnection m_connection{&m_environment};
    FakeEngineStatement m_statement{&m_connection};
    CatalogTestEngine m_engine{&m_statement};
};

// Text("") is an argument that is present but empty, which differs from a default-constructed
// Variant.
inline Support::Variant Text(const char* value)
{
    return Support::Variant(Support::orvex_wstring(value));
}

// Fixes the argument at 16 bits; a bare literal such as 1 would be an int.
inline Support::Variant Number(std::int16_t value)
{
    return Support::Variant(value);
}

} // namespace Orvex::SQLEngine::Test
