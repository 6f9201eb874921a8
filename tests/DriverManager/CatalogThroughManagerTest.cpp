// The catalog functions through unixODBC on the default path (no UseNativeQuery):
// each result set, its column descriptions and every row as text, or the call's
// failure, against a file of its own under golden/catalog. With ORVEX_UPDATE_GOLDEN
// set the files are written instead, for review. The pyodbc script reads the same files.
#include "OdbcHandles.h"
#include "ServerSuite.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace Orvex::ManagerTest {
namespace {

SQLCHAR* Text(const char* in_text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
}

// Column descriptions, then the rows with their values tab-separated, NULL as "NULL".
std::string ResultText(SQLHSTMT in_statement)
{
    std::ostringstream out;
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(in_statement, &count)))
    {
        return "SQLNumResultCols failed\n" + Diagnostics(SQL_HANDLE_STMT, in_statement);
    }
    out << "columns:\n";
    for (SQLUSMALLINT column = 1; column <= count; ++column)
    {
        SQLCHAR name[128] = {};
        SQLSMALLINT length = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        SQLDescribeCol(in_statement, column, name, sizeof(name), &length, &type, &size, &digits, &nullable);
        out << reinterpret_cast<char*>(name) << "\ttype=" << type << " size=" << size << " digits=" << digits
            << " nullable=" << nullable << "\n";
    }
    out << "rows:\n";
    SQLRETURN rc = SQL_SUCCESS;
    while (SQL_SUCCEEDED(rc = SQLFetch(in_statement)))
    {
        for (SQLUSMALLINT column = 1; column <= count; ++column)
        {
            SQLCHAR value[1024] = {};
            SQLLEN length = 0;
            SQLGetData(in_statement, column, SQL_C_CHAR, value, sizeof(value), &length);
            out << (column > 1 ? "\t" : "") << (SQL_NULL_DATA == length ? "NULL" : reinterpret_cast<char*>(value));
        }
        out << "\n";
    }
    if (SQL_NO_DATA != rc)
    {
        out << "fetch failed\n" << Diagnostics(SQL_HANDLE_STMT, in_statement);
    }
    return out.str();
}

// A failed call: its first record's SQLSTATE and text.
std::string FailureText(SQLRETURN in_rc, SQLHSTMT in_statement)
{
    return "error " + std::to_string(in_rc) + ":\n" + Diagnostics(SQL_HANDLE_STMT, in_statement);
}

struct CatalogCase
{
    std::string name;
    std::function<SQLRETURN(SQLHSTMT)> call;
    std::vector<std::string> serverOptions;
};

SQLRETURN Tables(SQLHSTMT in_h, const char* in_catalog, const char* in_schema, const char* in_table, const char* in_types)
{
    auto length = [](const char* in_text) { return static_cast<SQLSMALLINT>(in_text ? SQL_NTS : 0); };
    return SQLTables(in_h, in_catalog ? Text(in_catalog) : nullptr, length(in_catalog), in_schema ? Text(in_schema) : nullptr,
        length(in_schema), in_table ? Text(in_table) : nullptr, length(in_table), in_types ? Text(in_types) : nullptr,
        length(in_types));
}

SQLRETURN Columns(SQLHSTMT in_h, const char* in_schema, const char* in_table, const char* in_column)
{
    return SQLColumns(in_h, nullptr, 0, Text(in_schema), SQL_NTS, Text(in_table), SQL_NTS, Text(in_column), SQL_NTS);
}

const std::vector<std::string> NO_OPTIONS;
const std::vector<std::string> DESCRIBE_REFUSED = { "--execute-status", "3", "--fault-pattern", "^DESCRIBE `sales`.`orders`" };

const std::vector<CatalogCase> CATALOG_CASES = {
    { "TablesAll", [](SQLHSTMT h) { return Tables(h, nullptr, nullptr, nullptr, nullptr); }, NO_OPTIONS },
    { "TablesPatterns", [](SQLHSTMT h) { return Tables(h, nullptr, "sa%", "_r%", nullptr); }, NO_OPTIONS },
    { "TablesAllCatalogs", [](SQLHSTMT h) { return Tables(h, SQL_ALL_CATALOGS, "", "", nullptr); }, NO_OPTIONS },
    { "TablesAllSchemas", [](SQLHSTMT h) { return Tables(h, "", SQL_ALL_SCHEMAS, "", nullptr); }, NO_OPTIONS },
    { "TablesAllTableTypes", [](SQLHSTMT h) { return Tables(h, "", "", "", SQL_ALL_TABLE_TYPES); }, NO_OPTIONS },
    { "TablesTypeList", [](SQLHSTMT h) { return Tables(h, nullptr, "sales", "%", "'TABLE','VIEW'"); }, NO_OPTIONS },
    { "TablesViewAlone", [](SQLHSTMT h) { return Tables(h, nullptr, "%", "%", "VIEW"); }, NO_OPTIONS },
    { "ColumnsOfASchema", [](SQLHSTMT h) { return Columns(h, "default", "%", "%"); }, NO_OPTIONS },
    // The driver refuses the server's VARCHAR type: the whole call fails on such a column.
    { "ColumnsOverAVarcharColumn", [](SQLHSTMT h) { return Columns(h, "sales", "%", "%"); }, NO_OPTIONS },
    { "ColumnsPatterns", [](SQLHSTMT h) { return Columns(h, "sa%", "cust_mers", "%i%"); }, NO_OPTIONS },
    { "ColumnsDescribeFails", [](SQLHSTMT h) { return Columns(h, "sales", "%", "%"); }, DESCRIBE_REFUSED },
    { "ColumnsOtherTableThanTheFailingOne", [](SQLHSTMT h) { return Columns(h, "sales", "customers", "%"); },
        DESCRIBE_REFUSED },
    { "TypeInfoAll", [](SQLHSTMT h) { return SQLGetTypeInfo(h, SQL_ALL_TYPES); }, NO_OPTIONS },
    { "TypeInfoOneType", [](SQLHSTMT h) { return SQLGetTypeInfo(h, SQL_BIGINT); }, NO_OPTIONS },
    { "TypeInfoDecimal", [](SQLHSTMT h) { return SQLGetTypeInfo(h, SQL_DECIMAL); }, NO_OPTIONS },
    { "TypeInfoDecimalBeforeProtocol3", [](SQLHSTMT h) { return SQLGetTypeInfo(h, SQL_DECIMAL); },
        { "--protocol-version", "2" } },
    { "PrimaryKeys",
        [](SQLHSTMT h) { return SQLPrimaryKeys(h, nullptr, 0, Text("sales"), SQL_NTS, Text("customers"), SQL_NTS); },
        NO_OPTIONS },
    { "Statistics",
        [](SQLHSTMT h) {
            return SQLStatistics(h, nullptr, 0, Text("sales"), SQL_NTS, Text("customers"), SQL_NTS, SQL_INDEX_ALL, SQL_QUICK);
        },
        NO_OPTIONS },
    { "Procedures", [](SQLHSTMT h) { return SQLProcedures(h, nullptr, 0, nullptr, 0, Text("%"), SQL_NTS); }, NO_OPTIONS },
    { "ForeignKeys",
        [](SQLHSTMT h) {
            return SQLForeignKeys(h, nullptr, 0, Text("sales"), SQL_NTS, Text("customers"), SQL_NTS, nullptr, 0,
                Text("sales"), SQL_NTS, Text("orders"), SQL_NTS);
        },
        NO_OPTIONS },
    { "SpecialColumns",
        [](SQLHSTMT h) {
            return SQLSpecialColumns(h, SQL_BEST_ROWID, nullptr, 0, Text("sales"), SQL_NTS, Text("customers"), SQL_NTS,
                SQL_SCOPE_SESSION, SQL_NULLABLE);
        },
        NO_OPTIONS },
};

std::string ReadFile(const std::string& in_path)
{
    std::ifstream in(in_path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CatalogThroughManagerTest : public ServerSuite, public testing::WithParamInterface<CatalogCase>
{
};

TEST_P(CatalogThroughManagerTest, MatchesItsGoldenFile)
{
    const CatalogCase& c = GetParam();
    StartServer(c.serverOptions);
    OdbcConnection connection;
    const std::string text =
        std::string("DRIVER={") + DRIVER_NAME + "};Host=127.0.0.1;Port=" + std::to_string(Server().Port());
    ASSERT_DBC_OK(connection.Handle(), connection.DriverConnect(text));
    OdbcStatement statement(connection);
    // A view beside the sample's tables, for the table-type cases.
    ASSERT_STMT_OK(statement.Handle(),
        statement.ExecDirect("CREATE VIEW sales.big_orders AS SELECT id, amount FROM sales.orders WHERE amount > 100"));
    ASSERT_STMT_OK(statement.Handle(), SQLFreeStmt(statement.Handle(), SQL_CLOSE));
    const SQLRETURN rc = c.call(statement.Handle());
    const std::string actual = SQL_SUCCEEDED(rc) ? ResultText(statement.Handle()) : FailureText(rc, statement.Handle());
    const std::string path = std::string(ORVEX_MANAGER_GOLDEN_DIR) + "/catalog/" + c.name + ".txt";
    if (nullptr != std::getenv("ORVEX_UPDATE_GOLDEN"))
    {
        std::ofstream(path, std::ios::binary) << actual;
    }
    EXPECT_EQ(ReadFile(path), actual);
}

INSTANTIATE_TEST_SUITE_P(Calls, CatalogThroughManagerTest, testing::ValuesIn(CATALOG_CASES),
    [](const testing::TestParamInfo<CatalogCase>& info) { return info.param.name; });

} // namespace
} // namespace Orvex::ManagerTest
