// The driver's HiveServer2 client fetching the 1,000,000-row benchmark table from the
// test server on loopback, beside the project's raw client in the same run as the
// baseline. Both report rows per second; the server serves prebuilt row blocks.
#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaConnection.h"
#include "ImpalaODBC/ImpalaDriver.h"
#include "ImpalaODBC/ImpalaEnvironment.h"
#include "ImpalaODBC/ImpalaExecutionContext.h"
#include "ImpalaODBC/ThriftRowSetBuffer.h"
#include "TestServer/HS2Client.h"
#include "TestServer/ServerConfig.h"
#include "TestServer/TestServer.h"
#include "ThriftExtension/TEUtils.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace
{
using namespace Orvex;

const std::string STATEMENT = "SELECT * FROM bench.million";

TestServer::TestServer& Server()
{
    static std::unique_ptr<TestServer::TestServer> server = []
    {
        ThriftExtension::TEUtils::DisableThriftGlobalLogging();
        TestServer::ServerConfig config;
        config.dataFiles = {ORVEX_BENCH_DATA};
        auto started = std::make_unique<TestServer::TestServer>(config);
        started->Start();
        return started;
    }();
    return *server;
}

// Runs in_fetchAll once per iteration and reports the rows it counted per second.
template <typename FetchAll>
void Measure(benchmark::State& state, FetchAll in_fetchAll)
{
    std::size_t rows = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        rows += in_fetchAll();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["rows/s"] = static_cast<double>(rows) / wall;
}

void RawClient(benchmark::State& state)
{
    TestServer::HS2Client::Options options;
    options.port = Server().Port();
    TestServer::HS2Client client(options);
    client.OpenSession();
    // The first execution builds the server's row blocks.
    client.Close(client.Execute(STATEMENT));
    Measure(state, [&] {
        std::size_t rows = 0;
        const auto operation = client.Execute(STATEMENT);
        for (;;)
        {
            const auto block = client.Fetch(operation, state.range(0));
            if (block.results.rows.empty())
            {
                break;
            }
            rows += block.results.rows.size();
        }
        client.Close(operation);
        return rows;
    });
}

void DriverClient(benchmark::State& state)
{
    ImpalaODBC::ImpalaDriver driver(L"Orvex", L"Orvex Impala ODBC Driver");
    ImpalaODBC::ImpalaEnvironment environment(&driver);
    ImpalaODBC::ImpalaConnection connection(&environment);
    DSI::DSIConnSettingRequestMap settings;
    settings[L"Host"] = Support::Variant(Support::orvex_wstring(L"127.0.0.1"));
    settings[L"Port"] = Support::Variant(static_cast<std::uint16_t>(Server().Port()));
    settings[L"RowsFetchedPerBlock"] = Support::Variant(static_cast<std::int32_t>(state.range(0)));
    connection.Connect(settings);
    ImpalaODBC::ImpalaClient& client = *connection.GetClient();
    Measure(state, [&] {
        std::size_t rows = 0;
        ImpalaODBC::ImpalaExecutionContext context;
        client.ExecuteStatement(STATEMENT, context);
        ImpalaODBC::ThriftRowSetBuffer buffer;
        do
        {
            client.FetchNRows(context, buffer);
            ImpalaODBC::ImpalaClient::CheckFetchErrors(buffer);
            rows += buffer.m_rowCount;
        } while (buffer.m_hasRows);
        client.CloseOperation(context);
        return rows;
    });
}

BENCHMARK(RawClient)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DriverClient)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
