// Raw-client fetch baseline: the project's HiveServer2 client fetching the
// 1,000,000-row benchmark table from the test server on loopback. The
// counters give rows per second and the client thread's CPU time per value;
// the server runs on threads of its own and serves prebuilt row blocks.
#include "TestServer/HS2Client.h"
#include "TestServer/ServerConfig.h"
#include "TestServer/TestServer.h"

#include <benchmark/benchmark.h>
#include <thrift/TOutput.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace
{
using namespace Orvex::TestServer;

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TestServer& Server()
{
    static std::unique_ptr<TestServer> server = []
    {
        ServerConfig config;
        config.dataFiles = {ORVEX_BENCH_DATA};
        auto started = std::make_unique<TestServer>(config);
        started->Start();
        return started;
    }();
    return *server;
}

void FetchBenchmarkTable(benchmark::State& state)
{
    apache::thrift::GlobalOutput.setOutputFunction([](const char*) {});
    HS2Client::Options options;
    options.port = Server().Port();
    HS2Client client(options);
    client.OpenSession();
    const std::string statement = "SELECT * FROM bench.million";
    // The first execution builds the server's row blocks.
    client.Close(client.Execute(statement));
    std::size_t rows = 0;
    std::size_t values = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state)
    {
        const auto operation = client.Execute(statement);
        const std::size_t columns = client.Columns(operation).size();
        for (;;)
        {
            const auto block = client.Fetch(operation, state.range(0));
            if (block.results.rows.empty())
            {
                break;
            }
            benchmark::DoNotOptimize(block.results.rows.data());
            rows += block.results.rows.size();
            values += block.results.rows.size() * columns;
        }
        client.Close(operation);
    }
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["rows/s"] = static_cast<double>(rows) / wall;
    state.counters["client_cpu_ns/value"] = values > 0 ? cpu * 1e9 / static_cast<double>(values) : 0.0;
}

BENCHMARK(FetchBenchmarkTable)
    ->Arg(1024)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
} // namespace
