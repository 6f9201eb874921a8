// More catalog calls through unixODBC without UseNativeQuery, each against an
// expected file beside the other catalog results: SQLColumns beside a table whose
// DESCRIBE the server refuses, DECIMAL's type information by protocol version,
// and the table types once the schema holds a view. The pyodbc script checks its calls against the same
// files.
#include "OdbcHandles.h"
#include "ResultText.h"
#include "ServerSuite.h"

#include <functional>

namespace Orvex::ManagerTest
{
namespace
{

SQLCHAR* Text(const char* in_text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
}

SQLRETURN Columns(SQLHSTMT in_statement, const char* in_schema, const char* in_table)
{
    return SQLColumns(in_statement, nullptr, 0, Text(in_schema), SQL_NTS, Text(in_table), SQL_NTS, nullptr,
                      0);
}

SQLRETURN TablesOfTypes(SQLHSTMT in_statement, const char* in_types)
{
    return SQLTables(in_statement, nullptr, 0, Text("sales"), SQL_NTS, nullptr, 0, Text(in_types), SQL_NTS);
}

struct CatalogEdgeCase
{
    std::string name;
    std::function<SQLRETURN(SQLHSTMT)> call;
    std::vector<std::string> serverOptions;
    bool withView; // sales.big_orders made first
};

void PrintTo(const CatalogEdgeCase& in_case, std::ostream* out_stream)
{
    *out_stream << in_case.name;
}

const std::vector<std::string> ORDERS_DESCRIBE_REFUSED = {"--execute-status", "3", "--fault-pattern",
                                                          "^DESCRIBE `sales`.`orders`"};

const std::vector<CatalogEdgeCase> CATALOG_EDGE_CASES = {
    // A pattern that leaves out the table the server cannot describe is answered.
    {"ColumnsBesideATableWhoseDescribeIsRefused", [](SQLHSTMT s) { return Columns(s, "sales", "customers"); },
     ORDERS_DESCRIBE_REFUSED, false},
    {"TypeInfoDecimal", [](SQLHSTMT s) { return SQLGetTypeInfo(s, SQL_DECIMAL); }, {}, false},
    {"TypeInfoDecimalBeforeProtocol3",
     [](SQLHSTMT s) { return SQLGetTypeInfo(s, SQL_DECIMAL); },
     {"--protocol-version", "2"},
     false},
    {"TablesOfTypeViewAloneBesideAView", [](SQLHSTMT s) { return TablesOfTypes(s, "VIEW"); }, {}, true},
    {"TablesOfTypeTableOrViewBesideAView",
     [](SQLHSTMT s) { return TablesOfTypes(s, "'TABLE','VIEW'"); },
     {},
     true},
};

class CatalogEdgesThroughManagerTest : public ServerSuite, public testing::WithParamInterface<CatalogEdgeCase>
{
};

TEST_P(CatalogEdgesThroughManagerTest, MatchesExpectedFile)
{
    const CatalogEdgeCase& c = GetParam();
    StartServer(c.serverOptions);
    OdbcConnection connection;
    ASSERT_DBC_OK(connection.Handle(), connection.DriverConnect(EngineConnectionString()));
    OdbcStatement statement(connection);
    if (c.withView)
    {
        ASSERT_STMT_OK(
            statement.Handle(),
            statement.ExecDirect(
                "CREATE VIEW sales.big_orders AS SELECT id, amount FROM sales.orders WHERE amount > 100"));
        ASSERT_STMT_OK(statement.Handle(), SQLFreeStmt(statement.Handle(), SQL_CLOSE));
    }
    const SQLRETURN rc = c.call(statement.Handle());
    EXPECT_TRUE(MatchesExpectedFile(std::string(ORVEX_MANAGER_TEST_DIR) + "/Catalog/" + c.name + ".txt",
                                    Outcome(rc, statement.Handle())));
}

INSTANTIATE_TEST_SUITE_P(Calls, CatalogEdgesThroughManagerTest, testing::ValuesIn(CATALOG_EDGE_CASES),
                         [](const testing::TestParamInfo<CatalogEdgeCase>& info) { return info.param.name; });

} // namespace
} // namespace Orvex::ManagerTest
