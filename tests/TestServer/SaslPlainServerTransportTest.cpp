#include "RunningServer.h"

#include <gtest/gtest.h>
#include <thrift/transport/TTransportException.h>

#include <algorithm>

namespace Orvex
{
namespace TestServer
{
namespace
{

ServerConfig PlainConfig()
{
    ServerConfig config = SampleConfig();
    config.saslUser = "alice";
    config.saslPassword = "wonderland";
    return config;
}

struct FramingCase
{
    const char* name;
    bool frameEachWrite;
};

class SaslPlainFraming : public testing::TestWithParam<FramingCase>
{
};

// The driver sends every protocol write as its own frame; other clients send
// one frame per message. The server reads both as one byte stream.
TEST_P(SaslPlainFraming, AcceptsTheConfiguredUser)
{
    RunningServer server(PlainConfig());
    HS2Client::Options options = server.Options();
    options.user = "alice";
    options.password = "wonderland";
    options.frameEachWrite = GetParam().frameEachWrite;
    auto client = server.Connect(options);
    EXPECT_EQ(client->Query("SELECT * FROM greetings", 2).size(), 6u);
    const auto calls = server.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SaslPlain\taccepted alice"), calls.end());
}

INSTANTIATE_TEST_SUITE_P(Framing, SaslPlainFraming,
                         testing::Values(FramingCase{"FrameEachWrite", true},
                                         FramingCase{"FramePerMessage", false}),
                         [](const testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

struct RejectCase
{
    const char* name;
    const char* user;
    const char* password;
};

class SaslPlainReject : public testing::TestWithParam<RejectCase>
{
};

TEST_P(SaslPlainReject, RefusesWrongCredentials)
{
    RunningServer server(PlainConfig());
    HS2Client::Options options = server.Options();
    options.user = GetParam().user;
    options.password = GetParam().password;
    try
    {
        HS2Client client(options);
        ADD_FAILURE() << "the negotiation succeeded";
    }
    catch (const apache::thrift::transport::TTransportException& e)
    {
        EXPECT_STREQ(e.what(), "sasl Peer indicated failure: Authentication failed");
    }
    const auto calls = server.Calls();
    EXPECT_EQ(calls.front(), std::string("SaslPlain\trejected ") + GetParam().user);
}

INSTANTIATE_TEST_SUITE_P(Credentials, SaslPlainReject,
                         testing::Values(RejectCase{"WrongPassword", "alice", "looking-glass"},
                                         RejectCase{"WrongUser", "bob", "wonderland"},
                                         RejectCase{"EmptyPassword", "alice", ""}),
                         [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

TEST(SaslPlainServerTransport, PlainClientIsNotServed)
{
    RunningServer server(PlainConfig());
    // A client without SASL framing sends a message the negotiation refuses.
    HS2Client client(server.Options());
    EXPECT_THROW(client.OpenSession(), apache::thrift::transport::TTransportException);
}

} // namespace
} // namespace TestServer
} // namespace Orvex
