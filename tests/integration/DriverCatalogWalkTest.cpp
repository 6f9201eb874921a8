// The metadata helper's walk over schemas and tables, and the table lookups of the
// catalog functions, against hs2server and checked on its call log.
#include "integration/DriverTestSupport.h"

#include "DSI/DSIResultSetColumns.h"
#include "ImpalaODBC/ImpalaExecutionContext.h"
#include "ImpalaODBC/ImpalaMetadataHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::IntegrationTest {
namespace {

using ImpalaODBC::ImpalaExecutionContext;
using ImpalaODBC::ImpalaMetadataHelper;

// "catalog.schema.table" of each identifier the helper yields, up to in_limit of them.
std::vector<std::string> Walk(ImpalaMetadataHelper& io_helper, std::size_t in_limit = 1000)
{
    std::vector<std::string> names;
    SQLEngine::_Identifier identifier;
    while (names.size() < in_limit && io_helper.GetNextTable(identifier))
    {
        names.push_back(identifier.m_catalog.GetAsUTF8() + "." + identifier.m_schema.GetAsUTF8() + "." +
                        identifier.m_name.GetAsUTF8());
    }
    return names;
}

// The statements the server received from the first one equal to in_first on.
std::vector<std::string> StatementsFrom(DriverSession& in_session, const std::string& in_first)
{
    std::vector<std::string> statements;
    for (const std::string& line : From(in_session.Server().Calls(), "ExecuteStatement\t" + in_first))
    {
        const std::string prefix = "ExecuteStatement\t";
        if (0 == line.compare(0, prefix.size(), prefix))
        {
            statements.push_back(line.substr(prefix.size()));
        }
    }
    return statements;
}

void RunStatement(DriverSession& in_session, const std::string& in_statement)
{
    ImpalaExecutionContext context;
    in_session.Client().ExecuteStatement(in_statement, context);
    in_session.Client().CloseOperation(context);
}

// Makes the client read the server's schema list again now, as the next lookup of a
// schema it does not know would.
void RefreshSchemas(DriverSession& in_session)
{
    in_session.Client().RequestSchemaRefresh();
    in_session.Client().RefreshSchemas();
}

const std::vector<std::string> SAMPLE_TABLES{ "Impala.default.greetings", "Impala.sales.customers",
    "Impala.sales.orders", "Impala.types.all_types", "Impala.wide.wide_table" };

// For each schema: USE, SHOW TABLES, and back to the session's own schema.
std::vector<std::string> WalkStatements(const std::vector<std::string>& in_schemas, const std::string& in_home)
{
    std::vector<std::string> statements;
    for (const std::string& schema : in_schemas)
    {
        statements.insert(statements.end(), { "USE `" + schema + "`", "SHOW TABLES", "USE `" + in_home + "`" });
    }
    return statements;
}

TEST(DriverCatalogWalkTest, EverySchemaIsListedInTurnAndAnEmptyOneIsPassedOver)
{
    DriverSession session;
    session.Connect();
    RunStatement(session, "CREATE DATABASE empty_one");
    RefreshSchemas(session);

    ImpalaMetadataHelper helper(session.Client());
    EXPECT_EQ(SAMPLE_TABLES, Walk(helper));
    SQLEngine::_Identifier identifier;
    EXPECT_FALSE(helper.GetNextTable(identifier));
    EXPECT_FALSE(helper.GetNextProcedure(identifier));
    EXPECT_EQ(WalkStatements({"default", "empty_one", "sales", "types", "wide"}, "default"),
              StatementsFrom(session, "USE `default`"));
}

TEST(DriverCatalogWalkTest, EachSchemaSwitchesBackToTheSessionsOwnSchema)
{
    DriverSession session;
    session.Connect({{L"Database", L"sales"}});
    ImpalaMetadataHelper helper(session.Client());
    EXPECT_EQ(SAMPLE_TABLES, Walk(helper));
    EXPECT_EQ(WalkStatements({"default", "sales", "types", "wide"}, "sales"),
              StatementsFrom(session, "USE `default`"));
}

// Another statement's lookup rebuilds the client's schema list while a walk is half way:
// the walk goes on over the schemas it started with, each under its own name.
TEST(DriverCatalogWalkTest, ASchemaRefreshDuringAWalkLeavesTheWalkAsItBegan)
{
    DriverSession session;
    session.Connect();
    ImpalaMetadataHelper helper(session.Client());
    std::vector<std::string> walked = Walk(helper, 2);
    ASSERT_EQ(2u, walked.size());

    RunStatement(session, "CREATE DATABASE aaa_first");
    RunStatement(session, "CREATE DATABASE ccc_middle");
    RunStatement(session, "CREATE DATABASE zzz_last");
    RunStatement(session, "USE aaa_first");
    RunStatement(session, "CREATE TABLE intruder (id INT)");
    RunStatement(session, "USE default");
    RefreshSchemas(session);
    ASSERT_EQ(7u, session.Client().GetSchemas().size());

    const std::vector<std::string> rest = Walk(helper);
    walked.insert(walked.end(), rest.begin(), rest.end());
    EXPECT_EQ(SAMPLE_TABLES, walked);
}

TEST(DriverCatalogWalkTest, ASchemaWhoseTablesCannotBeListedFailsTheWalk)
{
    DriverSession session({"--execute-status", "3", "--fault-pattern", "^USE `types`"});
    session.Connect();
    ImpalaMetadataHelper helper(session.Client());
    SQLEngine::_Identifier identifier;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(helper.GetNextTable(identifier));
    }
    EXPECT_EQ("ImpalaExecutionFailed", ErrorKeyOf([&] { helper.GetNextTable(identifier); }).at(0));
}

struct DescribeFaultCase
{
    const char* name;
    std::vector<std::string> serverOptions;
    std::string key;
};

class DriverDescribeFaultTest : public testing::TestWithParam<DescribeFaultCase>
{
};

// A DESCRIBE that fails for any reason but an unknown table is not "no such table".
TEST_P(DriverDescribeFaultTest, IsAnErrorAndNotAMissingTable)
{
    const DescribeFaultCase& c = GetParam();
    DriverSession session(c.serverOptions);
    session.Connect();
    DSI::DSIResultSetColumns columns;
    EXPECT_EQ(
        c.key,
        ErrorKeyOf([&] { session.Client().HasTable(L"Impala", L"sales", L"customers", &columns); }).at(0));
    EXPECT_EQ(0u, columns.GetColumnCount());
    // An unknown table is still only missing, on the same server.
    EXPECT_FALSE(session.Client().HasTable(L"Impala", L"default", L"no_such_table", nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DriverDescribeFaultTest,
    testing::Values(
        DescribeFaultCase{"RefusedByTheServer",
                          {"--execute-status", "3", "--fault-pattern", "^DESCRIBE `sales`"},
                          "ImpalaExecutionFailed"},
        DescribeFaultCase{"FailedWhileRunning",
                          {"--final-state", "ERROR_STATE", "--fault-pattern", "^DESCRIBE `sales`"},
                          "ImpalaExecutionFailed"},
        DescribeFaultCase{"CanceledOnTheServer",
                          {"--final-state", "CANCELED_STATE", "--fault-pattern", "^DESCRIBE `sales`"},
                          "OperationCanceled"}),
    [](const testing::TestParamInfo<DescribeFaultCase>& in_info) { return std::string(in_info.param.name); });

} // namespace
} // namespace Orvex::IntegrationTest
