// hs2: a small HiveServer2 command-line client. Runs statements and prints
// their rows; --bench measures the raw fetch rate of the benchmark table.
#include "TestServer/ClientError.h"
#include "TestServer/HS2Client.h"

#include <thrift/Thrift.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using Orvex::TestServer::HS2Client;

const char* const s_usage =
    "usage: hs2 --port N [options] -e STATEMENT [-e STATEMENT ...]\n"
    "       hs2 --port N [options] --bench\n"
    "  --host HOST            server host (default 127.0.0.1)\n"
    "  --user USER            SASL PLAIN user name\n"
    "  --password-file FILE   SASL PLAIN password (first line of FILE)\n"
    "  --kerberos-service S   SASL GSSAPI with the ticket cache, principal S/HOST\n"
    "  --kerberos-host HOST   the host part of that principal (default localhost)\n"
    "  --tls                  connect with TLS\n"
    "  --ca FILE              trusted certificates for TLS (PEM)\n"
    "  --max-rows N           rows per fetch (default 10000)\n"
    "  --bench                fetch the benchmark table and report rows/s and CPU time per value\n"
    "  --bench-statement SQL  the statement --bench runs (default SELECT * FROM bench.million)\n"
    "  --bench-runs N         timed runs (default 3)\n";

// Counts the processor time of all threads in this process. Time spent waiting for the server is
// not in it, which is why the benchmark reports it beside the wall time.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Touches every value the way a consumer would, so decoding is not optimized away.
std::size_t Consume(const Orvex::HS2::TRow& row)
{
    // Unsigned arithmetic wraps on overflow, which does no harm to a checksum.
    std::size_t sum = 0;
    for (const auto& value : row.colVals)
    {
        // Strings add their length and numbers their value. Members not tested here, such as
        // booleans and the two smallest integer types, add 1 each.
        if (value.__isset.stringVal)
            sum += value.stringVal.value.size();
        else if (value.__isset.i64Val)
            sum += static_cast<std::size_t>(value.i64Val.value);
        else if (value.__isset.i32Val)
            sum += static_cast<std::size_t>(value.i32Val.value);
        else if (value.__isset.doubleVal)
            sum += static_cast<std::size_t>(value.doubleVal.value);
        else
            sum += 1;
    }
    return sum;
}

// Runs one statement from Execute to Close. A statement without a result set gets a single OK
// line; otherwise the column names, the tab-separated rows and a row count are printed.
void Print(HS2Client& client, const std::string& statement, std::int64_t maxRows)
{
    const auto operation = client.Execute(statement);
    if (!operation.hasResultSet)
    {
        // The row count is optional in the protocol and is shown only when the server set it. It
        // is a double there, and the cast makes it print as 3 rather than 3.000000.
        std::cout << "OK"
                  << (operation.__isset.modifiedRowCount
                          ? " (" + std::to_string(static_cast<long long>(operation.modifiedRowCount)) +
                                " rows changed)"
                          : "")
                  << "\n";
        client.Close(operation);
        return;
    }
    const auto columns = client.Columns(operation);
    for (std::size_t c = 0; c < columns.size(); ++c)
    {
        std::cout << (c ? "\t" : "") << columns[c].columnName;
    }
    std::cout << "\n";
    std::size_t count = 0;
    for (;;)
    {
        const auto block = client.Fetch(operation, maxRows);
        // An empty block is the only sign of the end that is used; a block shorter than maxRows
        // does not stop the loop. If the server fills its blocks, 25 rows at 10 per fetch take
        // four fetches: 10, 10, 5 and 0.
        if (block.results.rows.empty())
        {
            break;
        }
        for (const auto& row : block.results.rows)
        {
            for (std::size_t c = 0; c < row.colVals.size(); ++c)
            {
                std::cout << (c ? "\t" : "") << HS2Client::Text(row.colVals[c]);
            }
            std::cout << "\n";
            ++count;
        }
    }
    client.Close(operation);
    std::cout << "(" << count << (count == 1 ? " row)\n" : " rows)\n");
}

// Executes the statement afresh for each run and times only the fetch loop. With runs at 0 or
// below, just the untimed first execution takes place.
void Bench(HS2Client& client, const std::string& statement, std::int64_t maxRows, int runs)
{
    // The first execution builds the server's row blocks; it is not timed.
    client.Close(client.Execute(statement));
    for (int run = 1; run <= runs; ++run)
    {
        const auto operation = client.Execute(statement);
        // Asked for before the clocks start, so this call stays out of the measurement.
        const auto columns = client.Columns(operation).size();
        std::size_t rows = 0;
        // Printed at the end, so the work in Consume has a visible result. Runs over the same data
        // should show the same number.
        std::size_t checksum = 0;
        // A steady clock is not moved by changes to the system time.
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        for (;;)
        {
            const auto block = client.Fetch(operation, maxRows);
            if (block.results.rows.empty())
            {
                break;
            }
            for (const auto& row : block.results.rows)
            {
                checksum += Consume(row);
            }
            rows += block.results.rows.size();
        }
        // Both clocks are read before Close, so ending the operation is not counted. The last,
        // empty fetch is.
        const double cpu = CpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        client.Close(operation);
        // Rows times columns, the divisor for the CPU time per value: 0.5 s over 1,000,000 rows of
        // 10 columns is 50 ns. An empty result makes it 0, and the output below then shows 0
        // instead of dividing.
        const double values = static_cast<double>(rows * columns);
        std::cout << "run " << run << ": " << rows << " rows x " << columns << " columns in " << wall
                  << " s, " << static_cast<long long>(static_cast<double>(rows) / wall)
                  << " rows/s, client CPU " << (values > 0 ? cpu * 1e9 / values : 0.0)
                  << " ns/value (checksum " << checksum << ")\n";
    }
}
} // namespace

int main(int argc, char** argv)
{
    HS2Client::Options options;
    std::vector<std::string> statements;
    std::int64_t maxRows = 10000;
    bool bench = false;
    std::string benchStatement = "SELECT * FROM bench.million";
    int benchRuns = 3;
    try
    {
        for (int i = 1; i < argc; ++i)
        {
            const std::string option = argv[i];
            // Options without a value are tested before this flag is looked at, so they may stand
            // last. Every option tested after it takes the next argument through ++i, and a new
            // option that needs no value belongs in the first group.
            const bool hasValue = i + 1 < argc;
            if (option == "--tls")
                options.tls = true;
            else if (option == "--bench")
                bench = true;
            else if (option == "--help")
            {
                std::cout << s_usage;
                return 0;
            }
            else if (!hasValue)
            {
                std::cerr << "missing value after " << option << "\n" << s_usage;
                return 2;
            }
            else if (option == "--host")
                options.host = argv[++i];
            else if (option == "--port")
                options.port = std::stoi(argv[++i]);
            else if (option == "--user")
                options.user = argv[++i];
            else if (option == "--password-file")
            {
                // Reading from a file keeps the password itself out of the argument list. Only the
                // first line is used, without its newline.
                std::ifstream in(argv[++i]);
                std::getline(in, options.password);
            }
            else if (option == "--kerberos-service")
                options.kerberosService = argv[++i];
            else if (option == "--kerberos-host")
                options.kerberosHost = argv[++i];
            else if (option == "--ca")
                options.caFile = argv[++i];
            else if (option == "--max-rows")
                maxRows = std::stoll(argv[++i]);
            else if (option == "--bench-statement")
                benchStatement = argv[++i];
            else if (option == "--bench-runs")
                benchRuns = std::stoi(argv[++i]);
            else if (option == "-e")
                statements.push_back(argv[++i]);
            else
            {
                std::cerr << "unknown option " << option << "\n" << s_usage;
                return 2;
            }
        }
    }
    catch (const std::exception&)
    {
        // std::stoi and std::stoll throw when the text is no number or does not fit the type.
        // Wrong arguments end with exit code 2, failures while talking to the server with 1.
        std::cerr << "bad number in the arguments\n" << s_usage;
        return 2;
    }
    // --bench alone is enough; without it at least one -e is needed.
    if (options.port <= 0 || (statements.empty() && !bench))
    {
        std::cerr << s_usage;
        return 2;
    }
    try
    {
        HS2Client client(options);
        client.OpenSession();
        // The statements run in command-line order in one session, and the benchmark follows them.
        // The first failure throws out of the loop, so nothing after it runs.
        for (const auto& statement : statements)
        {
            Print(client, statement, maxRows);
        }
        if (bench)
        {
            Bench(client, benchStatement, maxRows, benchRuns);
        }
    }
    catch (const Orvex::TestServer::ClientError& e)
    {
        // A ClientError can name the call that failed; a Thrift exception brings only its own
        // text.
        std::cerr << "hs2: " << e.Call() << " failed: " << e.Message() << "\n";
        return 1;
    }
    catch (const apache::thrift::TException& e)
    {
        std::cerr << "hs2: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
