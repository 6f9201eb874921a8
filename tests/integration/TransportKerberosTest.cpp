#include "TransportTestSupport.h"

#include "CiRequirement.h"
#include "KerberosTestRealm.h"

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
        s_realm = std::make_unique<Orvex::Test::KerberosTestRealm>(ORVEX_TEST_REALM_SCRIPT);
        s_realm->ExportEnvironment();
    }

    static void TearDownTestSuite() { s_realm.reset(); }

protected:
    void SetUp() override
    {
        if (!s_realm->Ready())
        {
            ORVEX_SKIP_UNLESS_CI("no test realm could be made (krb5-kdc missing?): " + s_realm->Failure());
        }
    }

    static TESettings Kerberos()
    {
        TESettings settings;
        settings.m_saslAuthMech = KERBEROS;
        settings.m_krbServiceName = "impala";
        settings.m_krbHostFQDN = "localhost";
        settings.m_saslTransportBufSize = 1000;
        return settings;
    }

    static std::unique_ptr<Orvex::Test::KerberosTestRealm> s_realm;
};

std::unique_ptr<Orvex::Test::KerberosTestRealm> TransportKerberos::s_realm;

TEST_F(TransportKerberos, WithATicketTheSessionRunsOverTheSecurityLayer)
{
    ChildServer server({"--kerberos-service", "impala"});
    const TESettings settings = Kerberos();
    Orvex::ThriftExtension::Test::LineRecorder log(Orvex::Support::LOG_OFF);
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("localhost", server.Port());
    EXPECT_EQ(Query(std::make_shared<TETSaslClientTransport>(socket, settings, log)), SAMPLE_ROWS);
}

TEST_F(TransportKerberos, WithoutATicketTheOpeningFails)
{
    ChildServer server({"--kerberos-service", "impala"});
    const std::string cache = getenv("KRB5CCNAME");
    setenv("KRB5CCNAME", ("FILE:" + s_realm->Directory() + "/no-such-cache").c_str(), 1);
    const TESettings settings = Kerberos();
    Orvex::ThriftExtension::Test::LineRecorder log(Orvex::Support::LOG_OFF);
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("localhost", server.Port());
    const std::string result = Query(std::make_shared<TETSaslClientTransport>(socket, settings, log));
    setenv("KRB5CCNAME", cache.c_str(), 1);
    EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
    EXPECT_NE(result.find("GSSAPI"), std::string::npos) << result;
}

} // namespace
