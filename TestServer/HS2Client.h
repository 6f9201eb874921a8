#pragma once

#include "TCLIService.h"

#include <thrift/transport/TTransport.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace apache
{
namespace thrift
{
namespace transport
{
class TSSLSocketFactory;
}
} // namespace thrift
} // namespace apache

namespace Orvex
{
namespace TestServer
{

// A small HiveServer2 client on the generated bindings: the hs2 tool and the
// test server's tests talk to servers through it.
class HS2Client
{
public:
    struct Options
    {
        std::string host = "127.0.0.1";
        int port = 0;
        // SASL PLAIN framing when user is set.
        std::string user;
        std::string password;
        // Like the driver, send every protocol write as its own SASL frame.
        bool frameEachWrite = true;
        // SASL GSSAPI for the principal kerberosService/kerberosHost when set.
        std::string kerberosService;
        std::string kerberosHost = "localhost";
        bool tls = false;
        // PEM file of the trusted certificates; none trusts nothing.
        std::string caFile;
    };

    // Connects and opens the transport; Thrift exceptions propagate.
    explicit HS2Client(const Options& options);
    ~HS2Client();
    HS2Client(const HS2Client&) = delete;
    HS2Client& operator=(const HS2Client&) = delete;

    HS2::TCLIServiceClient& Raw() { return *m_client; }

    // Opens a session with client protocol V5; ClientError on an error status.
    HS2::TOpenSessionResp OpenSession(const std::map<std::string, std::string>& configuration = {});
    const HS2::TSessionHandle& Session() const { return m_session; }

    // Executes and polls until the operation leaves RUNNING; ClientError on an
    // error status, or on ERROR_STATE with the operation's log as message.
    // `polls` receives the number of GetOperationStatus calls made.
    HS2::TOperationHandle Execute(const std::string& statement, int* polls = nullptr);

    std::vector<HS2::TColumnDesc> Columns(const HS2::TOperationHandle& operation);

    // One FetchResults call; ClientError on an error status.
    HS2::TFetchResultsResp Fetch(const HS2::TOperationHandle& operation, std::int64_t maxRows);

    // Fetches until the server sends an empty block.
    std::vector<HS2::TRow> FetchAll(const HS2::TOperationHandle& operation, std::int64_t maxRows);

    void Close(const HS2::TOperationHandle& operation);

    // Execute, FetchAll and Close in one.
    std::vector<HS2::TRow> Query(const std::string& statement, std::int64_t maxRows = 1024);

    // The value as text; "NULL" for a value that is not set.
    static std::string Text(const HS2::TColumnValue& value);

private:
    std::shared_ptr<apache::thrift::transport::TSSLSocketFactory> m_tls;
    std::shared_ptr<apache::thrift::transport::TTransport> m_transport;
    std::unique_ptr<HS2::TCLIServiceClient> m_client;
    HS2::TSessionHandle m_session;
    bool m_hasSession = false;
};

} // namespace TestServer
} // namespace Orvex
