/*
 * Runs the test server with TLS and checks it from the client's side. The fixture has a script
 * write certificates into a temporary directory, and the tests pick server certificates and
 * trusted CA files from it by name. Covered are accepted connections, SASL PLAIN inside TLS, the
 * closing handshake through OpenSSL directly, and handshakes that must fail.
 */
#include "RunningServer.h"

#include <gtest/gtest.h>
#include <thrift/TOutput.h>
#include <thrift/transport/TTransportException.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvex
{
namespace TestServer
{
namespace
{

// Certificates are made once for the suite by the openssl command line.
class TlsTest : public testing::Test
{
public:
    // Runs once for TlsTest and again for TlsReject, which is a suite of its own; each run makes a
    // new directory and TearDownTestSuite removes it.
    static void SetUpTestSuite()
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/orvex-tls-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Set before the script runs, so the teardown knows the directory even if the script
        // fails.
        s_dir = pattern;
        const std::string command = std::string("bash '") + ORVEX_TEST_CERTS_SCRIPT + "' '" + s_dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite()
    {
        const std::string command = "rm -rf '" + s_dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

protected:
    // The name stands for a pair of files: "server" selects server.pem and server.key.
    static ServerConfig Config(const std::string& certificate)
    {
        ServerConfig config = SampleConfig();
        config.certFile = s_dir + "/" + certificate + ".pem";
        config.keyFile = s_dir + "/" + certificate + ".key";
        return config;
    }
    static std::string File(const std::string& name) { return s_dir + "/" + name; }

    static std::string s_dir;
};

std::string TlsTest::s_dir;

TEST_F(TlsTest, AcceptedWithTheCA)
{
    RunningServer server(Config("server"));
    // Both spellings reach the same server, so its one certificate has to be valid for the host
    // name and for the address.
    for (const char* host : {"localhost", "127.0.0.1"})
    {
        SCOPED_TRACE(host);
        HS2Client::Options options = server.Options();
        options.host = host;
        options.tls = true;
        options.caFile = File("ca.pem");
        auto client = server.Connect(options);
        EXPECT_EQ(client->Query("SELECT * FROM greetings").size(), 6u);
    }
}

TEST_F(TlsTest, SaslPlainInsideTls)
{
    ServerConfig config = Config("server");
    config.saslUser = "alice";
    config.saslPassword = "wonderland";
    RunningServer server(config);
    HS2Client::Options options = server.Options();
    options.tls = true;
    options.caFile = File("ca.pem");
    options.user = "alice";
    options.password = "wonderland";
    auto client = server.Connect(options);
    EXPECT_EQ(client->Query("SHOW DATABASES").size(), 4u);
}

// The driver's client closes with two SSL_shutdown calls and waits for the
// server's close_notify.
TEST_F(TlsTest, AnswersCloseNotify)
{
    RunningServer server(Config("server"));
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(SSL_CTX_load_verify_locations(context, File("ca.pem").c_str(), nullptr), 1);
    // With SSL_VERIFY_PEER a server certificate that does not lead to the loaded CA makes
    // SSL_connect fail.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server.Server().Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    EXPECT_EQ(SSL_connect(ssl), 1);
    EXPECT_EQ(SSL_get_verify_result(ssl), X509_V_OK);
    // The first call sends close_notify and returns 0 because the server's has not been read yet.
    // The second waits for it and returns 1 only when it arrives; a server that just dropped the
    // connection would give an error instead.
    EXPECT_EQ(SSL_shutdown(ssl), 0);
    EXPECT_EQ(SSL_shutdown(ssl), 1);
    SSL_free(ssl);
    // SSL_set_fd does not hand over the socket, so SSL_free leaves it open.
    close(fd);
    SSL_CTX_free(context);
}

struct RejectCase
{
    const char* name;
    const char* certificate;
    const char* trusted;
};

// Takes the parameter through WithParamInterface because TlsTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class TlsReject : public TlsTest, public testing::WithParamInterface<RejectCase>
{
};

TEST_P(TlsReject, HandshakeFails)
{
    RunningServer server(Config(GetParam().certificate));
    HS2Client::Options options = server.Options();
    options.host = "localhost";
    options.tls = true;
    // An empty name leaves caFile as server.Options() gave it.
    if (*GetParam().trusted)
    {
        options.caFile = File(GetParam().trusted);
    }
    EXPECT_THROW(server.Connect(options), apache::thrift::transport::TTransportException);
    // The server is unharmed by the failed handshake.
    options.caFile = File("ca.pem");
    // Only the "server" certificate can succeed once ca.pem is trusted; the others would be
    // refused again. So OtherCA fails first and then gets its one row.
    if (std::string(GetParam().certificate) == "server")
    {
        EXPECT_EQ(server.Connect(options)->Query("SELECT 1").size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Certificates, TlsReject,
                         testing::Values(RejectCase{"NoTrustedCertificates", "server", ""},
                                         RejectCase{"OtherCA", "server", "otherca.pem"},
                                         RejectCase{"UntrustedIssuer", "untrusted", "ca.pem"},
                                         RejectCase{"SelfSigned", "selfsigned", "ca.pem"},
                                         RejectCase{"Expired", "expired", "ca.pem"}),
                         [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

} // namespace
} // namespace TestServer
} // namespace Orvex
