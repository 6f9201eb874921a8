// The 1,000,000-row benchmark table from the test server on loopback, at three block
// sizes: through the driver's HiveServer2 client alone and through the driver's result
// set and its prefetch thread, beside the project's raw client in the same run as the
// baseline. Each reports rows per second and the growth of the process's peak resident
// set over its run; the test server runs in this process too, serves prebuilt row
// blocks, and costs all of them the same.
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IDataEngine.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaConnection.h"
#include "ImpalaODBC/ImpalaDriver.h"
#include "ImpalaODBC/ImpalaEnvironment.h"
#include "ImpalaODBC/ImpalaExecutionContext.h"
#include "ImpalaODBC/ImpalaStatement.h"
#include "ImpalaODBC/ThriftRowSetBuffer.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "TestServer/HS2Client.h"
#include "TestServer/ServerConfig.h"
#include "TestServer/TestServer.h"
#include "ThriftExtension/TEUtils.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>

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
        // The first execution builds the server's row blocks, which no client's
        // resident set should carry.
        TestServer::HS2Client::Options options;
        options.port = started->Port();
        TestServer::HS2Client client(options);
        client.OpenSession();
        client.Close(client.Execute(STATEMENT));
        return started;
    }();
    return *server;
}

// The typed-data singletons, as the driver's initialization installs them.
template <typename... Singletons>
void InstallSingletons()
{
    const auto install = [](auto* in_none) {
        using Singleton = std::remove_pointer_t<decltype(in_none)>;
        if (nullptr == Support::SingletonWrapperT<Singleton>::s_instance)
        {
            Support::SingletonWrapperT<Singleton>::SetInstance(new Singleton());
        }
    };
    (install(static_cast<Singletons*>(nullptr)), ...);
}

// A field of /proc/self/status, in kB.
double StatusKilobytes(const std::string& in_field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (0 == line.rfind(in_field + ":", 0))
        {
            return std::stod(line.substr(in_field.size() + 1));
        }
    }
    return 0.0;
}

// The resident set when made, with the process's peak reset to it.
struct RssBase
{
    RssBase()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_kilobytes = StatusKilobytes("VmRSS");
    }

    double m_kilobytes = 0.0;
};

// Runs in_fetchAll once per iteration; reports rows per second and how far the peak
// resident set rose above in_base, taken before the client was set up and warmed.
template <typename FetchAll>
void Measure(benchmark::State& state, const RssBase& in_base, FetchAll in_fetchAll)
{
    std::size_t rows = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        rows += in_fetchAll();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["rows/s"] = static_cast<double>(rows) / wall;
    state.counters["peak_rss_growth_MB"] = (StatusKilobytes("VmHWM") - in_base.m_kilobytes) / 1024.0;
}

// A driver connection to the server, statements sent as written, with the given block size.
struct DriverConnection
{
    explicit DriverConnection(std::int64_t in_blockSize)
    {
        DSI::DSIConnSettingRequestMap settings;
        settings[L"Host"] = Support::Variant(Support::orvex_wstring(L"127.0.0.1"));
        settings[L"Port"] = Support::Variant(static_cast<std::uint16_t>(Server().Port()));
        settings[L"UseNativeQuery"] = Support::Variant(Support::orvex_wstring(L"1"));
        settings[L"RowsFetchedPerBlock"] = Support::Variant(static_cast<std::int32_t>(in_blockSize));
        m_connection.Connect(settings);
    }

    ImpalaODBC::ImpalaDriver m_driver{ L"Orvex", L"Orvex Impala ODBC Driver" };
    ImpalaODBC::ImpalaEnvironment m_environment{ &m_driver };
    ImpalaODBC::ImpalaConnection m_connection{ &m_environment };
};

void RawClient(benchmark::State& state)
{
    Server();
    const RssBase base;
    TestServer::HS2Client::Options options;
    options.port = Server().Port();
    TestServer::HS2Client client(options);
    client.OpenSession();
    Measure(state, base, [&] {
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
    Server();
    const RssBase base;
    DriverConnection driver(state.range(0));
    ImpalaODBC::ImpalaClient& client = *driver.m_connection.GetClient();
    Measure(state, base, [&] {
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

// Every row is moved to and its first column read, as an application fetching one
// bound column does.
void DriverResultSet(benchmark::State& state)
{
    Server();
    const RssBase base;
    InstallSingletons<Support::SqlDataTypeUtilities, Support::SqlCDataTypeUtilities, Support::SqlTypeMetadataFactory,
        Support::SqlConverterFactory, Support::SqlDataFactory>();
    DriverConnection driver(state.range(0));
    ImpalaODBC::ImpalaStatement statement(&driver.m_connection);
    const auto run = [&] {
        std::unique_ptr<DSI::IDataEngine> engine(statement.CreateDataEngine());
        std::unique_ptr<DSI::IQueryExecutor> executor(
            engine->Prepare(Support::orvex_wstring(std::wstring(STATEMENT.begin(), STATEMENT.end()))));
        DSI::IResult& result = *executor->GetResults()->GetCurrentResult();
        std::unique_ptr<Support::SqlData> value(Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance
                ->CreateNewSqlData(result.GetSelectColumns()->GetColumn(0)->GetMetadata()));
        std::size_t rows = 0;
        while (result.Move(DSI::DIR_NEXT, 0))
        {
            result.RetrieveData(0, value.get(), 0, -1);
            benchmark::DoNotOptimize(value->GetBuffer());
            ++rows;
        }
        result.CloseCursor();
        return rows;
    };
    Measure(state, base, run);
}

BENCHMARK(RawClient)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(DriverClient)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(DriverResultSet)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
