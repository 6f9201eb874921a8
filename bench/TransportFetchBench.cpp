// Fetch throughput of the driver's transports: the 1,000,000-row benchmark
// table fetched with the raw HiveServer2 bindings from in-process test
// servers on loopback. The baseline is libthrift's buffered socket with the
// buffers of the project's hs2 client; the others are the SASL PLAIN
// transport with plain frames (with the receive buffer the driver asks for,
// 1000 bytes, and with the largest, 65536), TLS with the binary protocol
// buffered on top, and HTTP with Basic credentials.
#include "Support/LogLevel.h"
#include "TCLIService.h"
#include "TestServer/ServerConfig.h"
#include "TestServer/TestServer.h"
#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TETHttpClient.h"
#include "ThriftExtension/TETSSLSocket.h"
#include "ThriftExtension/TETSSLSocketFactory.h"
#include "ThriftExtension/TETSaslClientTransport.h"
#include "ThriftExtension/TEUtils.h"

#include "DSI/DSILogger.h"

#include <benchmark/benchmark.h>
#include <thrift/TOutput.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace
{
using namespace Orvex;
using apache::thrift::transport::TTransport;

// The buffer sizes of the project's hs2 client.
constexpr std::uint32_t BUFFER = 64 * 1024;

// The values travel through the benchmark arguments as plain integers and are cast back in
// FetchThroughTransport, so reports show 0 to 3 in this order.
enum Transport
{
    BUFFERED_SOCKET,
    SASL_PLAIN,
    TLS,
    HTTP
};

// Creates the test certificates once per process and returns the directory holding them. If the
// script fails, the exception leaves the static uninitialized, so the next call tries again with a
// new directory.
const std::string& CertificateDir()
{
    static const std::string dir = []
    {
        char pattern[] = "/tmp/orvex-bench-certs-XXXXXX";
        const std::string made = mkdtemp(pattern);
        // ORVEX_TEST_CERTS_SCRIPT has to expand to a string literal, because it is joined to the
        // literals on either side at compile time.
        if (0 != std::system(("bash '" ORVEX_TEST_CERTS_SCRIPT "' '" + made + "' >/dev/null 2>&1").c_str()))
        {
            throw std::runtime_error("make-test-certs.sh failed");
        }
        return made;
    }();
    return dir;
}

// Keeps one server per transport, started on first request and alive until the process exits. The
// two SASL PLAIN runs therefore use the same server.
TestServer::TestServer& Server(Transport transport)
{
    static std::map<Transport, std::unique_ptr<TestServer::TestServer>> servers;
    // operator[] inserts an empty pointer for a new transport, and the reference lets the code
    // below fill that map entry in place.
    auto& server = servers[transport];
    if (!server)
    {
        TestServer::ServerConfig config;
        config.dataFiles = {ORVEX_BENCH_DATA};
        if (SASL_PLAIN == transport || HTTP == transport)
        {
            // These must match the user, password and Basic credentials that Connection puts in
            // its settings.
            config.saslUser = "bench";
            config.saslPassword = "bench";
        }
        config.http = HTTP == transport;
        if (TLS == transport)
        {
            config.certFile = CertificateDir() + "/server.pem";
            config.keyFile = CertificateDir() + "/server.key";
        }
        server = std::make_unique<TestServer::TestServer>(config);
        server->Start();
    }
    return *server;
}

// The SASL transport logs through this; at LOG_OFF nothing reaches it.
class SilentLogger : public DSI::DSILogger
{
public:
    SilentLogger() : DSILogger(Support::LOG_OFF, "", "en-US") {}
    void LogLine(Support::LogLevel, const char*, const char*, const char*, const char*, va_list&) override {}
};

// Everything one connection of a transport needs, alive as long as it is.
struct Connection
{
    // Brings a connection to the point where statements can run: it starts the server if needed,
    // fills the settings, builds and opens the transport, then opens a session. One set of
    // settings is filled for all kinds, whichever transport is chosen.
    Connection(Transport kind, std::uint32_t saslBufferSize)
    {
        const int port = Server(kind).Port();
        // The TLS case does not use this socket; its factory creates another one, and this one is
        // never opened.
        auto socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", port);
        settings.m_uid = "bench";
        settings.m_pwd = "bench";
        settings.m_saslAuthMech = ThriftExtension::PLAIN;
        settings.m_saslTransportBufSize = saslBufferSize;
        settings.m_trustedCertsPath = CertificateDir() + "/ca.pem";
        settings.m_httpAuthType = ThriftExtension::BASIC;
        settings.m_httpBasicCredentials = "bench:bench";
        settings.m_httpPath = "/";
        // Encodes the string in place, as HTTP Basic authentication needs user and password joined
        // by a colon and then in Base64; the 11 characters become 16.
        ThriftExtension::TEUtils::EncodeBase64(settings.m_httpBasicCredentials);
        switch (kind)
        {
        case BUFFERED_SOCKET:
            transport =
                std::make_shared<apache::thrift::transport::TBufferedTransport>(socket, BUFFER, BUFFER);
            break;
        case SASL_PLAIN:
            // Not wrapped in a TBufferedTransport like the plain and TLS sockets, so the buffer
            // size from the settings is not hidden behind a second buffer.
            transport = std::make_shared<ThriftExtension::TETSaslClientTransport>(socket, settings, log);
            break;
        case TLS:
            // The factory is a member, declared before the transport, so it outlives the socket it
            // creates.
            factory = std::make_unique<ThriftExtension::TETSSLSocketFactory>(settings);
            transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(
                factory->createSocket("localhost", port), BUFFER, BUFFER);
            break;
        case HTTP:
            transport = std::make_shared<ThriftExtension::TETHttpClient>(
                socket, "127.0.0.1", std::to_string(port), settings, requests, nullptr);
            break;
        }
        transport->open();
        client = std::make_unique<HS2::TCLIServiceClient>(
            std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport));
        HS2::TOpenSessionReq request;
        // Version 5 is the last one with row-based results; from version 6 HiveServer2 sends
        // columns. FetchAll counts results.rows and would take a columnar block for the end of the
        // data.
        request.__set_client_protocol(HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5);
        client->OpenSession(session, request);
    }

    // Executes the statement and fetches every row; answers the row count.
    std::size_t FetchAll(const std::string& statement, std::int64_t blockSize)
    {
        HS2::TExecuteStatementReq execute;
        execute.__set_sessionHandle(session.sessionHandle);
        execute.__set_statement(statement);
        HS2::TExecuteStatementResp executed;
        client->ExecuteStatement(executed, execute);
        HS2::TFetchResultsReq fetch;
        fetch.__set_operationHandle(executed.operationHandle);
        fetch.__set_orientation(HS2::TFetchOrientation::FETCH_NEXT);
        fetch.__set_maxRows(blockSize);
        std::size_t rows = 0;
        // An empty block marks the end, so there is always one more fetch than there are blocks
        // with rows: a million rows in full blocks of 10,000 take 101 calls.
        for (;;)
        {
            // A new response for each block keeps rows of the previous one out of the count;
            // allocating and freeing the rows is part of the measured cost.
            HS2::TFetchResultsResp block;
            client->FetchResults(block, fetch);
            if (block.results.rows.empty())
            {
                break;
            }
            benchmark::DoNotOptimize(block.results.rows.data());
            rows += block.results.rows.size();
        }
        // Ends the operation on the server, so repeated calls on the same session do not leave
        // finished statements open.
        HS2::TCloseOperationReq close;
        close.__set_operationHandle(executed.operationHandle);
        HS2::TCloseOperationResp closed;
        client->CloseOperation(closed, close);
        return rows;
    }

    // The declaration order matters: members are destroyed in reverse, so the client and the
    // transport go before the factory, settings and logger that they were built with.
    SilentLogger log;
    ThriftExtension::TESettings settings;
    std::uint16_t requests = 0;
    std::unique_ptr<ThriftExtension::TETSSLSocketFactory> factory;
    std::shared_ptr<TTransport> transport;
    std::unique_ptr<HS2::TCLIServiceClient> client;
    HS2::TOpenSessionResp session;
};

void FetchThroughTransport(benchmark::State& state)
{
    // Silences libthrift's own messages; the setting is global and applies to the whole process,
    // servers included.
    apache::thrift::GlobalOutput.setOutputFunction([](const char*) {});
    // Connecting, any handshake and opening the session happen here, outside the timed loop, so
    // only executing, fetching and closing are measured.
    Connection connection(static_cast<Transport>(state.range(0)), static_cast<std::uint32_t>(state.range(2)));
    const std::string statement = "SELECT * FROM bench.million";
    // The first execution builds the server's row blocks.
    connection.FetchAll(statement, state.range(1));
    // Adds up the rows really received, without the warm-up fetch, so the rate does not rest on an
    // assumed table size.
    std::size_t rows = 0;
    for (auto _ : state)
    {
        rows += connection.FetchAll(statement, state.range(1));
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

// Wall-clock time is used because the servers work in the same process and the client spends part
// of the time waiting for them, which CPU time of the benchmark thread would miss. Three
// iterations are fixed for every transport.
BENCHMARK(FetchThroughTransport)
    ->ArgNames({"transport", "block", "saslbuffer"})
    ->Args({BUFFERED_SOCKET, 10000, 0})
    ->Args({SASL_PLAIN, 10000, 1000})
    ->Args({SASL_PLAIN, 10000, 65536})
    ->Args({TLS, 10000, 0})
    ->Args({HTTP, 10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
} // namespace
