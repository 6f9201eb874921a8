/*
 * Runs whole sessions over the HTTP transport against a child server that demands a user and a
 * password, once over a plain socket and once over TLS. Each test wraps a socket in the HTTP
 * client and compares the text that Query makes of the session. The plain test also counts the
 * requests and checks that wrong or absent credentials end in status 401.
 */
#include "TransportTestSupport.h"

#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TETHttpClient.h"
#include "ThriftExtension/TETSSLSocket.h"
#include "ThriftExtension/TETSSLSocketFactory.h"
#include "ThriftExtension/TEUtils.h"

#include <thrift/transport/TSocket.h>

using namespace Orvex::ThriftExtension;
using namespace Orvex::ThriftExtension::IntegrationTest;

namespace
{

// Takes "user:password" in plain text; the settings hold it in Base64, so it is encoded in place
// here.
TESettings Basic(const std::string& credentials)
{
    TESettings settings;
    settings.m_httpPath = "/cliservice";
    settings.m_httpAuthType = BASIC;
    settings.m_httpBasicCredentials = credentials;
    TEUtils::EncodeBase64(settings.m_httpBasicCredentials);
    return settings;
}

TEST(TransportHttp, ASessionRunsWithTheRightBasicCredentialsOnly)
{
    // Declared before the server, so the password file stays as long as the server runs.
    TempDir dir;
    // The newline in the file is not part of the password: the client logs in without it.
    ServerProcess server(
        {"--http", "--sasl-user", "ada", "--sasl-password-file", WriteFile(dir, "password", "s3cret\n")});
    const std::string port = std::to_string(server.Port());

    const TESettings right = Basic("ada:s3cret");
    std::uint16_t requests = 0;
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server.Port());
    EXPECT_EQ(Query(std::make_shared<TETHttpClient>(socket, "127.0.0.1", port, right, requests, nullptr)),
              SAMPLE_ROWS);
    // One request per call: OpenSession; USE (execute, close); the query
    // (execute, a block of rows, the empty block, close); CloseSession.
    EXPECT_EQ(requests, 1 + 2 + 4 + 1);

    for (const TESettings& wrong : {Basic("ada:guess"), Basic("eve:s3cret")})
    {
        auto again = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server.Port());
        EXPECT_EQ(Query(std::make_shared<TETHttpClient>(again, "127.0.0.1", port, wrong, requests, nullptr)),
                  "error: Bad Status: HTTP/1.1 401 Unauthorized");
    }
    TESettings none = right;
    // The right credentials stay in the settings, so the 401 shows that the authorization type
    // alone keeps them from being sent.
    none.m_httpAuthType = NO_AUTHORIZATION;
    auto anonymous = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server.Port());
    EXPECT_EQ(Query(std::make_shared<TETHttpClient>(anonymous, "127.0.0.1", port, none, requests, nullptr)),
              "error: Bad Status: HTTP/1.1 401 Unauthorized");
}

} // namespace

namespace
{

TEST(TransportHttp, OverTls)
{
    TempDir dir;
    const std::string& certificates = Certificates();
    ServerProcess server({"--http", "--tls-cert", certificates + "/server.pem", "--tls-key",
                          certificates + "/server.key", "--sasl-user", "ada", "--sasl-password-file",
                          WriteFile(dir, "password", "s3cret\n")});
    TESettings settings = Basic("ada:s3cret");
    // The same settings serve both layers: the factory takes the trusted certificates from them,
    // the HTTP client the credentials.
    settings.m_trustedCertsPath = certificates + "/ca.pem";
    TETSSLSocketFactory factory(settings);
    std::uint16_t requests = 0;
    EXPECT_EQ(
        Query(std::make_shared<TETHttpClient>(factory.createSocket("localhost", server.Port()), "localhost",
                                              std::to_string(server.Port()), settings, requests, nullptr)),
        SAMPLE_ROWS);
}

} // namespace
