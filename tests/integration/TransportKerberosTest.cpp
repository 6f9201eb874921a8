#include "TransportTestSupport.h"

#include "integration/KerberosRealmSuite.h"

#include "Support/LogLevel.h"
#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TETSaslClientTransport.h"

#include "ThriftExtension/LineRecorder.h"

#include <thrift/transport/TSocket.h>

using namespace Orvex::ThriftExtension;
using namespace Orvex::ThriftExtension::IntegrationTest;

namespace
{

class TransportKerberos : public Orvex::IntegrationTest::KerberosRealmSuite
{
protected:
    static TESettings Kerberos()
    {
        TESettings settings;
        settings.m_saslAuthMech = KERBEROS;
        settings.m_krbServiceName = "impala";
        settings.m_krbHostFQDN = "localhost";
        settings.m_saslTransportBufSize = 1000;
        return settings;
    }
};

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
    setenv("KRB5CCNAME", ("FILE:" + Realm().Directory() + "/no-such-cache").c_str(), 1);
    const TESettings settings = Kerberos();
    Orvex::ThriftExtension::Test::LineRecorder log(Orvex::Support::LOG_OFF);
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("localhost", server.Port());
    const std::string result = Query(std::make_shared<TETSaslClientTransport>(socket, settings, log));
    setenv("KRB5CCNAME", cache.c_str(), 1);
    EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
    EXPECT_NE(result.find("GSSAPI"), std::string::npos) << result;
}

} // namespace
