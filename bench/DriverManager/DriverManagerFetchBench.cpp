// The ten-column bench.million through the driver manager and the driver:
// SQLFetch into bound columns at rowsets 1 and 1000, on the native path and on
// the default path through the driver's SQL engine, and pyodbc's fetchall in
// a child process, each against the raw HiveServer2 client reading the same
// rows from the same server in the same run. The figure is client CPU time
// (user plus system of the client process) per value; wall time and the peak
// resident set while fetching stand beside it. The server is a child process,
// started once, so its work is not the client's.
#include "DriverManager/OdbcHandles.h"
#include "DriverManager/ShippedConfiguration.h"
#include "TestServer/HS2Client.h"
#include "integration/ChildServer.h"

#include <benchmark/benchmark.h>
#include <thrift/TOutput.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex;

constexpr std::size_t COLUMNS = 10;
constexpr std::int64_t ROWS_PER_BLOCK = 10000;
const std::string STATEMENT = "SELECT * FROM bench.million";

double Seconds(const timeval& in_time)
{
    return static_cast<double>(in_time.tv_sec) + static_cast<double>(in_time.tv_usec) * 1e-6;
}

double CpuSeconds(const rusage& in_usage)
{
    return Seconds(in_usage.ru_utime) + Seconds(in_usage.ru_stime);
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuSeconds(usage);
}

// The peak resident set is reset so that it covers one benchmark only.
void ResetPeakResidentSet()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakResidentMiB()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
    {
        if (0 == line.rfind("VmHWM:", 0))
        {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

struct Run
{
    IntegrationTest::ChildServer server{ { "--data", ORVEX_BENCH_DATA } };
    ManagerTest::ShippedConfiguration configuration;
    double rawCpuPerValue = 0.0;

    // The native path, or the default path through the driver's SQL engine.
    std::string ConnectionString(bool in_native = true) const
    {
        return std::string("DRIVER={") + ManagerTest::DRIVER_NAME + "};Host=127.0.0.1;Port=" +
               std::to_string(server.Port()) + (in_native ? ";UseNativeQuery=1" : "") +
               ";RowsFetchedPerBlock=" + std::to_string(ROWS_PER_BLOCK);
    }
};

Run& TheRun()
{
    static Run run;
    return run;
}

// Client CPU per value, the ratio to the raw client's and the rows per second.
void Report(benchmark::State& io_state, double in_cpu, double in_wall, std::size_t in_rows, bool in_isBaseline = false)
{
    const double values = static_cast<double>(in_rows * COLUMNS);
    const double cpuPerValue = (in_rows > 0) ? in_cpu * 1e9 / values : 0.0;
    if (in_isBaseline)
    {
        TheRun().rawCpuPerValue = cpuPerValue;
    }
    io_state.counters["client_cpu_ns/value"] = cpuPerValue;
    io_state.counters["wall_ns/value"] = (in_rows > 0) ? in_wall * 1e9 / values : 0.0;
    io_state.counters["rows/s"] = static_cast<double>(in_rows) / in_wall;
    if (TheRun().rawCpuPerValue > 0.0)
    {
        io_state.counters["cpu_ratio_to_raw"] = cpuPerValue / TheRun().rawCpuPerValue;
    }
}

void RawClient(benchmark::State& state)
{
    apache::thrift::GlobalOutput.setOutputFunction([](const char*) {});
    TestServer::HS2Client::Options options;
    options.port = TheRun().server.Port();
    TestServer::HS2Client client(options);
    client.OpenSession();
    // The first execution builds the server's row blocks.
    client.Close(client.Execute(STATEMENT));
    ResetPeakResidentSet();
    std::size_t rows = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
    {
        const auto operation = client.Execute(STATEMENT);
        for (;;)
        {
            const auto block = client.Fetch(operation, ROWS_PER_BLOCK);
            if (block.results.rows.empty())
            {
                break;
            }
            benchmark::DoNotOptimize(block.results.rows.data());
            rows += block.results.rows.size();
        }
        client.Close(operation);
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    Report(state, cpu, std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), rows, true);
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

// Column-wise bound buffers for a rowset of bench.million.
struct BoundRowset
{
    explicit BoundRowset(std::size_t in_rows) :
        id(in_rows), small(in_rows), shortValue(in_rows), tiny(in_rows), flag(in_rows), ratio(in_rows),
        fraction(in_rows), label(in_rows * LABEL), stamp(in_rows), amount(in_rows * AMOUNT),
        lengths(COLUMNS, std::vector<SQLLEN>(in_rows))
    {
    }

    bool Bind(SQLHSTMT in_statement)
    {
        const struct
        {
            SQLSMALLINT type;
            void* buffer;
            SQLLEN width;
        } columns[COLUMNS] = {
            { SQL_C_SBIGINT, id.data(), sizeof(SQLBIGINT) },
            { SQL_C_SLONG, small.data(), sizeof(SQLINTEGER) },
            { SQL_C_SSHORT, shortValue.data(), sizeof(SQLSMALLINT) },
            { SQL_C_STINYINT, tiny.data(), sizeof(SQLSCHAR) },
            { SQL_C_BIT, flag.data(), sizeof(SQLCHAR) },
            { SQL_C_DOUBLE, ratio.data(), sizeof(SQLDOUBLE) },
            { SQL_C_FLOAT, fraction.data(), sizeof(SQLREAL) },
            { SQL_C_CHAR, label.data(), LABEL },
            { SQL_C_TYPE_TIMESTAMP, stamp.data(), sizeof(SQL_TIMESTAMP_STRUCT) },
            { SQL_C_CHAR, amount.data(), AMOUNT },
        };
        for (SQLUSMALLINT i = 0; i < COLUMNS; ++i)
        {
            if (!SQL_SUCCEEDED(SQLBindCol(in_statement, static_cast<SQLUSMALLINT>(i + 1), columns[i].type,
                    columns[i].buffer, columns[i].width, lengths[i].data())))
            {
                return false;
            }
        }
        return true;
    }

    static constexpr SQLLEN LABEL = 32;
    static constexpr SQLLEN AMOUNT = 32;
    std::vector<SQLBIGINT> id;
    std::vector<SQLINTEGER> small;
    std::vector<SQLSMALLINT> shortValue;
    std::vector<SQLSCHAR> tiny;
    std::vector<SQLCHAR> flag;
    std::vector<SQLDOUBLE> ratio;
    std::vector<SQLREAL> fraction;
    std::vector<SQLCHAR> label;
    std::vector<SQL_TIMESTAMP_STRUCT> stamp;
    std::vector<SQLCHAR> amount;
    std::vector<std::vector<SQLLEN>> lengths;
};

void BoundFetch(benchmark::State& state)
{
    const auto rowsetSize = static_cast<std::size_t>(state.range(0));
    const bool native = (0 != state.range(1));
    // The driver manager reads where its files are when the first environment is made.
    const std::string connectionString = TheRun().ConnectionString(native);
    ManagerTest::OdbcConnection connection;
    if (!SQL_SUCCEEDED(connection.DriverConnect(connectionString)))
    {
        state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_DBC, connection.Handle()).c_str());
        return;
    }
    ManagerTest::OdbcStatement statement(connection);
    BoundRowset rowset(rowsetSize);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rowsetSize), 0);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    if (!rowset.Bind(statement.Handle()))
    {
        state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_STMT, statement.Handle()).c_str());
        return;
    }
    // The default path sends its own text, whose row blocks the server builds at its first execution.
    if (!SQL_SUCCEEDED(statement.ExecDirect(STATEMENT)))
    {
        state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_STMT, statement.Handle()).c_str());
        return;
    }
    SQLCloseCursor(statement.Handle());
    ResetPeakResidentSet();
    std::size_t rows = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
    {
        if (!SQL_SUCCEEDED(statement.ExecDirect(STATEMENT)))
        {
            state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_STMT, statement.Handle()).c_str());
            return;
        }
        SQLRETURN rc = SQL_SUCCESS;
        while (SQL_SUCCEEDED(rc = SQLFetch(statement.Handle())))
        {
            rows += fetched;
        }
        if (SQL_NO_DATA != rc)
        {
            state.SkipWithError(ManagerTest::Diagnostics(SQL_HANDLE_STMT, statement.Handle()).c_str());
            return;
        }
        SQLCloseCursor(statement.Handle());
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    Report(state, cpu, std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), rows);
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

// One run of the script in a child process: its CPU time, wall time and peak set.
struct ChildUsage
{
    double cpu = 0.0;
    double wall = 0.0;
    double peakMiB = 0.0;
    bool succeeded = false;
};

ChildUsage RunScript(const char* in_mode)
{
    ChildUsage usage;
    setenv("ORVEX_CONNECTION_STRING", TheRun().ConnectionString().c_str(), 1);
    const auto wallStart = std::chrono::steady_clock::now();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (0 == child)
    {
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout))
        {
            (void)quiet;
        }
        execl(ORVEX_PYTHON, ORVEX_PYTHON, ORVEX_PYODBC_SCRIPT, in_mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage resources{};
    wait4(child, &status, 0, &resources);
    usage.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    usage.cpu = CpuSeconds(resources);
    usage.peakMiB = static_cast<double>(resources.ru_maxrss) / 1024.0;
    usage.succeeded = WIFEXITED(status) && (0 == WEXITSTATUS(status));
    return usage;
}

// The script's start-up and connect, measured alone, are taken from its fetch.
void PyodbcFetchall(benchmark::State& state)
{
    double cpu = 0.0;
    double wall = 0.0;
    double peak = 0.0;
    std::size_t rows = 0;
    for (auto _ : state)
    {
        const ChildUsage connectOnly = RunScript("connect");
        const ChildUsage fetchall = RunScript("fetchall");
        if (!connectOnly.succeeded || !fetchall.succeeded)
        {
            state.SkipWithError("the pyodbc script failed");
            return;
        }
        cpu += fetchall.cpu - connectOnly.cpu;
        wall += fetchall.wall - connectOnly.wall;
        peak = std::max(peak, fetchall.peakMiB);
        rows += 1000000;
    }
    Report(state, cpu, wall, rows);
    state.counters["peak_rss_MiB"] = peak;
}

// The baseline first: the ratios of the others are to its figure of this run.
BENCHMARK(RawClient)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BoundFetch)
    ->ArgNames({ "rowset", "native" })
    ->Args({ 1, 1 })
    ->Args({ 1000, 1 })
    ->Args({ 1, 0 })
    ->Args({ 1000, 0 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(PyodbcFetchall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
