// The catalog functions through unixODBC on the sample data, each result set
// (its columns with their SQL types and its rows, or the error) against an
// expected file. With ORVEX_UPDATE_GOLDEN set the files are written instead.
#include "OdbcHandles.h"
#include "ResultText.h"
#include "ServerSuite.h"

#include <functional>
#include <memory>

namespace Orvex::ManagerTest {
namespace {

// A pattern argument; nullptr passes a null pointer.
struct Text
{
    const char* value;

    // ODBC declares its input strings as non-const, hence the cast. The pointer leads to the
    // caller's string and not into this object, so it stays valid after a temporary Text is gone.
    SQLCHAR* Pointer() const { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(value)); }
    // SQL_NTS makes the callee measure the string. An empty string is therefore still an argument
    // of its own, different from a null pointer, and the calls that list all catalogs, schemas or
    // table types depend on that difference.
    SQLSMALLINT Length() const { return (nullptr == value) ? 0 : SQL_NTS; }
};

SQLRETURN Tables(SQLHSTMT in_statement, Text in_catalog, Text in_schema, Text in_table, Text in_types)
{
    return SQLTables(in_statement, in_catalog.Pointer(), in_catalog.Length(), in_schema.Pointer(), in_schema.Length(),
        in_table.Pointer(), in_table.Length(), in_types.Pointer(), in_types.Length());
}

SQLRETURN Columns(SQLHSTMT in_statement, Text in_schema, Text in_table, Text in_column)
{
    return SQLColumns(in_statement, nullptr, 0, in_schema.Pointer(), in_schema.Length(), in_table.Pointer(),
        in_table.Length(), in_column.Pointer(), in_column.Length());
}

struct CatalogCase
{
    // Names both the test and its expected file: TablesAll is compared with Catalog/TablesAll.txt,
    // so renaming a case means renaming its file.
    std::string name;
    SQLINTEGER odbcVersion;
    std::function<SQLRETURN(SQLHSTMT)> call;
    // When empty, the case runs against the server shared by the suite.
    std::vector<std::string> serverOptions;  // for a server of the case's own
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const CatalogCase& in_case, std::ostream* out_stream)
{
    *out_stream << in_case.name;
}

class CatalogThroughManagerTest : public ServerSuite, public testing::WithParamInterface<CatalogCase>
{
protected:
    // Starts one server for the whole suite. The cases share it, so a call added here must not
    // change the sample data.
    static void SetUpTestSuite() { StartServer(); }
};

TEST_P(CatalogThroughManagerTest, MatchesExpectedFile)
{
    const CatalogCase& c = GetParam();
    // Declared before the connection, so the connection is closed while the case's own server
    // still exists.
    std::unique_ptr<IntegrationTest::ChildServer> own;
    std::string connectionString = EngineConnectionString();
    if (!c.serverOptions.empty())
    {
        own = std::make_unique<IntegrationTest::ChildServer>(c.serverOptions);
        connectionString = std::string("DRIVER={") + DRIVER_NAME + "};Host=127.0.0.1;Port=" + std::to_string(own->Port());
    }
    OdbcConnection connection(c.odbcVersion);
    ASSERT_DBC_OK(connection.Handle(), connection.DriverConnect(connectionString));
    OdbcStatement statement(connection);
    // The return code is not asserted, because an error can be the expected outcome. Outcome turns
    // the code and the statement's state into the text that is compared.
    const SQLRETURN rc = c.call(statement.Handle());
    EXPECT_TRUE(MatchesExpectedFile(
        std::string(ORVEX_MANAGER_TEST_DIR) + "/Catalog/" + c.name + ".txt", Outcome(rc, statement.Handle())));
}

SQLRETURN TypeInfo(SQLHSTMT in_statement, SQLSMALLINT in_type)
{
    return SQLGetTypeInfo(in_statement, in_type);
}

// In TablesByPatterns the underscore stands for exactly one character, so "c_st%" matches
// customers: c, any character, st, then the rest. In ColumnsWhenDescribeFails the server is told
// to fail the DESCRIBE of greetings while the pattern "%" asks for every table of the schema. The
// ODBC version is part of a case because ODBC 2 and 3 use different codes for date and time types.
const std::vector<CatalogCase> CATALOG_CASES = {
    { "TablesAll", SQL_OV_ODBC3, [](SQLHSTMT s) { return Tables(s, { nullptr }, { nullptr }, { nullptr }, { nullptr }); }, {} },
    { "TablesByPatterns", SQL_OV_ODBC3, [](SQLHSTMT s) { return Tables(s, { nullptr }, { "sa%" }, { "c_st%" }, { nullptr }); }, {} },
    { "TablesAllCatalogs", SQL_OV_ODBC3, [](SQLHSTMT s) { return Tables(s, { SQL_ALL_CATALOGS }, { "" }, { "" }, { nullptr }); }, {} },
    { "TablesAllSchemas", SQL_OV_ODBC3, [](SQLHSTMT s) { return Tables(s, { "" }, { SQL_ALL_SCHEMAS }, { "" }, { nullptr }); }, {} },
    { "TablesAllTableTypes", SQL_OV_ODBC3, [](SQLHSTMT s) { return Tables(s, { "" }, { "" }, { "" }, { SQL_ALL_TABLE_TYPES }); }, {} },
    { "TablesOfTypeTable", SQL_OV_ODBC3, [](SQLHSTMT s) { return Tables(s, { nullptr }, { "sales" }, { nullptr }, { "'TABLE'" }); }, {} },
    { "TablesOfTypeViewAlone", SQL_OV_ODBC3, [](SQLHSTMT s) { return Tables(s, { nullptr }, { nullptr }, { nullptr }, { "VIEW" }); }, {} },
    { "ColumnsByPatterns", SQL_OV_ODBC3, [](SQLHSTMT s) { return Columns(s, { "sales" }, { "cust%" }, { "%i%" }); }, {} },
    { "ColumnsWhenDescribeFails", SQL_OV_ODBC3, [](SQLHSTMT s) { return Columns(s, { "default" }, { "%" }, { nullptr }); },
        { "--execute-status", "3", "--fault-pattern", "^DESCRIBE .*greetings" } },
    { "ColumnsOdbc2", SQL_OV_ODBC2, [](SQLHSTMT s) { return Columns(s, { "sales" }, { "customers" }, { nullptr }); }, {} },
    { "ColumnsOfEveryType", SQL_OV_ODBC3, [](SQLHSTMT s) { return Columns(s, { "types" }, { "all_types" }, { nullptr }); }, {} },
    { "TypeInfoAll", SQL_OV_ODBC3, [](SQLHSTMT s) { return TypeInfo(s, SQL_ALL_TYPES); }, {} },
    { "TypeInfoAllWithoutDecimalBeforeProtocol3", SQL_OV_ODBC3, [](SQLHSTMT s) { return TypeInfo(s, SQL_ALL_TYPES); },
        { "--protocol-version", "2" } },
    { "TypeInfoInteger", SQL_OV_ODBC3, [](SQLHSTMT s) { return TypeInfo(s, SQL_INTEGER); }, {} },
    { "TypeInfoTimestampOdbc2", SQL_OV_ODBC2, [](SQLHSTMT s) { return TypeInfo(s, SQL_TIMESTAMP); }, {} },
    { "PrimaryKeys", SQL_OV_ODBC3,
        [](SQLHSTMT s) { return SQLPrimaryKeys(s, nullptr, 0, Text{ "sales" }.Pointer(), SQL_NTS, Text{ "customers" }.Pointer(), SQL_NTS); }, {} },
    { "Statistics", SQL_OV_ODBC3,
        [](SQLHSTMT s) {
            return SQLStatistics(s, nullptr, 0, Text{ "sales" }.Pointer(), SQL_NTS, Text{ "customers" }.Pointer(), SQL_NTS,
                SQL_INDEX_ALL, SQL_QUICK);
        }, {} },
    { "Procedures", SQL_OV_ODBC3, [](SQLHSTMT s) { return SQLProcedures(s, nullptr, 0, nullptr, 0, nullptr, 0); }, {} },
    { "ForeignKeys", SQL_OV_ODBC3,
        [](SQLHSTMT s) {
            // Only the primary-key table is given, so the call asks for foreign keys in other
            // tables that refer to customers.
            return SQLForeignKeys(s, nullptr, 0, Text{ "sales" }.Pointer(), SQL_NTS, Text{ "customers" }.Pointer(), SQL_NTS,
                nullptr, 0, nullptr, 0, nullptr, 0);
        }, {} },
    { "SpecialColumns", SQL_OV_ODBC3,
        [](SQLHSTMT s) {
            return SQLSpecialColumns(s, SQL_BEST_ROWID, nullptr, 0, Text{ "sales" }.Pointer(), SQL_NTS,
                Text{ "customers" }.Pointer(), SQL_NTS, SQL_SCOPE_SESSION, SQL_NULLABLE);
        }, {} },
};

// The case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Calls, CatalogThroughManagerTest, testing::ValuesIn(CATALOG_CASES),
    [](const testing::TestParamInfo<CatalogCase>& info) { return info.param.name; });

} // namespace
} // namespace Orvex::ManagerTest
