// The prepare cost of typical BI queries (joins of three to six tables, 20 to 50
// select items with CASE and scalar-function escapes, GROUP BY): parse, build and
// regenerate as Impala SQL on an engine whose tables cost nothing to open, as a
// ratio to a loopback round trip of SELECT 1 with the raw HiveServer2 client
// against the test server in the same run.

#include "AEBuilder/FakeDataEngine.h"
#include "bench/BIQueryText.h"
#include "ImpalaODBC/GeneratorTestSupport.h"

#include "ImpalaODBC/ImpalaSQLGenerator.h"
#include "TestServer/HS2Client.h"
#include "TestServer/ServerConfig.h"
#include "TestServer/TestServer.h"

#include <benchmark/benchmark.h>
#include <thrift/TOutput.h>

#include <sql.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex;
using ImpalaODBC::ImpalaSQLGenerator;
using ImpalaODBC::Test::ValueSets;
using ImpalaODBC::Test::ValueSource;

namespace {

constexpr int MOST_TABLES = 6;

SQLEngine::Test::FakeEngineObjects& Objects()
{
    static SQLEngine::Test::FakeEngineObjects* objects = [] {
        auto* made = new SQLEngine::Test::FakeEngineObjects();
        for (int t = 1; t <= MOST_TABLES; ++t)
        {
            made->m_engine.AddTable("C", "", "t" + std::to_string(t),
                { { "id", SQL_INTEGER }, { "name", SQL_VARCHAR, 40 }, { "city", SQL_VARCHAR, 40 },
                    { "since", SQL_TYPE_TIMESTAMP } });
        }
        return made;
    }();
    return *objects;
}

double s_roundTripSeconds = 0.0;

// The baseline first: the ratios of the others are to its figure of this run.
void BM_LoopbackRoundTrip(benchmark::State& state)
{
    apache::thrift::GlobalOutput.setOutputFunction([](const char*) {});
    TestServer::ServerConfig config;
    config.dataFiles = { ORVEX_SAMPLE_DATA };
    TestServer::TestServer server(config);
    server.Start();
    TestServer::HS2Client::Options options;
    options.port = server.Port();
    TestServer::HS2Client client(options);
    client.OpenSession();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        const auto operation = client.Execute("SELECT 1");
        benchmark::DoNotOptimize(client.Fetch(operation, 1).results.rows.size());
        client.Close(operation);
    }
    s_roundTripSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrepareAndWrite(benchmark::State& state)
{
    const std::string sql = Bench::BIQueryText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
        [](int in_table) { return "t" + std::to_string(in_table); });
    std::size_t length = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        std::unique_ptr<SQLEngine::Test::FakeQueryExecutor> executor = Objects().Prepare(sql);
        ValueSets sets(std::vector<std::vector<ValueSource>>(1));
        std::string text;
        ImpalaSQLGenerator::Generate(executor->GetStatements(), &sets, text);
        length = text.size();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["text_bytes"] = static_cast<double>(length);
    if (s_roundTripSeconds > 0.0)
    {
        state.counters["ratio_to_round_trip"] = seconds / s_roundTripSeconds;
    }
}
BENCHMARK(BM_PrepareAndWrite)
    ->ArgNames({ "tables", "items" })
    ->ArgsProduct({ { 3, 6 }, { 20, 50 } })
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
