// The engine's catalog dispatch and its sources for SQLTables and SQLColumns, over a metadata
// helper and OpenTable held in memory, through the data engine's MakeNewMetadataResult.

#include "CatalogTestEngine.h"

#include <gtest/gtest.h>

#include "Support/EncodingInfo.h"

#include <algorithm>

namespace {

using namespace Orvex;
using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Support::Variant;

// An argument that was not given. It restricts nothing, whereas Text("") is a value of its own, as
// the requests for catalog and schema lists show.
const Variant NUL;

// For tests that leave the order of rows open. The order is by character code, so upper case comes
// before "_" and "_" before lower case: "myXschema" sorts ahead of "my_schema", and the expected
// lists are written that way.
std::vector<std::string> Sorted(std::vector<std::string> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Starts each test with filtering on and with a catalog term (11) and a procedure term (96) on the
// connection. UnsupportedRequest empties such terms again to show that requests depend on them, so
// a test that needs another setting changes it before calling Request.
class CatalogDispatch : public testing::Test
{
protected:
    CatalogDispatch()
    {
        m_objects.SetFiltering(true);
        m_objects.m_connection.SetText(11, "catalog");
        m_objects.m_connection.SetUInt32(12, 1);
        m_objects.m_connection.SetUInt32(100, 1);
        m_objects.m_connection.SetText(96, "procedure");
        m_objects.m_connection.SetText(97, "Y");
    }

    CatalogTestObjects m_objects;
    // Must stay below m_objects, which it refers into.
    CatalogTestEngine& m_engine = m_objects.m_engine;
};

// --- SQLTables: restrictions against filters ---------------------------------------------------

const std::vector<Name> MIXED_CASE = {
    {"impala", "my_schema", "orders"},
    {"impala", "my_schema", "ORDERS"},
    {"impala", "MY_SCHEMA", "orders"},
    {"impala", "myXschema", "orders"},
    {"impala", "other", "customers"},
};

// One SQLTables request over MIXED_CASE, with the filtering switch it runs under.
struct TablesCase
{
    const char* name;
    bool filtering;
    std::vector<Variant> arguments;
    std::vector<std::string> rows; // schema|table, in any order
};

// With filtering on, a schema argument is a pattern that respects case: in "my_schema" the "_"
// stands for any one character, so "myXschema" matches and "MY_SCHEMA" does not. With filtering
// off, the same argument is compared as plain text without regard to case, and the outcome is
// reversed. The table type likewise takes effect only when filtering is on: 'VIEW' then removes
// the table "customers", and is ignored otherwise.
const std::vector<TablesCase> TABLES_CASES = {
    {"PatternSchemaFilteredRespectsCase", true, {NUL, Text("my_schema"), NUL, NUL},
        {"myXschema|orders", "my_schema|ORDERS", "my_schema|orders"}},
    {"PatternSchemaUnfilteredIsARestriction", false, {NUL, Text("my_schema"), NUL, NUL},
        {"MY_SCHEMA|orders", "my_schema|ORDERS", "my_schema|orders"}},
    {"PlainTableFilteredIsRestrictionAndFilter", true, {NUL, NUL, Text("orders"), NUL},
        {"MY_SCHEMA|orders", "myXschema|orders", "my_schema|orders"}},
    {"PlainTableUnfilteredIgnoresCase", false, {NUL, NUL, Text("orders"), NUL},
        {"MY_SCHEMA|orders", "myXschema|orders", "my_schema|ORDERS", "my_schema|orders"}},
    {"CatalogRestrictionUnfilteredIgnoresCase", false, {Text("IMPALA"), Text("other"), NUL, NUL}, {"other|customers"}},
    {"CatalogFilteredRespectsCase", true, {Text("IMPALA"), Text("other"), NUL, NUL}, {}},
    {"UnknownCatalogMatchesNothing", true, {Text("hive"), NUL, NUL, NUL}, {}},
    {"ViewsOnlyFilteredFindsNoTable", true, {NUL, Text("other"), NUL, Text("'VIEW'")}, {}},
    {"TableTypeFilteredKeepsTables", true, {NUL, Text("other"), NUL, Text("'TABLE','VIEW'")}, {"other|customers"}},
    {"ViewsOnlyUnfilteredIsIgnored", false, {NUL, Text("other"), NUL, Text("'VIEW'")}, {"other|customers"}},
};

// WithParamInterface adds GetParam to the existing fixture, so the cases run with the same
// connection settings as the plain tests.
class TablesRequest : public CatalogDispatch, public testing::WithParamInterface<TablesCase>
{
};

TEST_P(TablesRequest, Rows)
{
    const TablesCase& c = GetParam();
    // Replaces the fixture's setting, and has to do so before the request is made.
    m_objects.SetFiltering(c.filtering);
    m_engine.m_tables = MIXED_CASE;
    auto result = m_objects.Request(0, c.arguments);
    EXPECT_EQ(c.rows, Sorted(ReadRows(*result, {1, 2})));
}

// The third argument makes the case's name part of the test's name; GoogleTest wants these names
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(CatalogDispatch, TablesRequest, testing::ValuesIn(TABLES_CASES),
    [](const testing::TestParamInfo<TablesCase>& info) { return std::string(info.param.name); });

TEST_F(CatalogDispatch, TablesRowsAreWholeAndSorted)
{
    // The helper yields these names out of order and the rows are compared without Sorted, so the
    // order seen is the engine's own. All rows share the type TABLE, which leaves catalog, schema
    // and name to decide.
    m_engine.m_tables = {{"impala", "b", "t2"}, {"impala", "b", "t1"}, {"impala", "a", "t9"}};
    auto result = m_objects.Request(0, {NUL, NUL, NUL, NUL});
    EXPECT_EQ((std::vector<std::string>{
                  "impala|a|t9|TABLE|NULL", "impala|b|t1|TABLE|NULL", "impala|b|t2|TABLE|NULL"}),
        ReadRows(*result, {0, 1, 2, 3, 4}));
}

TEST_F(CatalogDispatch, HelperErrorFailsTheRequest)
{
    m_engine.m_tables = {{"impala", "a", "t1"}, {"impala", "a", "t2"}};
    // The first table is delivered and the second call throws. The request as a whole fails; the
    // one table already found is not returned as a short list.
    m_engine.m_failAfter = 1;
    EXPECT_EQ("CatalogWalkFailed", EngineError([&] { m_objects.Request(0, {NUL, NUL, NUL, NUL}); }));
}

// --- Catalog and schema lists ------------------------------------------------------------------

TEST_F(CatalogDispatch, CatalogListIsDistinctAndCaseSensitive)
{
    // Three of the four tables lie in "A", under two schemas, yet "A" must appear once. "a" stays
    // a catalog of its own.
    m_engine.m_tables = {{"A", "s", "t1"}, {"a", "s", "t2"}, {"A", "s", "t3"}, {"A", "r", "t4"}};
    // "%" as the catalog with empty schema and table is how ODBC's SQLTables asks for the list of
    // catalogs; "%" as the schema, in the next test, asks for the schemas.
    auto result = m_objects.Request(1, {Text("%"), Text(""), Text("")});
    EXPECT_EQ((std::vector<std::string>{"A|NULL|NULL", "a|NULL|NULL"}), Sorted(ReadRows(*result, {0, 1, 2})));
}

TEST_F(CatalogDispatch, SchemaListIsDistinctWithinTheCatalog)
{
    m_engine.m_tables = {
        {"impala", "sales", "t1"}, {"impala", "sales", "t2"}, {"impala", "hr", "t3"}, {"hive", "logs", "t4"},
        {nullptr, "nocatalog", "t5"}};
    // "IMPALA" finds "impala" although filtering is on, so the catalog acts here as a restriction
    // without regard to case. "sales" occurs in two tables and is listed once, and the catalog
    // column stays NULL even though the request names a catalog.
    EXPECT_EQ((std::vector<std::string>{"NULL|hr", "NULL|sales"}),
        ReadRows(*m_objects.Request(2, {Text("IMPALA"), Text("%"), Text("")}), {0, 1}));
    // An unknown catalog gives an empty list, not an error.
    EXPECT_TRUE(ReadRows(*m_objects.Request(2, {Text("none"), Text("%"), Text("")}), {1}).empty());
    // Without a catalog argument the schemas of every catalog are listed, including "nocatalog",
    // whose table has a null catalog and was left out above.
    EXPECT_EQ((std::vector<std::string>{"hr", "logs", "nocatalog", "sales"}),
        ReadRows(*m_objects.Request(2, {NUL, Text("%"), Text("")}), {1}));
}

// --- The dispatch by id ------------------------------------------------------------------------

struct EmptyCase
{
    const char* name;
    int id;
    std::vector<Variant> arguments;
    // The number of columns the result must describe even though it has no rows.
    std::uint16_t columns;
};

// Requests for which the engine under test supplies no data. TypeInfo belongs here because m_types
// is empty and m_typeInfoSource is not set, so MakeNewMetadataTable returns null.
const std::vector<EmptyCase> EMPTY_CASES = {
    {"TablePrivileges", 4, {NUL, Text("%"), Text("%")}, 7},
    {"ColumnPrivileges", 6, {NUL, Text("s"), Text("t"), Text("%")}, 8},
    {"ForeignKeys", 7, {NUL, Text("s"), Text("t"), NUL, NUL, NUL}, 14},
    {"SpecialColumns", 9, {Number(1), NUL, Text("s"), Text("t"), Number(0), Number(1)}, 8},
    {"TypeInfo", 13, {Number(0)}, 20},
};

class EmptyRequest : public CatalogDispatch, public testing::WithParamInterface<EmptyCase>
{
};

TEST_P(EmptyRequest, HasItsColumnsAndNoRows)
{
    const EmptyCase& c = GetParam();
    // A table does exist and can be opened, so the empty result is not merely the outcome of an
    // empty catalog.
    m_engine.m_tables = {{"impala", "s", "t"}};
    m_engine.AddTable("impala", "s", "t", {{"c", 4}});
    auto result = m_objects.Request(c.id, c.arguments);
    EXPECT_EQ(c.columns, result->GetSelectColumns()->GetColumnCount());
    EXPECT_FALSE(result->Move(DSI::DIR_NEXT, 0));
}

INSTANTIATE_TEST_SUITE_P(CatalogDispatch, EmptyRequest, testing::ValuesIn(EMPTY_CASES),
    [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

TEST_F(CatalogDispatch, TableTypesComeFromTheFixedList)
{
    // No tables are set up, so the three types cannot have been gathered from the catalog. They
    // are also expected in sorted order.
    auto result = m_objects.Request(3, {Text(""), Text(""), Text(""), Text("%")});
    EXPECT_EQ((std::vector<std::string>{"SYSTEM TABLE", "TABLE", "VIEW"}), ReadRows(*result, {3}));
}

// A request that must be refused, together with the one condition that makes the engine refuse it.
struct UnsupportedCase
{
    const char* name;
    int id;
    std::vector<Variant> arguments;
    int property; // the connection property emptied, or 0 for an engine without helper
};

// Each refusal is tied to its own cause: lists of catalogs, schemas and procedures need the
// matching term on the connection, while requests that walk the catalog need the helper.
const std::vector<UnsupportedCase> UNSUPPORTED_CASES = {
    {"CatalogsWithoutCatalogTerm", 1, {Text("%"), Text(""), Text("")}, 11},
    {"SchemasWithoutSchemaTerm", 2, {NUL, Text("%"), Text("")}, 99},
    {"ProceduresWithoutProcedureTerm", 11, {NUL, Text("%"), Text("%")}, 96},
    {"ProcedureColumnsWithoutProcedureTerm", 12, {NUL, Text("%"), Text("%"), Text("%")}, 96},
    {"TablesWithoutHelper", 0, {NUL, NUL, NUL, NUL}, 0},
    {"ColumnsWithoutHelper", 5, {NUL, NUL, NUL, NUL}, 0},
    {"CatalogsWithoutHelper", 1, {Text("%"), Text(""), Text("")}, 0},
};

class UnsupportedRequest : public CatalogDispatch, public testing::WithParamInterface<UnsupportedCase>
{
};

TEST_P(UnsupportedRequest, FailsWithHYC00)
{
    const UnsupportedCase& c = GetParam();
    m_engine.m_tables = {{"impala", "s", "t"}};
    // Zero is not used as a property number here; it selects the engine without a helper and
    // leaves all connection terms in place.
    if (0 == c.property)
    {
        m_engine.m_hasHelper = false;
    }
    else
    {
        m_objects.m_connection.SetText(c.property, "");
    }
    // Written out instead of using EngineError, because the state key is checked along with the
    // message key.
    try
    {
        m_objects.Request(c.id, c.arguments);
        FAIL() << "nothing thrown";
    }
    catch (const Support::ErrorException& e)
    {
        EXPECT_EQ("FuncNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(101, static_cast<int>(e.GetStateKey()));
    }
}

INSTANTIATE_TEST_SUITE_P(CatalogDispatch, UnsupportedRequest, testing::ValuesIn(UNSUPPORTED_CASES),
    [](const testing::TestParamInfo<UnsupportedCase>& info) { return std::string(info.param.name); });

TEST_F(CatalogDispatch, CatalogSchemaListHasNoDefaultSource)
{
    // Two ways to the same error: id 14 goes through a whole request, id 15 straight to the
    // default implementation.
    EXPECT_EQ("InvalidMetadataTableID", EngineError([&] { m_objects.Request(14, {Text("%"), Text("%")}); }));
    DSI::DSIMetadataRestrictionMap none;
    // The call returns a bare pointer, so the delete would free a source if one were returned in
    // spite of the expectation.
    EXPECT_EQ("InvalidMetadataTableID",
        EngineError([&] { delete m_engine.CreateDefaultMetadataImplementation(DSI::DSIMetadataTableID(15), none); }));
}

// The restrictions matter for foreign keys, where they decide which table's columns lead the
// order.
struct SortKeyCase
{
    const char* name;
    int id;
    DSI::DSIMetadataRestrictionMap restrictions;
    std::vector<std::uint16_t> columns;
};

// The columns are listed from the most to the least significant key. Tables sort by type (3)
// before catalog, schema and name. For procedure columns, column 19 tells result set columns from
// parameters and so puts the parameters first. Foreign keys sort by the other side's table: given
// the primary key table the keys are 4, 5, 6, and given only the foreign key table they are 0, 1,
// 2. With both given the primary key table decides, and a null table name counts as none, which
// leaves no keys.
const std::vector<SortKeyCase> SORT_KEY_CASES = {
    {"Tables", 0, {}, {3, 0, 1, 2}},
    {"Columns", 5, {}, {0, 1, 2, 16}},
    {"Statistics", 10, {}, {0, 1, 2, 3, 6, 4, 5, 7}},
    {"ProcedureColumns", 12, {}, {0, 1, 2, 19, 17}},
    {"TypeInfo", 13, {}, {1, 0}},
    {"ForeignKeysOfAPrimaryKeyTable", 7, {{DSI::DSI_PKTABLE_NAME_TAG, Support::orvex_wstring("p")}}, {4, 5, 6, 8}},
    {"ForeignKeysOfAForeignKeyTable", 7, {{DSI::DSI_FKTABLE_NAME_TAG, Support::orvex_wstring("f")}}, {0, 1, 2, 8}},
    {"ForeignKeysWithBothTables", 7,
        {{DSI::DSI_PKTABLE_NAME_TAG, Support::orvex_wstring("p")}, {DSI::DSI_FKTABLE_NAME_TAG, Support::orvex_wstring("f")}},
        {4, 5, 6, 8}},
    {"ForeignKeysWithANullTable", 7, {{DSI::DSI_PKTABLE_NAME_TAG, Support::orvex_wstring()}}, {}},
};

class SortKeys : public CatalogDispatch, public testing::WithParamInterface<SortKeyCase>
{
};

TEST_P(SortKeys, Ascending)
{
    const SortKeyCase& c = GetParam();
    std::vector<SESortSpec> keys;
    // Asks for the sort keys directly, without a request, so no tables or sources are involved.
    m_engine.BuildMetadataSortSpecs(DSI::DSIMetadataTableID(c.id), c.restrictions, keys);
    std::vector<std::uint16_t> columns;
    for (const SESortSpec& key : keys)
    {
        EXPECT_TRUE(key.m_isAscending);
        columns.push_back(key.m_column);
    }
    EXPECT_EQ(c.columns, columns);
}

INSTANTIATE_TEST_SUITE_P(CatalogDispatch, SortKeys, testing::ValuesIn(SORT_KEY_CASES),
    [](const testing::TestParamInfo<SortKeyCase>& info) { return std::string(info.param.name); });

// An unknown id is an error, unlike foreign keys without a usable table name, which give an empty
// list of keys.
TEST_F(CatalogDispatch, UnknownIdHasNoSortKeys)
{
    std::vector<SESortSpec> keys;
    EXPECT_EQ("InvalidMetadataTableID",
        EngineError([&] { m_engine.BuildMetadataSortSpecs(DSI::DSIMetadataTableID(15), {}, keys); }));
}

TEST_F(CatalogDispatch, SourceOfTheDerivedEngineIsSortedToo)
{
    // The rows leave MakeNewMetadataTable in this order and are sorted afterwards by DATA_TYPE,
    // then by name: -5, 4, 4, 12. "INT" and "INTEGER" share code 4, so the name decides between
    // them.
    m_engine.m_types = {{"VARCHAR", 12, 0}, {"INT", 4, 0}, {"BIGINT", -5, 0}, {"INTEGER", 4, 0}};
    auto result = m_objects.Request(13, {Number(0)});
    EXPECT_EQ((std::vector<std::string>{"BIGINT|-5", "INT|4", "INTEGER|4", "VARCHAR|12"}), ReadRows(*result, {0, 1}));
}

// --- SQLProcedures ----------------------------------------------------------------------------

TEST_F(CatalogDispatch, ProceduresTypesAndOrder)
{
    // "add" exists in two schemas, and the schema argument must keep the one in "t" out. "unknown"
    // has no definition, so OpenProcedure does not find it, yet it is still listed.
    m_engine.m_procedures = {{"k", "s", "sum_up"}, {"k", "s", "add"}, {"k", "t", "add"}, {"k", "s", "unknown"}};
    m_engine.m_procedureDefs["sum_up"] = {{0, DSI::DSI_PARAM_RETURN_VALUE}, {1}};
    m_engine.m_procedureDefs["add"] = {{1}, {2}};
    EXPECT_EQ((std::vector<std::string>{"k|s|add|-1|-1|-1|NULL", "k|s|sum_up|-1|-1|-1|NULL", "k|s|unknown|-1|-1|-1|NULL"}),
        ReadRows(*m_objects.Request(11, {NUL, Text("s"), NUL}), {0, 1, 2, 3, 4, 5, 6}));
    // Column 7 is the kind of procedure, taken from its parameters: "sum_up" has a return value
    // and is a function (2), "add" has none and is a procedure (1), and "unknown" could not be
    // opened and gets 0.
    EXPECT_EQ((std::vector<std::string>{"add|1", "sum_up|2", "unknown|0"}),
        ReadRows(*m_objects.Request(11, {NUL, Text("s"), Text("%")}), {2, 7}));
}

// A failure to open a procedure ends this request, whereas the request for procedure columns
// leaves such a procedure out and goes on.
TEST_F(CatalogDispatch, ProcedureReadFailurePropagates)
{
    m_engine.m_procedures = {{"k", "s", "broken"}};
    EXPECT_EQ("ProcedureReadFailed", EngineError([&] { m_objects.Request(11, {NUL, NUL, NUL}); }));
}

// --- SQLProcedureColumns ----------------------------------------------------------------------

// PROCEDURE_NAME|COLUMN_NAME|COLUMN_TYPE|DATA_TYPE|TYPE_NAME|NULLABLE|ORDINAL_POSITION|IS_NULLABLE|
// IS RESULT SET COLUMN
const std::vector<std::uint16_t> PROCEDURE_COLUMN_ROW = {2, 3, 4, 5, 6, 11, 17, 18, 19};

// A function: its return value, its parameters, then the columns of its result set.
TEST_F(CatalogDispatch, ProcedureColumnsOfAFunction)
{
    // Only code 4 has a name here. The VARCHAR and DOUBLE columns therefore fall back to the
    // default names SQL_VARCHAR and SQL_DOUBLE.
    m_engine.m_types = {{"INT", 4, 0}};
    m_engine.m_procedures = {{"k", "s", "sum_up"}};
    m_engine.m_procedureDefs["sum_up"] = {{0, DSI::DSI_PARAM_RETURN_VALUE}, {1}, {2, DSI::DSI_PARAM_OUTPUT}};
    m_engine.m_procedureResults["sum_up"] = {{{"a", 4}, {"b", 12, 20, DSI::DSI_NO_NULLS}, {"c", 8}}};
    // The return value has COLUMN_TYPE 5 and position 0, and the parameters follow with types 1
    // and 4 at positions 1 and 2. Result columns have type 3, and their positions start again at
    // 1; the last field, 1 instead of 0, sets them apart.
    EXPECT_EQ((std::vector<std::string>{"sum_up|NULL|5|4|INT|0|0|NO|0", "sum_up|NULL|1|4|INT|1|1|YES|0",
                  "sum_up|NULL|4|4|INT|1|2|YES|0", "sum_up|a|3|4|INT|1|1|YES|1", "sum_up|b|3|12|SQL_VARCHAR|0|2|NO|1",
                  "sum_up|c|3|8|SQL_DOUBLE|1|3|YES|1"}),
        ReadRows(*m_objects.Request(12, {NUL, NUL, NUL, NUL}), PROCEDURE_COLUMN_ROW));
}

// Without a return value the parameters count from their number plus one; results without a
// column list and procedures without parameters add no rows of their own.
TEST_F(CatalogDispatch, ProcedureColumnsOfProceduresWithoutReturnValue)
{
    m_engine.m_procedures = {{"k", "s", "p"}, {"k", "s", "q"}, {"k", "s", "r"}};
    // The parameters numbered 0 and 1 are reported at positions 1 and 2. In the function above,
    // parameter 1 keeps position 1 because the return value takes 0.
    m_engine.m_procedureDefs["p"] = {{0}, {1}};
    m_engine.m_procedureDefs["q"] = {};
    m_engine.m_procedureDefs["r"] = {};
    // The first of the three results has no columns and adds nothing. "x" and "y" each stand at
    // position 1 of their own result, so they tie on all sort keys and are expected in the order
    // of their results.
    m_engine.m_procedureResults["r"] = {{}, {{"x", 4}}, {{"y", 4}}};
    EXPECT_EQ((std::vector<std::string>{"p|NULL|1|4|SQL_INTEGER|1|1|YES|0", "p|NULL|1|4|SQL_INTEGER|1|2|YES|0",
                  "r|x|3|4|SQL_INTEGER|1|1|YES|1", "r|y|3|4|SQL_INTEGER|1|1|YES|1"}),
        ReadRows(*m_objects.Request(12, {NUL, NUL, NUL, NUL}), PROCEDURE_COLUMN_ROW));
}

// A procedure the engine does not open, or fails to open, is left out; the walk goes on with
// the procedures after it.
TEST_F(CatalogDispatch, ProcedureColumnsSkipProceduresThatDoNotOpen)
{
    // "missing" has no definition and comes back as an empty pointer, while "broken" throws. Both
    // stand before "last", so its rows show that the walk went on.
    m_engine.m_procedures = {{"k", "s", "first"}, {"k", "s", "missing"}, {"k", "s", "broken"}, {"k", "s", "last"}};
    m_engine.m_procedureDefs["first"] = {{0}};
    m_engine.m_procedureDefs["last"] = {{0}, {1}};
    EXPECT_EQ((std::vector<std::string>{"first|1", "last|1", "last|2"}),
        ReadRows(*m_objects.Request(12, {NUL, NUL, NUL, NUL}), {2, 17}));
    // One attempt for each name, including the two that failed.
    EXPECT_EQ(4, m_engine.m_openProcedureCalls);
}

TEST_F(CatalogDispatch, ProcedureColumnsRestrictionsAndColumnPattern)
{
    // The definitions are kept by name alone, so "p" in schema "t" would give the same columns as
    // "p" in "s". The schema is therefore read back with each row.
    m_engine.m_procedures = {{"k", "s", "p"}, {"k", "t", "p"}, {"k", "s", "other"}};
    m_engine.m_procedureDefs["p"] = {};
    m_engine.m_procedureDefs["other"] = {};
    m_engine.m_procedureResults["p"] = {{{"id", 4}, {"name", 12, 10}, {"idx", 4}}};
    m_engine.m_procedureResults["other"] = {{{"id", 4}}};
    // "id%" keeps "id" and "idx" and drops "name".
    EXPECT_EQ((std::vector<std::string>{"s|p|id", "s|p|idx"}),
        ReadRows(*m_objects.Request(12, {NUL, Text("s"), Text("p"), Text("id%")}), {1, 2, 3}));
    // Only procedures that pass the name's restriction and filter are opened.
    EXPECT_EQ(1, m_engine.m_openProcedureCalls);
}

struct ProcedureColumnCase
{
    const char* name;
    FakeColumn column;
    // COLUMN_SIZE|BUFFER_LENGTH|DECIMAL_DIGITS|NUM_PREC_RADIX|SQL_DATA_TYPE|SQL_DATETIME_SUB|
    // CHAR_OCTET_LENGTH
    std::string row;
};

// Must be defined before PROCEDURE_COLUMN_CASES, which uses it while being initialized; within one
// source file such objects are initialized in the order of their definition. Its value depends on
// the platform: ten wide characters take 20 octets with 2-byte units and 40 with 4-byte units.
const unsigned WIDE_UNIT =
    Support::EncodingInfo::GetNumBytesInCodeUnit(Support::orvex_wstring::PLATFORM_WCHAR_ENCODING);

// In every case here BUFFER_LENGTH repeats COLUMN_SIZE. SQLColumns reports transfer sizes instead:
// an INTEGER is 10|10 here and 10|4 in COLUMN_CASES, a timestamp 26|26 here and 26|16 there.
const std::vector<ProcedureColumnCase> PROCEDURE_COLUMN_CASES = {
    {"Integer", {"c", 4}, "10|10|NULL|NULL|4|NULL|NULL"},
    {"Double", {"c", 8}, "15|15|NULL|2|8|NULL|NULL"},
    {"Decimal", {"c", 3}, "38|38|0|10|3|NULL|NULL"},
    {"Timestamp", {"c", 93}, "26|26|6|NULL|9|3|NULL"},
    {"WideVarchar", {"c", -9, 10}, "10|10|NULL|NULL|-9|NULL|" + std::to_string(10 * WIDE_UNIT)},
    {"Varchar", {"c", 12, 20}, "20|20|NULL|NULL|12|NULL|20"},
    {"Varbinary", {"c", -3, 16}, "16|16|NULL|NULL|-3|NULL|16"},
};

class ProcedureResultColumnRow : public CatalogDispatch, public testing::WithParamInterface<ProcedureColumnCase>
{
};

TEST_P(ProcedureResultColumnRow, PerTypeClass)
{
    const ProcedureColumnCase& c = GetParam();
    m_engine.m_procedures = {{"k", "s", "p"}};
    // The empty entry is required: without it the procedure is not found and its result columns
    // never appear.
    m_engine.m_procedureDefs["p"] = {};
    m_engine.m_procedureResults["p"] = {{c.column}};
    auto result = m_objects.Request(12, {NUL, NUL, NUL, NUL});
    EXPECT_EQ(std::vector<std::string>{c.row}, ReadRows(*result, {7, 8, 9, 10, 14, 15, 16}));
}

INSTANTIATE_TEST_SUITE_P(CatalogDispatch, ProcedureResultColumnRow, testing::ValuesIn(PROCEDURE_COLUMN_CASES),
    [](const testing::TestParamInfo<ProcedureColumnCase>& info) { return std::string(info.param.name); });

// Sizes and lengths are the parameter's own; DECIMAL_DIGITS of a timestamp are its digits of
// fractional seconds, for parameters and result columns alike.
TEST_F(CatalogDispatch, ProcedureColumnsOfParametersPerTypeClass)
{
    m_engine.m_procedures = {{"k", "s", "p"}};
    // The expected values differ from those of result columns of the same type: a DOUBLE parameter
    // has size 53 where the column has 15, and a timestamp parameter has size 6 where the column
    // has 26.
    m_engine.m_procedureDefs["p"] = {{0, DSI::DSI_PARAM_INPUT, false, SQL_INTEGER},
        {1, DSI::DSI_PARAM_INPUT, false, SQL_DECIMAL}, {2, DSI::DSI_PARAM_INPUT, false, SQL_DOUBLE},
        {3, DSI::DSI_PARAM_INPUT, false, SQL_TYPE_TIMESTAMP}, {4, DSI::DSI_PARAM_INPUT, false, SQL_VARCHAR}};
    // DATA_TYPE|COLUMN_SIZE|BUFFER_LENGTH|DECIMAL_DIGITS|NUM_PREC_RADIX|CHAR_OCTET_LENGTH
    EXPECT_EQ((std::vector<std::string>{"4|10|10|NULL|NULL|NULL", "3|38|38|0|10|NULL", "8|53|53|NULL|2|NULL",
                  "93|6|26|6|NULL|NULL", "12|1|1|NULL|NULL|1"}),
        ReadRows(*m_objects.Request(12, {NUL, NUL, NUL, NUL}), {5, 7, 8, 9, 10, 16}));
}

// --- SQLColumns --------------------------------------------------------------------------------

TEST_F(CatalogDispatch, ColumnsSkipMissingAndEmptyTablesAndAreSorted)
{
    // "gone" is named by the helper but never added, so it cannot be opened; "empty" opens but has
    // no columns. Neither adds a row, and "a" comes first although the helper names it last.
    m_engine.m_tables = {{"impala", "s", "b"}, {"impala", "s", "gone"}, {"impala", "s", "empty"}, {"impala", "s", "a"}};
    m_engine.AddTable("impala", "s", "b", {{"b1", 4}, {"b2", 4}});
    m_engine.AddTable("impala", "s", "empty", {});
    m_engine.AddTable("impala", "s", "a", {{"a1", 4}});
    auto result = m_objects.Request(5, {NUL, NUL, NUL, NUL});
    EXPECT_EQ((std::vector<std::string>{"a|a1|1", "b|b1|1", "b|b2|2"}), ReadRows(*result, {2, 3, 16}));
    // Every name is tried once, the one that is not there included.
    EXPECT_EQ(4, m_engine.m_openTableCalls);
    EXPECT_EQ(DSIEXT_TABLE_OPEN_READ, m_engine.m_lastOpenType);
}

// Only a table that is not there is left out: a failure to read one is the request's failure,
// not a silently shorter list.
TEST_F(CatalogDispatch, ColumnsTableReadFailureFailsTheRequest)
{
    // The unreadable table stands between two readable ones, so the walk has already passed "a"
    // when the failure ends the request.
    m_engine.m_tables = {{"impala", "s", "a"}, {"impala", "s", "broken"}, {"impala", "s", "c"}};
    m_engine.AddTable("impala", "s", "a", {{"a1", 4}});
    m_engine.AddTable("impala", "s", "c", {{"c1", 4}});
    EXPECT_EQ("TableReadFailed", EngineError([&] { m_objects.Request(5, {NUL, NUL, NUL, NUL}); }));
}

TEST_F(CatalogDispatch, ColumnsRestrictionsAndColumnPattern)
{
    // With filtering on, the name "t" respects case and shuts out "T"; the schema shuts out "x".
    // One table is left to open, and "id%" then picks two of its three columns.
    m_engine.m_tables = {{"impala", "s", "t"}, {"impala", "s", "T"}, {"impala", "x", "t"}};
    m_engine.AddTable("impala", "s", "t", {{"id", 4}, {"name", 12, 20}, {"idx", 4}});
    m_engine.AddTable("impala", "s", "T", {{"id", 4}});
    m_engine.AddTable("impala", "x", "t", {{"id", 4}});
    auto result = m_objects.Request(5, {NUL, Text("s"), Text("t"), Text("id%")});
    EXPECT_EQ((std::vector<std::string>{"s|t|id", "s|t|idx"}), ReadRows(*result, {1, 2, 3}));
    // Only tables that pass the table name's restriction and filter are opened.
    EXPECT_EQ(1, m_engine.m_openTableCalls);
}

struct ColumnCase
{
    const char* name;
    FakeColumn column;
    // DATA_TYPE|TYPE_NAME|COLUMN_SIZE|BUFFER_LENGTH|DECIMAL_DIGITS|NUM_PREC_RADIX|NULLABLE|
    // SQL_DATA_TYPE|SQL_DATETIME_SUB|CHAR_OCTET_LENGTH|IS_NULLABLE
    std::string row;
};

// Type names start with SQL_ because no type information is set up. A DECIMAL of precision 38
// needs 40 bytes, two more for sign and decimal point. Dates and timestamps report the common code
// 9 in SQL_DATA_TYPE, with 1 or 3 as the subcode. Unknown nullability gives 2 and an empty
// IS_NULLABLE, not NULL, so that row ends in "|".
const std::vector<ColumnCase> COLUMN_CASES = {
    {"Integer", {"c", 4}, "4|SQL_INTEGER|10|4|0|10|1|4|NULL|NULL|YES"},
    {"Double", {"c", 8}, "8|SQL_DOUBLE|15|8|NULL|10|1|8|NULL|NULL|YES"},
    {"Decimal", {"c", 3}, "3|SQL_DECIMAL|38|40|0|10|1|3|NULL|NULL|YES"},
    {"Date", {"c", 91}, "91|SQL_TYPE_DATE|10|6|NULL|NULL|1|9|1|NULL|YES"},
    {"Timestamp", {"c", 93}, "93|SQL_TYPE_TIMESTAMP|26|16|6|NULL|1|9|3|NULL|YES"},
    {"Varchar", {"c", 12, 255}, "12|SQL_VARCHAR|255|255|NULL|NULL|1|12|NULL|255|YES"},
    {"Varbinary", {"c", -3, 16}, "-3|SQL_VARBINARY|16|16|NULL|NULL|1|-3|NULL|16|YES"},
    {"NotNull", {"c", 4, 0, DSI::DSI_NO_NULLS}, "4|SQL_INTEGER|10|4|0|10|0|4|NULL|NULL|NO"},
    {"NullabilityUnknown", {"c", 4, 0, DSI::DSI_NULLABLE_UNKNOWN}, "4|SQL_INTEGER|10|4|0|10|2|4|NULL|NULL|"},
};

class ColumnsRow : public CatalogDispatch, public testing::WithParamInterface<ColumnCase>
{
};

TEST_P(ColumnsRow, PerTypeClass)
{
    const ColumnCase& c = GetParam();
    m_engine.m_tables = {{"impala", "s", "t"}};
    m_engine.AddTable("impala", "s", "t", {c.column});
    auto result = m_objects.Request(5, {NUL, NUL, NUL, NUL});
    EXPECT_EQ(std::vector<std::string>{c.row}, ReadRows(*result, {4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 17}));
}

INSTANTIATE_TEST_SUITE_P(CatalogDispatch, ColumnsRow, testing::ValuesIn(COLUMN_CASES),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

// BUFFER_LENGTH counts the column's own code units; CHAR_OCTET_LENGTH those of the platform's
// wide characters.
TEST_F(CatalogDispatch, ColumnsWideLengthsByEncoding)
{
    // The encoding is a static shared by the whole process, so the old value is kept and put back
    // for the tests that follow.
    const Support::EncodingType saved = Support::orvex_wstring::s_databaseWCharEncoding;
    Support::orvex_wstring::s_databaseWCharEncoding = Support::ENC_UTF_16LE;
    m_engine.m_tables = {{"impala", "s", "t"}};
    m_engine.AddTable("impala", "s", "t", {{"w", -9, 255}});
    auto result = m_objects.Request(5, {NUL, NUL, NUL, NUL});
    // The rows are read while UTF-16 is still in force, and the encoding is restored before
    // anything is compared.
    const std::vector<std::string> rows = ReadRows(*result, {4, 6, 7, 8, 15});
    Support::orvex_wstring::s_databaseWCharEncoding = saved;
    // The same 255 characters are counted twice: BUFFER_LENGTH is 255 * 2 = 510 for UTF-16, while
    // CHAR_OCTET_LENGTH is 510 or 1020, depending on whether the platform's wide character has 2
    // or 4 bytes.
    const std::string octets = std::to_string(
        255 * Support::EncodingInfo::GetNumBytesInCodeUnit(Support::orvex_wstring::PLATFORM_WCHAR_ENCODING));
    EXPECT_EQ(std::vector<std::string>{"-9|255|510|NULL|" + octets}, rows);
}

TEST_F(CatalogDispatch, ColumnsTypeNamesComeFromTheTypeInformation)
{
    // Sorted by DATA_TYPE and name, "INTEGER" is the last INTEGER row: its name wins.
    m_engine.m_types = {{"INTEGER", 4, 0}, {"INT", 4, 0}, {"STRING", 12, 0}};
    m_engine.m_tables = {{"impala", "s", "t"}};
    // "v" takes the name STRING from the row for code 12. No row describes code 8, so "d" keeps
    // the default name.
    m_engine.AddTable("impala", "s", "t", {{"i", 4}, {"v", 12, 10}, {"d", 8}});
    auto result = m_objects.Request(5, {NUL, NUL, NUL, NUL});
    EXPECT_EQ((std::vector<std::string>{"i|INTEGER|NULL|NULL|0", "v|STRING|NULL|NULL|0", "d|SQL_DOUBLE|NULL|NULL|0"}),
        ReadRows(*result, {3, 5, 11, 12, 18}));
}

} // namespace
