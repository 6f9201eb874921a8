/*
 * Starts a server as a child process, makes certificates for it and runs one fixed session over
 * whatever transport a test hands in. Query turns the whole session into one string, either the
 * rows or an error text, so a test needs a single comparison with SAMPLE_ROWS or an expected
 * message. The server chooses its own port and reports it through a file, so a test takes the port
 * from the object after its construction.
 */
#pragma once

#include "TCLIService.h"
#include "Support/TestTempDirectory.h"
#include "TestServer/HS2Client.h"

#include <gtest/gtest.h>

#include <thrift/TOutput.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TTransport.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
namespace ThriftExtension
{
namespace IntegrationTest
{

using TempDir = Orvex::Test::TestTempDirectory;

// Writes `content` to the file `name` of `dir`; answers its path.
inline std::string WriteFile(const TempDir& dir, const std::string& name, const std::string& content)
{
    const std::string path = dir.File(name);
    TempDir::WriteFile(path, content);
    return path;
}

// hs2server as a child process on a free port, with the sample data and the
// given options; killed and reaped however the test ends.
class ServerProcess
{
public:
    // Returns when the server has written its port and throws when it ended first; no other time
    // limit applies.
    explicit ServerProcess(const std::vector<std::string>& options)
    {
        const std::string portFile = m_dir.Path() + "/port";
        std::vector<std::string> arguments = {"hs2server", "--port",         "0", "--port-file", portFile,
                                              "--data",    ORVEX_SAMPLE_DATA};
        arguments.insert(arguments.end(), options.begin(), options.end());
        m_pid = fork();
        if (0 == m_pid)
        {
            // Only the child gets here. execv wants a null-terminated array of pointers to
            // writable strings, which stay owned by arguments.
            std::vector<char*> argv;
            for (auto& argument : arguments)
            {
                argv.push_back(&argument[0]);
            }
            argv.push_back(nullptr);
            execv(ORVEX_HS2SERVER_PATH, argv.data());
            // Reached only if execv failed. _exit skips the exit handlers and buffers copied from
            // the test process; the parent then sees an ended child and throws.
            _exit(127);
        }
        for (;;)
        {
            // Opened anew on each round: until the file exists and holds a number, the read fails
            // and the loop goes on.
            std::ifstream in(portFile);
            if (in >> m_port)
            {
                break;
            }
            // WNOHANG makes this a poll: it gives 0 while the child runs and the child's pid once
            // it has ended.
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            {
                m_pid = 0;
                throw std::runtime_error("hs2server ended before it listened");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~ServerProcess()
    {
        if (m_pid > 0)
        {
            // Runs before m_dir is destroyed, so the child is gone when its directory goes. The
            // waitpid collects the exit status, so no zombie stays behind.
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return m_port; }

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

// The test certificates, made once for the process.
inline const std::string& Certificates()
{
    // Both statics are set on the first call. A failed script is not run again: made stays false
    // and later calls throw too.
    static TempDir dir;
    static const bool made =
        0 == std::system(("bash '" ORVEX_TEST_CERTS_SCRIPT "' '" + dir.Path() + "' >/dev/null 2>&1").c_str());
    if (!made)
    {
        throw std::runtime_error("make-test-certs.sh failed");
    }
    return dir.Path();
}

// Opens the transport, runs a query of the sample data through a session
// and answers its rows, one per line with tab-separated values; or
// "error: " and the text of the first failure.
inline std::string Query(const std::shared_ptr<apache::thrift::transport::TTransport>& transport)
{
    // Failed handshakes make the Thrift runtime print; the result says enough.
    apache::thrift::GlobalOutput.setOutputFunction([](const char*) {});
    // A std::exception from here on, a failed open included, becomes the returned text.
    try
    {
        transport->open();
        HS2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport));
        HS2::TOpenSessionReq openReq;
        openReq.__set_client_protocol(HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5);
        HS2::TOpenSessionResp session;
        client.OpenSession(session, openReq);
        if (HS2::TStatusCode::SUCCESS_STATUS != session.status.statusCode)
        {
            return "error: OpenSession " + session.status.errorMessage;
        }
        std::string rows;
        // USE sets the session's database, so the query finds customers in sales.
        for (const char* statement :
             {"USE sales", "SELECT id, name FROM customers WHERE id <= 2 ORDER BY id"})
        {
            HS2::TExecuteStatementReq executeReq;
            executeReq.__set_sessionHandle(session.sessionHandle);
            executeReq.__set_statement(statement);
            HS2::TExecuteStatementResp executed;
            client.ExecuteStatement(executed, executeReq);
            if (HS2::TStatusCode::SUCCESS_STATUS != executed.status.statusCode)
            {
                return "error: ExecuteStatement " + executed.status.errorMessage;
            }
            HS2::TFetchResultsReq fetchReq;
            fetchReq.__set_operationHandle(executed.operationHandle);
            fetchReq.__set_orientation(HS2::TFetchOrientation::FETCH_NEXT);
            fetchReq.__set_maxRows(100);
            // A statement without a result set is not fetched at all. Otherwise the loop runs
            // until an empty block: the two sample rows fit in one block of 100, so the query
            // takes two fetches.
            for (bool more = executed.operationHandle.hasResultSet; more;)
            {
                HS2::TFetchResultsResp block;
                client.FetchResults(block, fetchReq);
                more = !block.results.rows.empty();
                for (const auto& row : block.results.rows)
                {
                    std::string line;
                    for (const auto& value : row.colVals)
                    {
                        line += (line.empty() ? "" : "\t") + TestServer::HS2Client::Text(value);
                    }
                    rows += line + "\n";
                }
            }
            HS2::TCloseOperationReq closeReq;
            closeReq.__set_operationHandle(executed.operationHandle);
            HS2::TCloseOperationResp closed;
            client.CloseOperation(closed, closeReq);
        }
        HS2::TCloseSessionReq closeReq;
        closeReq.__set_sessionHandle(session.sessionHandle);
        HS2::TCloseSessionResp closed;
        client.CloseSession(closed, closeReq);
        transport->close();
        return rows;
    }
    catch (const std::exception& e)
    {
        return std::string("error: ") + e.what();
    }
}

// What Query answers for customers 1 and 2 when the whole session succeeds.
constexpr const char* SAMPLE_ROWS = "1\tAda Lovelace\n2\tÉmile Zola\n";

// A Kerberos realm that cannot be made skips the test, except under CI,
// where it fails with the reason.
inline void RequireOrSkip(bool ready, const std::string& reason)
{
    if (ready)
    {
        return;
    }
    const char* ci = std::getenv("CI");
    if (nullptr != ci && std::string(ci) == "true")
    {
        FAIL() << reason;
    }
    // GTEST_SKIP and FAIL return from this function only, so the caller should have nothing left
    // to do, as in a fixture's SetUp.
    GTEST_SKIP() << reason;
}

// Binds a socket to port 0, asks which port the system chose and closes the socket again. The port
// is not reserved afterwards: another process can take it before the caller does.
inline int FreeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    // The field is in network byte order: on a little-endian machine port 8080 (0x1F90) would read
    // as 36895 (0x901F) without ntohs.
    return ntohs(address.sin_port);
}

} // namespace IntegrationTest
} // namespace ThriftExtension
} // namespace Orvex
