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
    SQLSMALLINT count = 0;
    EXPECT_TRUE(in_session.Ok(SQLNumResultCols(in_session.Statement(), &count)));
    std::vector<std::string> names;
    for (SQLUSMALLINT column = 1; column <= count; ++column)
    {
        SQLCHAR name[128] = {};
        SQLSMALLINT length = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        EXPECT_TRUE(in_session.Ok(
            SQLDescribeCol(in_session.Statement(), column, name, sizeof(name), &length, &type, &size, &digits, &nullable)));
        names.emplace_back(reinterpret_cast<char*>(name));
    }
    return names;
}

std::vector<SQLWCHAR> WideText(const std::string& in_ascii)
{
    std::vector<SQLWCHAR> text(in_ascii.begin(), in_ascii.end());
    text.push_back(0);
    return text;
}

struct CatalogCallCase
{
    const char* name;
    std::function<SQLRETURN(SQLHSTMT)> call;
    // The leading columns of the result, and how many it has.
    std::vector<std::string> leading;
    SQLSMALLINT columns;
    // Answered by walking schemas and tables, which needs the engine's metadata helper.
    bool walksTheCatalog = false;
};

const std::vector<CatalogCallCase>& CatalogCalls()
{
    static const std::vector<CatalogCallCase> cases = {
        {"Tables",
         [](SQLHSTMT in_h) { return SQLTables(in_h, nullptr, 0, OdbcSession::Text("default"), SQL_NTS, OdbcSession::Text("%"), SQL_NTS, nullptr, 0); },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS"}, 5, true},
        {"TablesW_SchemaList",
         [](SQLHSTMT in_h) {
             std::vector<SQLWCHAR> empty = WideText("");
             std::vector<SQLWCHAR> all = WideText("%");
             return SQLTablesW(in_h, empty.data(), SQL_NTS, all.data(), SQL_NTS, empty.data(), SQL_NTS, nullptr, 0);
         },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS"}, 5, true},
        {"ColumnsW",
         [](SQLHSTMT in_h) {
             std::vector<SQLWCHAR> table = WideText("greetings");
             return SQLColumnsW(in_h, nullptr, 0, nullptr, 0, table.data(), SQL_NTS, nullptr, 0);
         },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "DATA_TYPE", "TYPE_NAME"}, 18, true},
        {"Columns",
         [](SQLHSTMT in_h) { return SQLColumns(in_h, nullptr, 0, OdbcSession::Text("default"), SQL_NTS, OdbcSession::Text("greet%"), SQL_NTS, OdbcSession::Text("%"), SQL_NTS); },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "DATA_TYPE", "TYPE_NAME"}, 18, true},
        {"GetTypeInfo",
         [](SQLHSTMT in_h) { return SQLGetTypeInfo(in_h, SQL_ALL_TYPES); },
         {"TYPE_NAME", "DATA_TYPE", "COLUMN_SIZE"}, 19},
        {"GetTypeInfoW",
         [](SQLHSTMT in_h) { return SQLGetTypeInfoW(in_h, SQL_INTEGER); },
         {"TYPE_NAME", "DATA_TYPE", "COLUMN_SIZE"}, 19},
        {"PrimaryKeys",
         [](SQLHSTMT in_h) { return SQLPrimaryKeys(in_h, nullptr, 0, nullptr, 0, OdbcSession::Text("greetings"), SQL_NTS); },
         {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "KEY_SEQ", "PK_NAME"}, 6},
        {"Procedures",
         [](SQLHSTMT in_h) { return SQLProcedures(in_h, nullptr, 0, nullptr, 0, nullptr, 0); },
         {"PROCEDURE_CAT", "PROCEDURE_SCHEM", "PROCEDURE_NAME"}, 8, true},
    };
    return cases;
}

class DriverCatalogFunctionTest : public testing::TestWithParam<CatalogCallCase>
{
};

TEST_P(DriverCatalogFunctionTest, AnswersItsCatalogColumnsAndFetchesToTheEnd)
{
    const CatalogCallCase& c = GetParam();
    OdbcSession session;
    if (c.walksTheCatalog)
    {
        // Until the data engine supplies a metadata helper the engine has nothing to walk.
        EXPECT_EQ(SQL_ERROR, c.call(session.Statement()));
        EXPECT_EQ("HYC00", session.State());
        return;
    }
    ASSERT_TRUE(session.Ok(c.call(session.Statement())));
    const std::vector<std::string> names = ColumnNames(session);
    ASSERT_GE(names.size(), c.leading.size());
    EXPECT_EQ(c.leading, std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(c.leading.size())));
    EXPECT_GE(static_cast<SQLSMALLINT>(names.size()), c.columns);
    // The data engine lists nothing yet; the cursor reaches the end and stays there.
    int rows = 0;
    SQLRETURN code = SQL_SUCCESS;
    while (SQL_SUCCEEDED(code = SQLFetch(session.Statement())) && rows < 10000)
    {
        ++rows;
    }
    EXPECT_EQ(SQL_NO_DATA, code) << session.Messages();
    EXPECT_EQ(SQL_NO_DATA, SQLMoreResults(session.Statement()));
}

INSTANTIATE_TEST_SUITE_P(Exports, DriverCatalogFunctionTest, testing::ValuesIn(CatalogCalls()),
    [](const testing::TestParamInfo<CatalogCallCase>& in_info) { return std::string(in_info.param.name); });

TEST(DriverCatalogArgumentTest, ArgumentErrorsArePostedOnTheStatement)
{
    OdbcSession session;
    EXPECT_EQ(SQL_ERROR, SQLPrimaryKeys(session.Statement(), nullptr, 0, nullptr, 0, nullptr, 0));
    EXPECT_EQ("HY009", session.State());
    EXPECT_EQ(SQL_ERROR, SQLTables(session.Statement(), OdbcSession::Text("c"), -7, nullptr, 0, nullptr, 0, nullptr, 0));
    EXPECT_EQ("HY090", session.State());
    ASSERT_TRUE(session.Ok(SQLSetStmtAttr(session.Statement(), SQL_ATTR_METADATA_ID, reinterpret_cast<SQLPOINTER>(SQL_TRUE), 0)));
    EXPECT_EQ(SQL_ERROR, SQLColumns(session.Statement(), OdbcSession::Text("impala"), SQL_NTS, OdbcSession::Text("default"),
                             SQL_NTS, OdbcSession::Text("greetings"), SQL_NTS, nullptr, 0));
    EXPECT_EQ("HY009", session.State());
}

TEST(DriverCatalogArgumentTest, ACatalogResultHoldsTheCursorUntilItIsClosed)
{
    OdbcSession session;
    ASSERT_TRUE(session.Ok(SQLGetTypeInfo(session.Statement(), SQL_VARCHAR)));
    EXPECT_EQ(SQL_ERROR, SQLGetTypeInfo(session.Statement(), SQL_VARCHAR));
    EXPECT_EQ("24000", session.State());
    ASSERT_TRUE(session.Ok(SQLCloseCursor(session.Statement())));
    ASSERT_TRUE(session.Ok(session.ExecDirect("SELECT id FROM greetings ORDER BY id")));
    SQLINTEGER id = 0;
    SQLLEN indicator = 0;
    ASSERT_TRUE(session.Ok(SQLBindCol(session.Statement(), 1, SQL_C_SLONG, &id, sizeof(id), &indicator)));
    ASSERT_TRUE(session.Ok(SQLFetch(session.Statement())));
    EXPECT_EQ(1, id);
}

} // namespace
} // namespace Orvex::IntegrationTest
