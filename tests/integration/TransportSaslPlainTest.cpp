/*
 * Checks SASL PLAIN over an unencrypted socket: a child server that knows one user must give the
 * sample rows for the right password and refuse both a wrong password and an unknown user.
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

TESettings Plain(const std::string& user, const std::string& password)
{
    TESettings settings;
    settings.m_saslAuthMech = PLAIN;
    settings.m_uid = user;
    settings.m_pwd = password;
    settings.m_saslTransportBufSize = 1000;
    return settings;
}

TEST(TransportSaslPlain, TheServerAcceptsTheRightPasswordOnly)
{
    // The directory comes first so that the password file outlasts the server.
    TempDir dir;
    ServerProcess server({"--sasl-user", "ada", "--sasl-password-file", WriteFile(dir, "password", "s3cret\n")});
    Orvex::ThriftExtension::Test::LineRecorder log(Orvex::Support::LOG_OFF);

    const TESettings right = Plain("ada", "s3cret");
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server.Port());
    EXPECT_EQ(Query(std::make_shared<TETSaslClientTransport>(socket, right, log)), SAMPLE_ROWS);

    for (const TESettings& wrong : {Plain("ada", "guess"), Plain("eve", "s3cret")})
    {
        auto again = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server.Port());
        const std::string result = Query(std::make_shared<TETSaslClientTransport>(again, wrong, log));
        // Both refusals give the same text with nothing after the colon: the client is not told
        // whether the user or the password was wrong.
        EXPECT_EQ(result, "error: sasl Peer indicated failure: ") << wrong.m_uid;
    }
}

} // namespace
