#include "RunningServer.h"

#include <gtest/gtest.h>
#include <thrift/TOutput.h>
#include <thrift/transport/TTransportException.h>

#include <cstdlib>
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
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvex-tls-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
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

struct RejectCase
{
    const char* name;
    const char* certificate;
    const char* trusted;
};

class TlsReject : public TlsTest, public testing::WithParamInterface<RejectCase>
{
};

TEST_P(TlsReject, HandshakeFails)
{
    RunningServer server(Config(GetParam().certificate));
    HS2Client::Options options = server.Options();
    options.host = "localhost";
    options.tls = true;
    if (*GetParam().trusted)
    {
        options.caFile = File(GetParam().trusted);
    }
    EXPECT_THROW(server.Connect(options), apache::thrift::transport::TTransportException);
    // The server is unharmed by the failed handshake.
    options.caFile = File("ca.pem");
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
