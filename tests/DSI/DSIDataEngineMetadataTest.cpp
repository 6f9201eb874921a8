// Catalog requests driven through the data engine over an in-memory data
// source: which rows and columns come back, and what the source is told.

#include "DSI/DSIDataEngine.h"
#include "DSI/DSIException.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/Metadata/DSIMetadataFilter.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/DSIOutputMetadataColumnFactory.h"
#include "Metadata/MetadataTestSupport.h"
#include "Support/Variant.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;
using Orvex::Support::orvex_wstring;
using Orvex::Support::SingletonWrapperT;
using Orvex::Support::SqlData;
using Orvex::Support::SqlDataFactory;
using Orvex::Support::Variant;

Variant Text(const char* value)
{
    return Variant(orvex_wstring(value));
}

// An argument that was not given. In the SQLTables cases it adds no restriction, unlike Text(""),
// which restricts the column to the empty name and is handed down as "1=" for the schema.
const Variant NUL;

Variant Number(std::int16_t value)
{
    return Variant(value);
}

// Builds a source row from pairs of column tag and cell. Tags that are left out read back as NULL
// in the result, which the special lists and REMARKS rely on.
Row R(std::initializer_list<std::pair<int, Cell>> cells)
{
    Row row;
    for (const auto& cell : cells)
    {
        row[DSIOutputMetadataColumnTag(cell.first)] = cell.second;
    }
    return row;
}

// The data source's rows per catalog function; REMARKS (tag 4) is NULL throughout.
const std::map<int, std::vector<Row>> SOURCE_ROWS = {
    { DSI_TABLES_METADATA,
        { R({ { 0, "warehouse" }, { 1, "sales" }, { 2, "orders" }, { 3, "TABLE" } }),
            R({ { 0, "warehouse" }, { 1, "sales" }, { 2, "order_items" }, { 3, "TABLE" } }),
            R({ { 0, "warehouse" }, { 1, "sales" }, { 2, "orders_v" }, { 3, "VIEW" } }),
            R({ { 0, "warehouse" }, { 1, "Sales" }, { 2, "ORDERS" }, { 3, "TABLE" } }),
            R({ { 0, "warehouse" }, { 1, "hr" }, { 2, "people" }, { 3, "SYSTEM TABLE" } }) } },
    // The special lists carry cells the result must not show.
    { DSI_CATALOGONLY_METADATA, { R({ { 0, "warehouse" }, { 1, "sales" } }), R({ { 0, "archive" }, { 3, "TABLE" } }) } },
    { DSI_SCHEMAONLY_METADATA, { R({ { 0, "warehouse" }, { 1, "sales" } }), R({ { 1, "hr" }, { 2, "people" } }) } },
    { DSI_TABLETYPEONLY_METADATA, { R({ { 2, "orders" }, { 3, "TABLE" } }), R({ { 3, "VIEW" } }) } },
    { DSI_CATALOGSCHEMAONLY_METADATA,
        { R({ { 0, "warehouse" }, { 1, "sales" }, { 2, "orders" } }), R({ { 0, "warehouse" }, { 1, "hr" } }),
            R({ { 0, "archive" }, { 1, "sales" } }) } },
    { DSI_STATISTICS_METADATA, { R({ { 1, "sales" }, { 2, "orders" } }), R({ { 1, "sales" }, { 2, "Orders" } }) } },
    // TYPE_NAME (16) and DATA_TYPE (15); DATETIME stands for an ODBC 2 answer.
    { DSI_TYPE_INFO_METADATA,
        { R({ { 16, "DATE" }, { 15, std::int16_t(91) } }), R({ { 16, "TIMESTAMP" }, { 15, std::int16_t(93) } }),
            R({ { 16, "VARCHAR" }, { 15, std::int16_t(12) } }), R({ { 16, "DATETIME" }, { 15, std::int16_t(11) } }) } },
};

// A data source engine over SOURCE_ROWS; a function it has no rows for gets no
// source. Records what each request handed it.
class CatalogEngine : public DSIDataEngine
{
public:
    using DSIDataEngine::DSIDataEngine;

    DSIMetadataSource* MakeNewMetadataTable(DSIMetadataTableID tableId,
        const DSIMetadataRestrictionMap& restrictions,
        const orvex_wstring& escape,
        const orvex_wstring& quote,
        bool metadataId) override
    {
        // Everything is recorded before the engine can throw or return null, so a test can inspect
        // the request whatever its outcome.
        ++m_tableRequests;
        m_restrictions = restrictions;
        m_escape = escape.GetAsUTF8();
        m_quote = quote.GetAsUTF8();
        m_metadataId = metadataId;
        // Thrown before any source exists, so only what the data engine built up to this point is
        // left to be released.
        if (m_sourceError)
        {
            throw DSIException(Orvex::Support::DiagState(101), orvex_wstring(L"FuncNotSupported"));
        }
        // Uses find, as a missing function is a valid case: the null returned for it must lead to
        // an empty result, not to an error. Otherwise the caller owns the new source.
        const auto rows = SOURCE_ROWS.find(tableId);
        return (SOURCE_ROWS.end() == rows) ? nullptr : new InMemorySource(restrictions, rows->second);
    }

    IQueryExecutor* Prepare(const orvex_wstring&) override { return nullptr; }

    // Stays 0 when a request is refused before the source is asked.
    int m_tableRequests = 0;
    DSIMetadataRestrictionMap m_restrictions;
    std::string m_escape;
    std::string m_quote;
    bool m_metadataId = false;
    bool m_sourceError = false;
};

// Shared set-up for catalog requests. A test sets the ODBC version and the filtering on m_objects
// where it needs them, then builds an engine on the statement and calls Request, which reads those
// settings.
class DataEngineMetadata : public testing::Test
{
protected:
    // The version is environment property 3. It has to be set before the request, since it decides
    // how the catalog argument and the datetime codes are read.
    void DeclareOdbcVersion(int version)
    {
        m_objects.m_environment.SetProperty(
            DSIEnvPropertyKey(3), Orvex::Support::AttributeData::MakeNewInt32AttributeData(version));
    }

    // Driver property 22 decides who filters. With 1 the data engine drops rows itself and keeps
    // patterns back from the source. With 0 the SQLTables arguments all go down and the source's
    // rows come back as they are.
    void SetFiltering(bool filtering)
    {
        m_objects.m_driver.Set(22, Orvex::Support::AttributeData::MakeNewUInt32AttributeData(filtering ? 1 : 0));
    }

    // Escape and quote are fixed to a backslash and a backtick, which RowsAndRestrictions expects
    // to find in the engine afterwards. The caller owns the result.
    std::unique_ptr<IResult> Request(CatalogEngine& engine, int id, const std::vector<Variant>& arguments,
        bool metadataId = false)
    {
        return std::unique_ptr<IResult>(engine.MakeNewMetadataResult(
            DSIMetadataTableID(id), arguments, orvex_wstring(L"\\"), orvex_wstring(L"`"), metadataId));
    }

    CatalogObjects m_objects;
};

// One cell as text: "NULL", the text of a character column, or a SMALLINT in decimal.
std::string CellText(IResult& result, std::uint16_t column)
{
    IColumn* definition = result.GetSelectColumns()->GetColumn(column);
    // The holder is made from the column's own metadata, so its type and encoding fit what
    // RetrieveData writes.
    std::unique_ptr<SqlData> data(
        SingletonWrapperT<SqlDataFactory>::s_instance->CreateNewSqlData(definition->GetMetadata()));
    result.RetrieveData(column, data.get(), 0, -1);
    if (data->IsNull())
    {
        return "NULL";
    }
    if (SQL_SMALLINT == definition->GetMetadata()->GetSqlType())
    {
        std::int16_t value = 0;
        // Copies the two bytes out, so the untyped buffer needs no particular alignment.
        std::memcpy(&value, data->GetBuffer(), sizeof(value));
        return std::to_string(value);
    }
    // The length goes along with the buffer, so the text need not end in a terminator.
    return orvex_wstring(static_cast<const unsigned char*>(data->GetBuffer()), static_cast<int>(data->GetLength()),
        definition->GetMetadata()->GetEncoding())
        .GetAsUTF8();
}

// Every remaining row, its shown columns joined by "|".
std::vector<std::string> ReadRows(IResult& result, const std::vector<std::uint16_t>& shown)
{
    std::vector<std::string> rows;
    // A new result stands before its first row, so the first Move reaches row one and no row is
    // skipped.
    while (result.Move(DIR_NEXT, 0))
    {
        std::string row;
        for (const std::uint16_t column : shown)
        {
            row += (row.empty() ? "" : "|") + CellText(result, column);
        }
        rows.push_back(row);
    }
    return rows;
}

// "tag=value" per entry, the null string as <null>.
std::vector<std::string> MapText(const DSIMetadataRestrictionMap& restrictions)
{
    std::vector<std::string> entries;
    // The lists are compared entry by entry, so a case must give its restrictions in the map's
    // order, by tag: 1, 2, 69, 70.
    for (const auto& entry : restrictions)
    {
        entries.push_back(std::to_string(entry.first) + "=" +
            (entry.second.IsNull() ? std::string("<null>") : entry.second.GetAsUTF8()));
    }
    return entries;
}

// A full SQLTables row of the source's catalog.
std::string T(const char* schema, const char* table, const char* type)
{
    // T("hr", "people", "SYSTEM TABLE") gives "warehouse|hr|people|SYSTEM TABLE|NULL", where the
    // last part is the REMARKS column.
    return std::string("warehouse|") + schema + "|" + table + "|" + type + "|NULL";
}

const std::vector<std::uint16_t> ALL_FIVE = { 0, 1, 2, 3, 4 };

// One catalog request with the settings it runs under and what must come of it. The cases fill the
// fields by position, so a new field belongs at the end with a default, as shown has.
struct RequestCase
{
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* name;
    int id;
    std::vector<Variant> arguments;
    // When true, arguments are identifiers and not patterns. "orders" goes down as "ORDERS" and
    // matches both "orders" and "ORDERS", while the % in "order%" is an ordinary character and
    // matches nothing.
    bool metadataId;
    // Under version 3 the catalog "ware%" is a pattern and finds "warehouse"; under 2 it is an
    // ordinary name and finds nothing. For type info, version 3 turns the old date code 9 into 91,
    // version 2 turns 93 into 11, and code 12 stays the same under version 2.
    int odbcVersion;
    // CatalogSchemaList_FiltersEvenWhenTheDriverDoesNot shows the exception: with filtering off,
    // "ware%" and "s%" go down to the source and the data engine still drops the rows that do not
    // match.
    bool filtering;
    // Expected rows in the order of the source, as the result is not sorted.
    std::vector<std::string> rows;
    std::vector<std::string> restrictions;  // what the source is told
    std::vector<std::uint16_t> shown = ALL_FIVE;
};

// With filtering on, a pattern without wildcards such as "sales" is handed down, while "order%"
// and the table type list are kept back and applied to the rows afterwards. Patterns respect case,
// so "order%" leaves "ORDERS" out, but the quoted type 'system table' finds "SYSTEM TABLE". An
// escaped wildcard is a literal character: "order\_items" finds that one table, yet it is still
// kept back. The special lists blank out cells the source filled in, so only their own columns
// show.
const std::vector<RequestCase> CASES = {
    // SQLTables
    { "Tables_NullArgumentsKeepEveryRow", 0, { NUL, NUL, NUL, NUL }, false, 3, true,
        { T("sales", "orders", "TABLE"), T("sales", "order_items", "TABLE"), T("sales", "orders_v", "VIEW"),
            T("Sales", "ORDERS", "TABLE"), T("hr", "people", "SYSTEM TABLE") },
        {} },
    { "Tables_PlainPatternIsExactAndHandedDown", 0, { NUL, Text("sales"), NUL, NUL }, false, 3, true,
        { T("sales", "orders", "TABLE"), T("sales", "order_items", "TABLE"), T("sales", "orders_v", "VIEW") },
        { "1=sales" } },
    { "Tables_WildcardIsCaseSensitiveAndKeptBack", 0, { NUL, NUL, Text("order%"), NUL }, false, 3, true,
        { T("sales", "orders", "TABLE"), T("sales", "order_items", "TABLE"), T("sales", "orders_v", "VIEW") }, {} },
    { "Tables_EscapedUnderscoreIsLiteral", 0, { NUL, NUL, Text("order\\_items"), NUL }, false, 3, true,
        { T("sales", "order_items", "TABLE") }, {} },
    { "Tables_TypeListIsKeptBack", 0, { NUL, NUL, NUL, Text("'VIEW', 'system table'") }, false, 3, true,
        { T("sales", "orders_v", "VIEW"), T("hr", "people", "SYSTEM TABLE") }, {} },
    { "Tables_MetadataIdIgnoresCase", 0, { NUL, Text("SALES"), Text("orders"), NUL }, true, 3, true,
        { T("sales", "orders", "TABLE"), T("Sales", "ORDERS", "TABLE") }, { "1=SALES", "2=ORDERS" } },
    { "Tables_MetadataIdTakesWildcardsLiterally", 0, { NUL, NUL, Text("order%"), NUL }, true, 3, true, {},
        { "2=ORDER%" } },
    { "Tables_Odbc2CatalogIsOrdinary", 0, { Text("ware%"), NUL, NUL, NUL }, false, 2, true, {}, { "0=ware%" } },
    { "Tables_Odbc2CatalogExact", 0, { Text("warehouse"), NUL, NUL, Text("VIEW") }, false, 2, true,
        { T("sales", "orders_v", "VIEW") }, { "0=warehouse" } },
    { "Tables_Odbc3CatalogIsPattern", 0, { Text("ware%"), Text("h_"), NUL, NUL }, false, 3, true,
        { T("hr", "people", "SYSTEM TABLE") }, {} },
    { "Tables_EmptySchemaMatchesNoNamedSchema", 0, { NUL, Text(""), NUL, NUL }, false, 3, true, {}, { "1=" } },
    { "Tables_EmptyOrdinaryCatalogMatchesNoCatalog", 0, { Text(""), NUL, NUL, NUL }, false, 2, true, {}, { "0=" } },
    { "Tables_WithoutFilteringTheSourceGetsEverything", 0, { NUL, Text("sa%"), Text("order%"), Text("'TABLE'") },
        false, 3, false,
        { T("sales", "orders", "TABLE"), T("sales", "order_items", "TABLE"), T("sales", "orders_v", "VIEW"),
            T("Sales", "ORDERS", "TABLE"), T("hr", "people", "SYSTEM TABLE") },
        { "1=sa%", "2=order%", "3='TABLE'" } },
    // The special SQLTables lists show only their own column.
    { "CatalogList_OtherColumnsNull", 1, { Text("%"), Text(""), Text("") }, false, 3, true,
        { "warehouse|NULL|NULL|NULL|NULL", "archive|NULL|NULL|NULL|NULL" }, {} },
    { "SchemaList_CurrentCatalogHandedDown", 2, { Text("warehouse"), Text("%"), Text("") }, false, 3, true,
        { "NULL|sales|NULL|NULL|NULL", "NULL|hr|NULL|NULL|NULL" }, { "0=warehouse" } },
    { "SchemaList_NoCurrentCatalog", 2, { NUL, Text("%"), Text("") }, false, 3, true,
        { "NULL|sales|NULL|NULL|NULL", "NULL|hr|NULL|NULL|NULL" }, { "0=<null>" } },
    { "TableTypeList", 3, { Text(""), Text(""), Text(""), Text("%") }, false, 2, true,
        { "NULL|NULL|NULL|TABLE|NULL", "NULL|NULL|NULL|VIEW|NULL" }, {} },
    { "CatalogSchemaList_Patterns", 14, { Text("ware%"), Text("s%") }, false, 3, true,
        { "warehouse|sales|NULL|NULL|NULL" }, {} },
    { "CatalogSchemaList_FiltersEvenWhenTheDriverDoesNot", 14, { Text("ware%"), Text("s%") }, false, 3, false,
        { "warehouse|sales|NULL|NULL|NULL" }, { "0=ware%", "1=s%" } },
    // SQLStatistics: unique and reserved reach the source as numbers.
    { "Statistics_ExtraArguments", 10, { NUL, Text("sales"), Text("orders"), Number(0), Number(1) }, false, 3, true,
        { "sales|orders" }, { "1=sales", "2=orders", "69=0", "70=1" }, { 1, 2 } },
    // SQLGetTypeInfo: datetime codes of the other ODBC version are mapped first.
    { "TypeInfo_Odbc3MapsOldDate", 13, { Number(9) }, false, 3, true, { "DATE|91" }, { "15=91" }, { 0, 1 } },
    { "TypeInfo_Odbc2MapsNewTimestamp", 13, { Number(93) }, false, 2, true, { "DATETIME|11" }, { "15=11" },
        { 0, 1 } },
    { "TypeInfo_Odbc2KeepsOtherTypes", 13, { Number(12) }, false, 2, true, { "VARCHAR|12" }, { "15=12" }, { 0, 1 } },
    { "TypeInfo_AllTypes", 13, { Number(0) }, false, 3, true, { "DATE|91", "TIMESTAMP|93", "VARCHAR|12", "DATETIME|11" },
        {}, { 0, 1 } },
};

// WithParamInterface adds the parameter to the existing fixture, so these cases and the single
// tests below share the same set-up.
class DataEngineRequests : public DataEngineMetadata, public testing::WithParamInterface<RequestCase>
{
};

TEST_P(DataEngineRequests, RowsAndRestrictions)
{
    const RequestCase& c = GetParam();
    // Version and filtering are set before the request, because the request is built according to
    // them.
    DeclareOdbcVersion(c.odbcVersion);
    SetFiltering(c.filtering);
    CatalogEngine engine(&m_objects.m_statement);
    std::unique_ptr<IResult> result = Request(engine, c.id, c.arguments, c.metadataId);

    EXPECT_EQ(c.rows, ReadRows(*result, c.shown));
    // The engine noted these during the request, so they are what the source was told, not what
    // the rows suggest.
    EXPECT_EQ(c.restrictions, MapText(engine.m_restrictions));
    EXPECT_EQ(c.metadataId, engine.m_metadataId);
    EXPECT_EQ("\\", engine.m_escape);
    EXPECT_EQ("`", engine.m_quote);
}

INSTANTIATE_TEST_SUITE_P(CatalogFunctions, DataEngineRequests, testing::ValuesIn(CASES),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST_F(DataEngineMetadata, ResultHasTheCatalogFunctionsColumns)
{
    CatalogEngine engine(&m_objects.m_statement);
    std::unique_ptr<IResult> result = Request(engine, DSI_TABLES_METADATA, { NUL, NUL, NUL, NUL });
    IColumns* columns = result->GetSelectColumns();
    std::vector<std::string> names;
    for (std::uint16_t i = 0; i < columns->GetColumnCount(); ++i)
    {
        orvex_wstring name;
        columns->GetColumn(i)->GetName(name);
        names.push_back(name.GetAsUTF8());
    }
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::string>{ "TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS" }), names);
    EXPECT_EQ(RESULT_RESULT_SET, result->GetResultType());
    EXPECT_FALSE(result->HasRowCount());
}

TEST_F(DataEngineMetadata, NoSourceGivesAnEmptyResultWithTheColumns)
{
    // The engine has no rows for SQLColumns, SQLPrimaryKeys or SQLProcedures.
    const struct
    {
        int id;
        std::uint16_t columns;
        bool filtering;
    } cases[] = { { DSI_COLUMNS_METADATA, 19, true }, { DSI_PRIMARY_KEYS_METADATA, 6, false },
        { DSI_PROCEDURES_METADATA, 8, true } };
    for (const auto& c : cases)
    {
        // Adds the function's id to any failure message, since all three cases run through the
        // same checks.
        SCOPED_TRACE(c.id);
        SetFiltering(c.filtering);
        CatalogEngine engine(&m_objects.m_statement);
        std::unique_ptr<IResult> result =
            Request(engine, c.id, { NUL, Text("sales"), Text("orders"), Text("%") }, true);
        // An ASSERT, because the lines after it dereference the result.
        ASSERT_NE(nullptr, result);
        // The source was asked once and answered with null, which must not count as a failure.
        EXPECT_EQ(1, engine.m_tableRequests);
        EXPECT_EQ(c.columns, result->GetSelectColumns()->GetColumnCount());
        EXPECT_FALSE(result->Move(DIR_NEXT, 0));
    }
}

TEST_F(DataEngineMetadata, UnknownTableIdFailsBeforeTheSourceIsAsked)
{
    CatalogEngine engine(&m_objects.m_statement);
    // 15 is one above 14, the highest id used in the cases.
    const DSIException e = CatchError<DSIException>([&] { Request(engine, 15, { Text("a"), Text("b") }); });
    EXPECT_EQ("InvalidMetadataTableID", KeyOf(e));
    EXPECT_EQ(std::vector<std::string>{ "15" }, ParamsOf(e));
    EXPECT_EQ(Orvex::Support::DiagState(63), e.GetStateKey());
    EXPECT_EQ(2, e.GetComponentId());
    // The id is checked first, so the data source never sees a request for an unknown function.
    EXPECT_EQ(0, engine.m_tableRequests);
}

TEST_F(DataEngineMetadata, SourceErrorPassesUnchanged)
{
    CatalogEngine engine(&m_objects.m_statement);
    // Must be set before the request, as the engine looks at it while the request is being made.
    // The error has to arrive with its own key and state, not wrapped in another.
    engine.m_sourceError = true;
    // The filters already built are released (the sanitizer build checks it).
    const DSIException e =
        CatchError<DSIException>([&] { Request(engine, DSI_COLUMNS_METADATA, { NUL, Text("s"), Text("t"), Text("c") }); });
    EXPECT_EQ("FuncNotSupported", KeyOf(e));
    EXPECT_EQ(Orvex::Support::DiagState(101), e.GetStateKey());
}

// A source that reports its deletion.
class TrackedSource : public InMemorySource
{
public:
    explicit TrackedSource(bool& deleted) : InMemorySource(DSIMetadataRestrictionMap(), {}), m_deleted(deleted) {}
    ~TrackedSource() override { m_deleted = true; }

private:
    // Refers to a flag of the test, which must outlive the source. The tests therefore declare the
    // flag before the result that holds the source.
    bool& m_deleted;
};

TEST_F(DataEngineMetadata, ResultImplementationTakesOverEverything)
{
    CatalogEngine engine(&m_objects.m_statement);
    std::vector<DSIOutputMetadataColumn*> columns;
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(
        &m_objects.m_statement, DSI_STATISTICS_METADATA, columns);
    std::vector<DSIMetadataFilter*> filters;
    bool deleted = false;
    // The lists go in by reference and the source as a plain pointer, and the result becomes the
    // owner of it all.
    std::unique_ptr<IResult> result(engine.GetMetadataResultImplementation(
        DSI_STATISTICS_METADATA, DSIMetadataRestrictionMap(), new TrackedSource(deleted), columns, filters));
    // The emptied list marks the hand-over: the caller has no columns left to delete, while the
    // result still shows all 13.
    EXPECT_TRUE(columns.empty());
    EXPECT_EQ(13, result->GetSelectColumns()->GetColumnCount());
    // Destroying the result must delete the source with it, which the flag then shows.
    result.reset();
    EXPECT_TRUE(deleted);
}

TEST_F(DataEngineMetadata, ResultImplementationRejectsUnknownIdAndDeletesTheSource)
{
    CatalogEngine engine(&m_objects.m_statement);
    std::vector<DSIOutputMetadataColumn*> columns;
    std::vector<DSIMetadataFilter*> filters;
    bool deleted = false;
    // The source is handed over with the call itself, so it must be deleted even though the call
    // throws and no result exists to own it.
    const DSIException e = CatchError<DSIException>([&] {
        engine.GetMetadataResultImplementation(
            DSIMetadataTableID(15), DSIMetadataRestrictionMap(), new TrackedSource(deleted), columns, filters);
    });
    EXPECT_EQ("InvalidMetadataTableID", KeyOf(e));
    EXPECT_EQ(std::vector<std::string>{ "15" }, ParamsOf(e));
    EXPECT_TRUE(deleted);
}

// A data source that refuses a request only once it sees the built columns.
class RefusingEngine : public CatalogEngine
{
public:
    using CatalogEngine::CatalogEngine;

    IResult* GetMetadataResultImplementation(DSIMetadataTableID,
        const DSIMetadataRestrictionMap&,
        DSIMetadataSource* source,
        std::vector<DSIOutputMetadataColumn*>& columns,
        std::vector<DSIMetadataFilter*>& filters) override
    {
        // The counts are taken before the throw, as the lists are the caller's to release
        // afterwards.
        m_columnsSeen = columns.size();
        m_filtersSeen = filters.size();
        // The source was handed over and is deleted here, but columns and filters stay in their
        // lists, so the calling code has to free them when the exception passes through.
        delete source;
        throw DSIException(orvex_wstring(L"FuncNotSupported"));
    }

    std::size_t m_columnsSeen = 0;
    std::size_t m_filtersSeen = 0;
};

TEST_F(DataEngineMetadata, FailedResultReleasesColumnsAndFilters)
{
    RefusingEngine engine(&m_objects.m_statement);
    const DSIException e = CatchError<DSIException>(
        [&] { Request(engine, DSI_TABLES_METADATA, { Text("c"), Text("s"), Text("t"), Text("TABLE") }); });
    EXPECT_EQ("FuncNotSupported", KeyOf(e));
    // SQLTables has five result columns, and each of the four arguments given gets a filter. The
    // counts prove that there really was something to release when the request failed.
    EXPECT_EQ(5u, engine.m_columnsSeen);
    EXPECT_EQ(4u, engine.m_filtersSeen);
}

} // namespace
