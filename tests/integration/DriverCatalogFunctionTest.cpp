// The catalog functions through the driver's exports against hs2server:
// each reaches the statement, answers a result set described by its
// catalog columns, and is fetched through the statement's cursor.
#include "integration/OdbcStatementSupport.h"

#include <sqlucode.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvex::IntegrationTest {
namespace {

// The names of the current result's columns, through the narrow describe.
std::vector<std::string> ColumnNames(OdbcSession& in_session)
{
    // The count starts at 0, so if the call fails without writing it the loop asks for no column
    // and the caller gets an empty list beside the recorded failure.
    SQLSMALLINT count = 0;
    EXPECT_TRUE(in_session.Ok(SQLNumResultCols(in_session.Statement(), &count)));
    std::vector<std::string> names;
    // ODBC numbers result columns from 1; number 0 is the bookmark column.
    for (SQLUSMALLINT column = 1; column <= count; ++column)
    {
        // Cleared for each column, so a describe that fails without writing still adds an empty
        // name and the later names keep their positions.
        SQLCHAR name[128] = {};
        SQLSMALLINT length = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        // EXPECT and not ASSERT, because the fatal googletest macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(in_session.Ok(
            SQLDescribeCol(in_session.Statement(), column, name, sizeof(name), &length, &type, &size, &digits, &nullable)));
        names.emplace_back(reinterpret_cast<char*>(name));
    }
    return names;
}

// Widens character by character, which is right for ASCII only. The terminator is added because
// callers pass SQL_NTS; "" therefore becomes one zero unit with a valid address, which ODBC tells
// apart from a null argument.
std::vector<SQLWCHAR> WideText(const std::string& in_ascii)
{
    std::vector<SQLWCHAR> text(in_ascii.begin(), in_ascii.end());
    text.push_back(0);
    return text;
}

// One catalog call and its expected outcome. A non-empty refusal selects the failing branch of the
// test, which returns before leading and columns are looked at.
struct CatalogCallCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // Takes the handle as an argument because the list is built without a session; each test
    // passes in the statement of its own.
    std::function<SQLRETURN(SQLHSTMT)> call;
    // The leading columns of the result, and how many it has.
    std::vector<std::string> leading;
    // A lower bound: the test accepts more columns than this, but not fewer.
    SQLSMALLINT columns;
    // The SQLSTATE of a call the connection reports no support for; empty when answered.
    std::string refusal;
};

// The list is a function-local static, built on the first call, so it is ready whenever the test
// instantiation asks for it, whatever the order of static initialization.
const std::vector<CatalogCallCase>& CatalogCalls()
{
    static const std::vector<CatalogCallCase> cases = {
        {"Tables",
         [](SQLHSTMT in_h) { return SQLTables(in_h, nullptr, 0, OdbcSession::Text("default"), SQL_NTS, OdbcSession::Text("%"), SQL_NTS, nullptr, 0); },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS"}, 5, ""},
        {"TablesW_SchemaList",
         [](SQLHSTMT in_h) {
             // Empty catalog and table names with "%" as the schema are ODBC's special request for
             // the list of schemas. The empty strings must be real buffers, as null would mean an
             // argument not given. The vectors stay alive until the call has returned.
             std::vector<SQLWCHAR> empty = WideText("");
             std::vector<SQLWCHAR> all = WideText("%");
             return SQLTablesW(in_h, empty.data(), SQL_NTS, all.data(), SQL_NTS, empty.data(), SQL_NTS, nullptr, 0);
         },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS"}, 5, ""},
        {"ColumnsW",
         [](SQLHSTMT in_h) {
             // Only the table is named. The null catalog, schema and column arguments leave those
             // parts unrestricted.
             std::vector<SQLWCHAR> table = WideText("greetings");
             return SQLColumnsW(in_h, nullptr, 0, nullptr, 0, table.data(), SQL_NTS, nullptr, 0);
         },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "DATA_TYPE", "TYPE_NAME"}, 18, ""},
        {"Columns",
         [](SQLHSTMT in_h) { return SQLColumns(in_h, nullptr, 0, OdbcSession::Text("default"), SQL_NTS, OdbcSession::Text("greet%"), SQL_NTS, OdbcSession::Text("%"), SQL_NTS); },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "DATA_TYPE", "TYPE_NAME"}, 18, ""},
        {"GetTypeInfo",
         [](SQLHSTMT in_h) { return SQLGetTypeInfo(in_h, SQL_ALL_TYPES); },
         {"TYPE_NAME", "DATA_TYPE", "COLUMN_SIZE"}, 19, ""},
        {"GetTypeInfoW",
         [](SQLHSTMT in_h) { return SQLGetTypeInfoW(in_h, SQL_INTEGER); },
         {"TYPE_NAME", "DATA_TYPE", "COLUMN_SIZE"}, 19, ""},
        {"PrimaryKeys",
         [](SQLHSTMT in_h) { return SQLPrimaryKeys(in_h, nullptr, 0, nullptr, 0, OdbcSession::Text("greetings"), SQL_NTS); },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "KEY_SEQ", "PK_NAME"}, 6, ""},
        {"Procedures",
         [](SQLHSTMT in_h) { return SQLProcedures(in_h, nullptr, 0, nullptr, 0, nullptr, 0); },
         {"PROCEDURE_CAT", "PROCEDURE_SCHEM", "PROCEDURE_NAME"}, 8, "HYC00"},
    };
    return cases;
}

class DriverCatalogFunctionTest : public testing::TestWithParam<CatalogCallCase>
{
};

// Runs one case on a fresh session. A supported call is checked in two steps, first the described
// columns and then the rows up to the end of the cursor; a refused one is checked only for its
// SQLSTATE.
TEST_P(DriverCatalogFunctionTest, AnswersItsCatalogColumnsAndFetchesToTheEnd)
{
    const CatalogCallCase& c = GetParam();
    OdbcSession session;
    if (!c.refusal.empty())
    {
        // The state is read directly after the failing call, since the next ODBC call on the
        // handle would replace its diagnostics.
        EXPECT_EQ(SQL_ERROR, c.call(session.Statement()));
        EXPECT_EQ(c.refusal, session.State());
        return;
    }
    ASSERT_TRUE(session.Ok(c.call(session.Statement())));
    const std::vector<std::string> names = ColumnNames(session);
    // Must stop the test when it fails: the range built below would otherwise run past the end of
    // names.
    ASSERT_GE(names.size(), c.leading.size());
    // Compares a prefix only. For "Columns" the first 6 names must match in order, while the rest
    // of its 18 are merely counted.
    EXPECT_EQ(c.leading, std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(c.leading.size())));
    EXPECT_GE(static_cast<SQLSMALLINT>(names.size()), c.columns);
    // The cursor reaches the end and stays there.
    int rows = 0;
    // Declared outside the loop because the value that ended it is checked afterwards.
    SQLRETURN code = SQL_SUCCESS;
    // The fetch is assigned before the row limit is tested. A cursor that never ends leaves the
    // loop after its 10001st successful fetch with code still a success, so the check for
    // SQL_NO_DATA fails instead of the test hanging.
    while (SQL_SUCCEEDED(code = SQLFetch(session.Statement())) && rows < 10000)
    {
        ++rows;
    }
    EXPECT_EQ(SQL_NO_DATA, code) << session.Messages();
    // A catalog call answers a single result set, so there is nothing to move on to.
    EXPECT_EQ(SQL_NO_DATA, SQLMoreResults(session.Statement()));
}

INSTANTIATE_TEST_SUITE_P(Exports, DriverCatalogFunctionTest, testing::ValuesIn(CatalogCalls()),
    [](const testing::TestParamInfo<CatalogCallCase>& in_info) { return std::string(in_info.param.name); });

// The three rejected calls share one handle with no close in between, which works because a
// rejected call leaves no cursor open.
TEST(DriverCatalogArgumentTest, ArgumentErrorsArePostedOnTheStatement)
{
    OdbcSession session;
    // SQLPrimaryKeys cannot do without a table name, so a null one is HY009, the invalid use of a
    // null pointer.
    EXPECT_EQ(SQL_ERROR, SQLPrimaryKeys(session.Statement(), nullptr, 0, nullptr, 0, nullptr, 0));
    EXPECT_EQ("HY009", session.State());
    // A negative length is allowed only as SQL_NTS, which is -3; -7 is therefore an invalid
    // length, HY090.
    EXPECT_EQ(SQL_ERROR, SQLTables(session.Statement(), OdbcSession::Text("c"), -7, nullptr, 0, nullptr, 0, nullptr, 0));
    EXPECT_EQ("HY090", session.State());
    // With SQL_ATTR_METADATA_ID on, the name arguments are identifiers and not patterns, and a
    // null one is an error. The null column name below is the same argument that the "ColumnsW"
    // case passes successfully with the attribute off. It is set last so that the two checks above
    // run under the default.
    ASSERT_TRUE(session.Ok(SQLSetStmtAttr(session.Statement(), SQL_ATTR_METADATA_ID, reinterpret_cast<SQLPOINTER>(SQL_TRUE), 0)));
    EXPECT_EQ(SQL_ERROR, SQLColumns(session.Statement(), OdbcSession::Text("impala"), SQL_NTS, OdbcSession::Text("default"),
                             SQL_NTS, OdbcSession::Text("greetings"), SQL_NTS, nullptr, 0));
    EXPECT_EQ("HY009", session.State());
}

// Follows one handle from a catalog result through a refused second call and a close to an
// ordinary query, showing that the refusal does no lasting harm to the statement.
TEST(DriverCatalogArgumentTest, ACatalogResultHoldsTheCursorUntilItIsClosed)
{
    OdbcSession session;
    ASSERT_TRUE(session.Ok(SQLGetTypeInfo(session.Statement(), SQL_VARCHAR)));
    // No row has been fetched yet; the open result alone is enough to make the second call fail
    // with 24000, invalid cursor state.
    EXPECT_EQ(SQL_ERROR, SQLGetTypeInfo(session.Statement(), SQL_VARCHAR));
    EXPECT_EQ("24000", session.State());
    ASSERT_TRUE(session.Ok(SQLCloseCursor(session.Statement())));
    ASSERT_TRUE(session.Ok(session.ExecDirect("SELECT id FROM greetings ORDER BY id")));
    // Starts at a value other than the expected 1, so a fetch that leaves the bound buffer
    // untouched is noticed.
    SQLINTEGER id = 0;
    SQLLEN indicator = 0;
    ASSERT_TRUE(session.Ok(SQLBindCol(session.Statement(), 1, SQL_C_SLONG, &id, sizeof(id), &indicator)));
    ASSERT_TRUE(session.Ok(SQLFetch(session.Statement())));
    EXPECT_EQ(1, id);
}

// The given columns of every row of the current result, as text; NULL as "NULL".
std::vector<std::vector<std::string>> Rows(OdbcSession& in_session,
                                           const std::vector<SQLUSMALLINT>& in_columns)
{
    // Reads the cursor to its end, so a result can be collected once. Each inner list follows the
    // order of in_columns. Callers give the numbers in ascending order, which ODBC requires of
    // SQLGetData unless the driver declares SQL_GD_ANY_ORDER.
    std::vector<std::vector<std::string>> rows;
    SQLRETURN code = SQL_SUCCESS;
    // The limit turns an endless cursor into a failure: the loop then ends on a successful fetch
    // and the check after it finds no SQL_NO_DATA.
    while (SQL_SUCCEEDED(code = SQLFetch(in_session.Statement())) && rows.size() < 10000)
    {
        std::vector<std::string> row;
        for (SQLUSMALLINT column : in_columns)
        {
            // A new cleared buffer for each value, so text from the column before cannot show
            // through.
            SQLCHAR text[256] = {};
            SQLLEN length = 0;
            EXPECT_TRUE(in_session.Ok(
                SQLGetData(in_session.Statement(), column, SQL_C_CHAR, text, sizeof(text), &length)));
            // A null value is known by its indicator alone. A column that really holds the text
            // NULL gives the same result here.
            row.emplace_back(SQL_NULL_DATA == length ? "NULL" : reinterpret_cast<char*>(text));
        }
        rows.push_back(row);
    }
    EXPECT_EQ(SQL_NO_DATA, code) << in_session.Messages();
    return rows;
}

using RowList = std::vector<std::vector<std::string>>;

// One USE, SHOW TABLES, USE round per cached schema, whatever the call names.
TEST(DriverCatalogRowsTest, TablesOfOneSchemaWalkEverySchema)
{
    // Checks two things about one call: the rows are limited to the schema asked for, while the
    // server's log shows that the other schemas were visited too.
    OdbcSession session;
    ASSERT_TRUE(session.Ok(SQLTables(session.Statement(), nullptr, 0, OdbcSession::Text("sales"), SQL_NTS,
                                     OdbcSession::Text("%"), SQL_NTS, nullptr, 0)));
    EXPECT_EQ((RowList{{"Impala", "sales", "customers", "TABLE", "NULL"},
                       {"Impala", "sales", "orders", "TABLE", "NULL"}}),
              Rows(session, {1, 2, 3, 4, 5}));
    std::vector<std::string> expected;
    // The loop variable is a std::string and not a const char*, as the literals could not
    // otherwise be joined with +.
    for (const std::string schema : {"default", "sales", "types", "wide"})
    {
        // For "sales" this adds USE `sales`, SHOW TABLES and USE `default`, the last one restoring
        // the session's own schema.
        expected.insert(expected.end(), {"USE `" + schema + "`", "SHOW TABLES", "USE `default`"});
    }
    std::vector<std::string> statements;
    // Connecting to the default schema sends no USE, so the first USE `default` in the log is the
    // start of the walk. Starting there leaves out what the connect sent.
    for (const std::string& line : From(session.Server().Calls(), "ExecuteStatement\tUSE `default`"))
    {
        // The log also holds calls of other kinds. Searching backwards from position 0 can match
        // only at the start of the line, which makes this a prefix test.
        if (0 == line.rfind("ExecuteStatement\t", 0))
        {
            statements.push_back(line.substr(line.find('\t') + 1));
        }
    }
    // Compares the whole sequence, so a missing, extra or reordered statement fails: four schemas
    // give twelve statements.
    EXPECT_EQ(expected, statements);
}

TEST(DriverCatalogRowsTest, SchemaListHoldsTheSchemasWithTables)
{
    OdbcSession session;
    ASSERT_TRUE(
        session.Ok(SQLTables(session.Statement(), OdbcSession::Text(""), SQL_NTS, OdbcSession::Text("%"),
                             SQL_NTS, OdbcSession::Text(""), SQL_NTS, nullptr, 0)));
    // Column 2 is TABLE_SCHEM. "sales" appears once although it holds two tables, so the list has
    // one row for each schema and not for each table.
    EXPECT_EQ((RowList{{"default"}, {"sales"}, {"types"}, {"wide"}}), Rows(session, {2}));
}

// Each catalog call reads the server's schema list again: schemas made on the connection
// since it connected are walked, one without tables is passed over.
TEST(DriverCatalogRowsTest, SchemaListFollowsSchemasMadeSinceTheConnect)
{
    OdbcSession session;
    // Creates one schema with a table and one without, after the connect has already read the
    // schema list.
    for (const char* statement :
         {"CREATE DATABASE fresh", "CREATE TABLE fresh.t (id INT)", "CREATE DATABASE bare"})
    {
        ASSERT_TRUE(session.Ok(session.ExecDirect(statement)));
        // SQL_CLOSE is used because it succeeds even when the statement left no cursor open, where
        // SQLCloseCursor would report an error.
        ASSERT_TRUE(session.Ok(SQLFreeStmt(session.Statement(), SQL_CLOSE)));
    }
    ASSERT_TRUE(
        session.Ok(SQLTables(session.Statement(), OdbcSession::Text(""), SQL_NTS, OdbcSession::Text("%"),
                             SQL_NTS, OdbcSession::Text(""), SQL_NTS, nullptr, 0)));
    EXPECT_EQ((RowList{{"default"}, {"fresh"}, {"sales"}, {"types"}, {"wide"}}), Rows(session, {2}));
    // Counts from the last setup statement on, which leaves out the SHOW DATABASES sent while
    // connecting.
    const std::vector<std::string> calls =
        From(session.Server().Calls(), "ExecuteStatement\tCREATE DATABASE bare");
    EXPECT_EQ(1u, Count(calls, "ExecuteStatement\tSHOW DATABASES"));
    // The empty schema was visited, so its absence from the rows comes from finding no tables
    // there and not from a stale list.
    EXPECT_EQ(1u, Count(calls, "ExecuteStatement\tUSE `bare`"));
}

// A view whose table is gone is listed by SHOW TABLES but cannot be described: it is
// no table for SQLColumns, which goes on with the others.
TEST(DriverCatalogRowsTest, ColumnsPassOverATableTheServerCannotFind)
{
    OdbcSession session;
    // The order matters: the view needs its table to be created, and dropping the table afterwards
    // leaves the view behind.
    for (const char* statement :
         {"CREATE TABLE doomed (id INT)", "CREATE VIEW ghost AS SELECT * FROM doomed", "DROP TABLE doomed"})
    {
        ASSERT_TRUE(session.Ok(session.ExecDirect(statement)));
        ASSERT_TRUE(session.Ok(SQLFreeStmt(session.Statement(), SQL_CLOSE)));
    }
    ASSERT_TRUE(session.Ok(SQLColumns(session.Statement(), nullptr, 0, OdbcSession::Text("default"), SQL_NTS,
                                      OdbcSession::Text("%"), SQL_NTS, OdbcSession::Text("%"), SQL_NTS)));
    // Column 17 is ORDINAL_POSITION, counted from 1 within the table.
    EXPECT_EQ(
        (RowList{{"greetings", "id", "1"}, {"greetings", "language", "2"}, {"greetings", "greeting", "3"}}),
        Rows(session, {3, 4, 17}));
    // Shows that the driver did try to describe the view, so its absence above is the result of
    // the failed DESCRIBE.
    EXPECT_FALSE(From(session.Server().Calls(), "ExecuteStatement\tDESCRIBE `default`.`ghost`").empty());
}

// Server options that make a DESCRIBE fail for a reason other than an unknown table.
struct DescribeFailureCase
{
    const char* name;
    std::vector<std::string> serverOptions;
};

class DriverCatalogDescribeFailureTest : public testing::TestWithParam<DescribeFailureCase>
{
};

// The counterpart of the missing-table test above: any of these failures must fail the whole call
// instead of shortening the result. The error comes from SQLColumns itself, before a fetch.
TEST_P(DriverCatalogDescribeFailureTest, FailsTheColumnsCall)
{
    OdbcSession session(GetParam().serverOptions);
    EXPECT_EQ(SQL_ERROR, SQLColumns(session.Statement(), nullptr, 0, OdbcSession::Text("default"), SQL_NTS,
                                    OdbcSession::Text("%"), SQL_NTS, OdbcSession::Text("%"), SQL_NTS));
    EXPECT_EQ("HY000", session.State()) << session.Messages();
}

// The pattern ties the fault to DESCRIBE statements on the default schema, leaving the connect and
// the listing of tables to work. One case has the statement refused when it is sent, the other
// lets it start and end in an error state.
INSTANTIATE_TEST_SUITE_P(Faults, DriverCatalogDescribeFailureTest,
                         testing::Values(DescribeFailureCase{"RefusedByTheServer",
                                                             {"--execute-status", "3", "--fault-pattern",
                                                              "^DESCRIBE `default`"}},
                                         DescribeFailureCase{"FailedWhileRunning",
                                                             {"--final-state", "ERROR_STATE",
                                                              "--fault-pattern", "^DESCRIBE `default`"}}),
                         [](const testing::TestParamInfo<DescribeFailureCase>& in_info)
                         { return std::string(in_info.param.name); });

// One SQLGetTypeInfo request, with the server and connection settings it runs under and the rows
// it must give.
struct TypeInfoCase
{
    const char* name;
    std::vector<std::string> serverOptions;
    // Connection string text in the form "Key=value;", empty for the defaults.
    std::string keys;
    SQLSMALLINT type;
    // TYPE_NAME, DATA_TYPE and COLUMN_SIZE of every row.
    RowList rows;
};

class DriverTypeInfoTest : public testing::TestWithParam<TypeInfoCase>
{
};

TEST_P(DriverTypeInfoTest, ListsTheImpalaTypes)
{
    const TypeInfoCase& c = GetParam();
    OdbcSession session(c.serverOptions, c.keys);
    ASSERT_TRUE(session.Ok(SQLGetTypeInfo(session.Statement(), c.type)));
    // Not const, because the sizes that are not compared are removed from the rows below.
    RowList rows = Rows(session, {1, 2, 3});
    // Only the names and codes are this driver's; sizes other than STRING's are the engine's.
    for (std::vector<std::string>& row : rows)
    {
        // Cuts a row such as INT from three fields to its name and code, while STRING keeps its
        // size. The expected rows therefore have three fields for STRING and two for the others.
        if (row[0] != "STRING")
        {
            row.pop_back();
        }
    }
    EXPECT_EQ(c.rows, rows);
}

// The rows are ordered by type code. DECIMAL, code 3, belongs between BIGINT at -5 and INT at 4,
// so the list is split there and can be joined with or without it.
const RowList ALL_TYPES_BEFORE_DECIMAL{{"BOOLEAN", "-7"}, {"TINYINT", "-6"}, {"BIGINT", "-5"}};
const RowList ALL_TYPES_AFTER_DECIMAL{{"INT", "4"},       {"INTEGER", "4"}, {"SMALLINT", "5"},
                                      {"FLOAT", "7"},     {"DOUBLE", "8"},  {"STRING", "12", "32767"},
                                      {"TIMESTAMP", "93"}};

// The first list is taken by value and extended, which leaves the shared constants unchanged. With
// DECIMAL the result has 3 + 1 + 7 = 11 rows; an empty middle gives 10.
RowList Joined(RowList in_first, const RowList& in_middle, const RowList& in_last)
{
    in_first.insert(in_first.end(), in_middle.begin(), in_middle.end());
    in_first.insert(in_first.end(), in_last.begin(), in_last.end());
    return in_first;
}

// Protocol version 2 drops DECIMAL from the list. SQL_INTEGER gives two rows because INT and
// INTEGER share code 4, and SQL_CHAR, which matches no type, still succeeds with an empty result.
INSTANTIATE_TEST_SUITE_P(
    Types, DriverTypeInfoTest,
    testing::Values(
        TypeInfoCase{"AllTypes",
                     {},
                     "",
                     SQL_ALL_TYPES,
                     Joined(ALL_TYPES_BEFORE_DECIMAL, {{"DECIMAL", "3"}}, ALL_TYPES_AFTER_DECIMAL)},
        TypeInfoCase{"AllTypesWithoutDecimal",
                     {"--protocol-version", "2"},
                     "",
                     SQL_ALL_TYPES,
                     Joined(ALL_TYPES_BEFORE_DECIMAL, {}, ALL_TYPES_AFTER_DECIMAL)},
        TypeInfoCase{"IntegerIsIntAndInteger", {}, "", SQL_INTEGER, {{"INT", "4"}, {"INTEGER", "4"}}},
        TypeInfoCase{"StringFollowsStringColumnLength",
                     {},
                     "StringColumnLength=1000;",
                     SQL_VARCHAR,
                     {{"STRING", "12", "1000"}}},
        TypeInfoCase{"NoCharType", {}, "", SQL_CHAR, {}}),
    [](const testing::TestParamInfo<TypeInfoCase>& in_info) { return std::string(in_info.param.name); });

} // namespace
} // namespace Orvex::IntegrationTest
