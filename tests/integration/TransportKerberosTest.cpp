/*
 * Tests SASL with Kerberos from the client's transport to a child server, in a realm that a script
 * makes for the suite. The suite's set-up copies the script's variables into this process before a
 * server starts, since a child takes its environment when it is forked. One test runs with the
 * credential cache those variables leave in place; the other points the client at a cache that
 * does not exist.
 */
#include "TransportTestSupport.h"

#include "Support/LogLevel.h"
#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TETSaslClientTransport.h"

#include "ThriftExtension/LineRecorder.h"

#include <thrift/transport/TSocket.h>

using namespace Orvex::ThriftExtension;
using namespace Orvex::ThriftExtension::IntegrationTest;

namespace
{

// A throwaway realm with its own KDC on loopback, made for the suite; its
// variables are set in this process, so the server started from it and the
// client's Kerberos library both read them.
class TransportKerberos : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<TempDir>();
        // The port is chosen before the KDC binds it: a second try on a new one.
        for (int attempt = 0; attempt < 2 && !s_ready; ++attempt)
        {
            const std::string command = std::string("bash '") + ORVEX_TEST_REALM_SCRIPT + "' '" +
                                        s_dir->Path() + "' " + std::to_string(FreeLoopbackPort()) +
                                        " >/dev/null 2>&1";
            // Stays false when the script fails; after two failures SetUp skips or fails each
            // test.
            s_ready = 0 == std::system(command.c_str());
        }
        std::ifstream env(s_dir->Path() + "/env");
        for (std::string line; std::getline(env, line);)
        {
            // With "export KRB5CCNAME=FILE:/x" the first '=' is at 17, so the name is the 10
            // characters from 7 on and the value starts at 18. A value may hold further '=' signs,
            // and quotes would stay in it.
            const std::size_t equals = line.find('=');
            if (0 == line.rfind("export ", 0) && std::string::npos != equals)
            {
                setenv(line.substr(7, equals - 7).c_str(), line.substr(equals + 1).c_str(), 1);
            }
        }
    }

    static void TearDownTestSuite()
    {
        // The KDC is told to stop before the directory with its files goes. Without a readable pid
        // nothing is signalled: kill with 0 would reach this process's own group.
        std::ifstream pidFile(s_dir->Path() + "/kdc.pid");
        pid_t kdc = 0;
        if (pidFile >> kdc && kdc > 0)
        {
            kill(kdc, SIGTERM);
        }
        s_dir.reset();
    }

protected:
    // A skip or a fatal failure in SetUp keeps the test body from running.
    void SetUp() override { RequireOrSkip(s_ready, "no test realm could be made (krb5-kdc missing?)"); }

    static TESettings Kerberos()
    {
        TESettings settings;
        settings.m_saslAuthMech = KERBEROS;
        // Must match the name the server gets with --kerberos-service.
        settings.m_krbServiceName = "impala";
        settings.m_krbHostFQDN = "localhost";
        settings.m_saslTransportBufSize = 1000;
        return settings;
    }

    static std::unique_ptr<TempDir> s_dir;
    static bool s_ready;
};

std::unique_ptr<TempDir> TransportKerberos::s_dir;
bool TransportKerberos::s_ready = false;

TEST_F(TransportKerberos, WithATicketTheSessionRunsOverTheSecurityLayer)
{
    ServerProcess server({"--kerberos-service", "impala"});
    const TESettings settings = Kerberos();
    Orvex::ThriftExtension::Test::LineRecorder log(Orvex::Support::LOG_OFF);
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("localhost", server.Port());
    EXPECT_EQ(Query(std::make_shared<TETSaslClientTransport>(socket, settings, log)), SAMPLE_ROWS);
}

TEST_F(TransportKerberos, WithoutATicketTheOpeningFails)
{
    ServerProcess server({"--kerberos-service", "impala"});
    // A copy, since the pointer from getenv may not survive the setenv below. The server already
    // runs and keeps the environment it was started with.
    const std::string cache = getenv("KRB5CCNAME");
    setenv("KRB5CCNAME", ("FILE:" + s_dir->Path() + "/no-such-cache").c_str(), 1);
    const TESettings settings = Kerberos();
    Orvex::ThriftExtension::Test::LineRecorder log(Orvex::Support::LOG_OFF);
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("localhost", server.Port());
    const std::string result = Query(std::make_shared<TETSaslClientTransport>(socket, settings, log));
    // Put back at once, so that later tests find their ticket again.
    setenv("KRB5CCNAME", cache.c_str(), 1);
    EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
    EXPECT_NE(result.find("GSSAPI"), std::string::npos) << result;
}

} // namespace
