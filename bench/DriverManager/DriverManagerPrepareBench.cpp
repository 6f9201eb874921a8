// SQLPrepare of typical BI queries through the driver manager on the default
// path (joins of three to six tables, 20 to 50 select items with CASE and
// scalar-function escapes, GROUP BY): wall time per prepare with the DESCRIBE
// round trips it makes counted on the server's call log, as a ratio to the
// loopback round trip of a trivial statement through the driver in the same
// run. The server is a child process on loopback.
#include "bench/BIQueryText.h"
#include "DriverManager/OdbcHandles.h"
#include "DriverManager/ShippedConfiguration.h"
#include "integration/ChildServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace Orvex;

struct Run
{
    IntegrationTest::ChildServer server;
    ManagerTest::ShippedConfiguration configuration;
    double roundTripSeconds = 0.0;

    std::string ConnectionString(bool in_native) const
    {
        return std::string("DRIVER={") + ManagerTest::DRIVER_NAME + "};Host=127.0.0.1;Port=" +
               std::to_string(server.Port()) + (in_native ? ";UseNativeQuery=1" : "");
    }

    std::size_t Describes() const
    {
        std::size_t count = 0;
        for (const std::string& line : server.Calls())
        {
            count += (0 == line.rfind("ExecuteStatement\tDESCRIBE ", 0)) ? 1 : 0;
        }
        return count;
    }
};

Run& TheRun()
{
    static Run run;
    return run;
}

// SELECT 1 through the driver, executed and fetched: the baseline of the ratios.
void TrivialRoundTrip(benchmark::State& state)
{
    // The driver manager reads where its files are when the first environment is made.
    const std::string connectionString = TheRun().ConnectionString(true);
    ManagerTest::OdbcConnection connection;
    if (!SQL_SUCCEEDED(connection.DriverConnect(connectionString)))
    {
        state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_DBC, connection.Handle()).c_str());
        return;
    }
    ManagerTest::OdbcStatement statement(connection);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        if (!SQL_SUCCEEDED(statement.ExecDirect("SELECT 1")) || !SQL_SUCCEEDED(SQLFetch(statement.Handle())))
        {
            state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_STMT, statement.Handle()).c_str());
            return;
        }
        SQLCloseCursor(statement.Handle());
    }
    TheRun().roundTripSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
}

void PrepareBiQuery(benchmark::State& state)
{
    // Self-joins of the sample's customers: the driver opens each member with a DESCRIBE.
    std::string sql = Bench::BIQueryText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
        [](int) { return std::string("sales.customers"); });
    const std::string connectionString = TheRun().ConnectionString(false);
    ManagerTest::OdbcConnection connection;
    if (!SQL_SUCCEEDED(connection.DriverConnect(connectionString)))
    {
        state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_DBC, connection.Handle()).c_str());
        return;
    }
    ManagerTest::OdbcStatement statement(connection);
    // Once executed, to see that the engine took it: a statement it rejects would
    // reach the server as written, and the figure would be the fallback's.
    if (!SQL_SUCCEEDED(statement.ExecDirect(sql)))
    {
        state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_STMT, statement.Handle()).c_str());
        return;
    }
    SQLCloseCursor(statement.Handle());
    std::string executed;
    for (const std::string& line : TheRun().server.Calls())
    {
        executed = (0 == line.rfind("ExecuteStatement\t", 0)) ? line : executed;
    }
    if ((std::string::npos != executed.find("{fn")) || (std::string::npos == executed.find("`t1`")))
    {
        state.SkipWithError("the engine did not take the query");
        return;
    }
    const std::size_t describesBefore = TheRun().Describes();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        if (!SQL_SUCCEEDED(SQLPrepare(statement.Handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
        {
            state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_STMT, statement.Handle()).c_str());
            return;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["describes/prepare"] =
        static_cast<double>(TheRun().Describes() - describesBefore) / static_cast<double>(state.iterations());
    if (TheRun().roundTripSeconds > 0.0)
    {
        state.counters["ratio_to_round_trip"] = seconds / TheRun().roundTripSeconds;
    }
}

// The baseline first: the ratios of the others are to its figure of this run.
BENCHMARK(TrivialRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PrepareBiQuery)
    ->ArgNames({ "tables", "items" })
    ->ArgsProduct({ { 3, 6 }, { 20, 50 } })
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
