/*
 * Checks Kerberos logins between the client and a test server, using a realm made once for the
 * suite. Each test starts its own server with a service name, then connects a client whose service
 * name either matches or doesn't. The realm's environment has to be exported before any server or
 * client starts.
 */
#include "CiRequirement.h"
#include "KerberosTestRealm.h"
#include "RunningServer.h"

#include <gtest/gtest.h>
#include <thrift/transport/TTransportException.h>

#include <memory>

namespace Orvex
{
namespace TestServer
{
namespace
{

// A throwaway Kerberos realm with its own KDC on loopback, made for the suite.
class KerberosTest : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_realm.reset(new Orvex::Test::KerberosTestRealm(ORVEX_TEST_REALM_SCRIPT));
        // The Kerberos library of this process reads the realm's files.
        s_realm->ExportEnvironment();
    }
    static void TearDownTestSuite() { s_realm.reset(); }

protected:
    void SetUp() override
    {
        // Checked before each test, since the suite's setup only makes the realm and doesn't
        // report a failure.
        if (!s_realm->Ready())
        {
            ORVEX_SKIP_UNLESS_CI("no test realm could be made (krb5-kdc and krb5-user are needed): " << s_realm->Failure());
        }
    }

    static std::unique_ptr<Orvex::Test::KerberosTestRealm> s_realm;
};

std::unique_ptr<Orvex::Test::KerberosTestRealm> KerberosTest::s_realm;

TEST_F(KerberosTest, GssapiWithASecurityLayer)
{
    ServerConfig config = SampleConfig();
    // Set before the server is built, because its constructor already starts it.
    config.kerberosService = "impala";
    RunningServer server(config);
    HS2Client::Options options = server.Options();
    options.host = "localhost";
    options.kerberosService = "impala";
    auto client = server.Connect(options);
    EXPECT_EQ(client->Query("SELECT * FROM greetings", 2).size(), 6u);
    const auto calls = server.Calls();
    ASSERT_FALSE(calls.empty());
    // With a start position of 0, rfind can only match at the beginning, so this is a prefix test
    // on the first logged call.
    EXPECT_EQ(calls.front().rfind("SaslGssapi\taccepted tester", 0), 0u) << calls.front();
    // SASL's strength factor is 0 when no security layer was agreed on.
    EXPECT_EQ(calls.front().find("ssf=0"), std::string::npos) << calls.front();
}

TEST_F(KerberosTest, UnknownServicePrincipalFails)
{
    ServerConfig config = SampleConfig();
    config.kerberosService = "impala";
    RunningServer server(config);
    HS2Client::Options options = server.Options();
    options.host = "localhost";
    // Only the client's name is wrong; the server still runs as impala, so the login itself must
    // fail.
    options.kerberosService = "nosuchservice";
    EXPECT_THROW(server.Connect(options), apache::thrift::transport::TTransportException);
}

} // namespace
} // namespace TestServer
} // namespace Orvex
