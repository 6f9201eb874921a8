#include "RunningServer.h"

#include <gtest/gtest.h>
#include <thrift/transport/TTransportException.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvex
{
namespace TestServer
{
namespace
{

int FreeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// A throwaway Kerberos realm with its own KDC on loopback, made for the suite.
class KerberosTest : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvex-krb-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_dir = pattern;
        const std::string command = std::string("bash '") + ORVEX_TEST_REALM_SCRIPT + "' '" + s_dir + "' " +
                                    std::to_string(FreeLoopbackPort()) + " >/dev/null 2>&1";
        s_ready = std::system(command.c_str()) == 0;
        // The Kerberos library of this process reads the realm's files.
        std::ifstream env(s_dir + "/env");
        for (std::string line; std::getline(env, line);)
        {
            const std::size_t equals = line.find('=');
            if (line.rfind("export ", 0) == 0 && equals != std::string::npos)
            {
                setenv(line.substr(7, equals - 7).c_str(), line.substr(equals + 1).c_str(), 1);
            }
        }
    }
    static void TearDownTestSuite()
    {
        std::ifstream pidFile(s_dir + "/kdc.pid");
        pid_t kdc = 0;
        if (pidFile >> kdc && kdc > 0)
        {
            kill(kdc, SIGTERM);
        }
        EXPECT_EQ(std::system(("rm -rf '" + s_dir + "'").c_str()), 0);
    }

protected:
    void SetUp() override
    {
        if (!s_ready)
        {
            GTEST_SKIP() << "no test realm (krb5-kdc missing?)";
        }
    }

    static std::string s_dir;
    static bool s_ready;
};

std::string KerberosTest::s_dir;
bool KerberosTest::s_ready = false;

TEST_F(KerberosTest, GssapiWithASecurityLayer)
{
    ServerConfig config = SampleConfig();
    config.kerberosService = "impala";
    RunningServer server(config);
    HS2Client::Options options = server.Options();
    options.host = "localhost";
    options.kerberosService = "impala";
    auto client = server.Connect(options);
    EXPECT_EQ(client->Query("SELECT * FROM greetings", 2).size(), 6u);
    const auto calls = server.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().rfind("SaslGssapi\taccepted tester", 0), 0u) << calls.front();
    EXPECT_EQ(calls.front().find("ssf=0"), std::string::npos) << calls.front();
}

TEST_F(KerberosTest, UnknownServicePrincipalFails)
{
    ServerConfig config = SampleConfig();
    config.kerberosService = "impala";
    RunningServer server(config);
    HS2Client::Options options = server.Options();
    options.host = "localhost";
    options.kerberosService = "nosuchservice";
    EXPECT_THROW(server.Connect(options), apache::thrift::transport::TTransportException);
}

} // namespace
} // namespace TestServer
} // namespace Orvex
