/*
 * Runs a test server that knows one SASL PLAIN user and checks who gets past the negotiation. Two
 * parameterised suites go through HS2Client, one with the right credentials in both framings and
 * one with wrong ones; the authorization id suite speaks the wire format itself over a plain
 * socket, and a last test connects without SASL. Each test starts its own server. The three SASL
 * suites look at the result from both ends: what the client gets back, and the "SaslPlain" entry
 * in the server's call record.
 */
#include "RunningServer.h"

#include <gtest/gtest.h>
#include <thrift/transport/TTransportException.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace Orvex
{
namespace TestServer
{
namespace
{

// The tests repeat this user and password as literals, so a change here has to be made in them
// too.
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
    // Connecting has to get through the negotiation first, so a refusal shows up here as an
    // exception before the query is sent.
    auto client = server.Connect(options);
    EXPECT_EQ(client->Query("SELECT * FROM greetings", 2).size(), 6u);
    const auto calls = server.Calls();
    // The entry is looked for anywhere in the record, so the test does not depend on what else the
    // connection and query left there.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SaslPlain\taccepted alice"), calls.end());
}

// The name of each case becomes the last part of the test name, so it must be unique and made of
// letters and digits.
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

// The credentials are refused while HS2Client is being constructed, so the constructor is what has
// to throw. ADD_FAILURE records the failure without leaving the test, and the server's record is
// still checked afterwards. An exception of another type is not caught here and fails the test by
// itself.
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
    // The record names the user the client sent, not the configured one: the WrongUser case
    // expects "rejected bob" as the first entry.
    EXPECT_EQ(calls.front(), std::string("SaslPlain\trejected ") + GetParam().user);
}

INSTANTIATE_TEST_SUITE_P(Credentials, SaslPlainReject,
                         testing::Values(RejectCase{"WrongPassword", "alice", "looking-glass"},
                                         RejectCase{"WrongUser", "bob", "wonderland"},
                                         RejectCase{"EmptyPassword", "alice", ""}),
                         [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

// A client written from the message formats alone: the SASL negotiation
// messages (status byte, 4-byte big-endian length, payload) carrying the
// PLAIN message "[authzid] NUL authcid NUL passwd" of RFC 4616.
class RawSaslClient
{
public:
    // A constructor cannot use the ASSERT macros, so the result of connect is kept for the test to
    // check through IsConnected.
    explicit RawSaslClient(int port) : m_socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        // A server that never answers fails the test instead of hanging it.
        timeval timeout{10, 0};
        // When the timeout runs out recv returns -1, ReadExactly stops, and Receive reports status
        // 0.
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = 0 == connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    ~RawSaslClient() { close(m_socket); }

    bool IsConnected() const { return m_connected; }

    void Send(std::uint8_t status, const std::string& payload)
    {
        // Send(1, "PLAIN") produces ten bytes: 01, then 00 00 00 05, then the five letters.
        std::string bytes(1, static_cast<char>(status));
        const std::uint32_t length = htonl(static_cast<std::uint32_t>(payload.size()));
        bytes.append(reinterpret_cast<const char*>(&length), 4);
        bytes += payload;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test program. A failed ASSERT leaves only Send, not the test
        // that called it.
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL));
    }

    // The status and payload of the next message; status 0 when none came.
    std::pair<std::uint8_t, std::string> Receive()
    {
        std::string header = ReadExactly(5);
        if (header.size() < 5)
        {
            return {0, ""};
        }
        std::uint32_t length = 0;
        // The length starts at offset 1 and may be unaligned, hence the copy instead of a cast.
        std::memcpy(&length, header.data() + 1, 4);
        // A length of zero makes ReadExactly return at once without touching the socket, so a
        // message without payload does not wait for more bytes.
        return {static_cast<std::uint8_t>(header[0]), ReadExactly(ntohl(length))};
    }

private:
    std::string ReadExactly(std::size_t count)
    {
        std::string bytes;
        char buffer[256];
        while (bytes.size() < count)
        {
            // recv may deliver less than asked for, hence the loop. The limit keeps it from taking
            // bytes of the next message: for a count of 300 the first call asks for 256 and, if it
            // gets them, the second for 44.
            const ssize_t got = recv(m_socket, buffer, std::min(sizeof(buffer), count - bytes.size()), 0);
            // Zero means the peer closed the connection, a negative value an error or the timeout.
            // The caller gets the bytes read so far and recognises the end by their number.
            if (got <= 0)
            {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    int m_socket;
    bool m_connected = false;
};

struct AuthorizationCase
{
    const char* name;
    std::string authzid;
    bool accepted;
};

class SaslPlainAuthorization : public testing::TestWithParam<AuthorizationCase>
{
};

// An authorization id other than the user is refused; an empty or equal one
// is accepted.
TEST_P(SaslPlainAuthorization, ActsOnlyAsTheAuthenticatedUser)
{
    const std::uint8_t START = 1;
    const std::uint8_t OK = 2;
    const std::uint8_t BAD = 3;
    const std::uint8_t COMPLETE = 5;
    RunningServer server(PlainConfig());
    RawSaslClient client(server.Options().port);
    ASSERT_TRUE(client.IsConnected());
    client.Send(START, "PLAIN");
    // The NUL bytes are added as one-character strings because a "\0" literal would be appended as
    // an empty string. AnotherUser sends "bob", NUL, "alice", NUL, "wonderland", 20 bytes in all.
    client.Send(OK, GetParam().authzid + std::string(1, '\0') + "alice" + std::string(1, '\0') + "wonderland");
    const auto answer = client.Receive();
    if (GetParam().accepted)
    {
        EXPECT_EQ(COMPLETE, answer.first);
        EXPECT_EQ("", answer.second);
    }
    else
    {
        EXPECT_EQ(BAD, answer.first);
        EXPECT_EQ("Authentication failed", answer.second);
    }
    const auto calls = server.Calls();
    ASSERT_FALSE(calls.empty());
    // The record names the authenticated user even when the authorization id is the reason for the
    // refusal, so "alice" is expected in all four cases.
    EXPECT_EQ(calls.front(), std::string("SaslPlain\t") + (GetParam().accepted ? "accepted" : "rejected") + " alice");
}

INSTANTIATE_TEST_SUITE_P(AuthorizationId, SaslPlainAuthorization,
                         testing::Values(AuthorizationCase{"Empty", "", true},
                                         AuthorizationCase{"TheUser", "alice", true},
                                         AuthorizationCase{"AnotherUser", "bob", false},
                                         AuthorizationCase{"TheUserInOtherCase", "Alice", false}),
                         [](const testing::TestParamInfo<AuthorizationCase>& info) { return info.param.name; });

TEST(SaslPlainServerTransport, PlainClientIsNotServed)
{
    RunningServer server(PlainConfig());
    // A client without SASL framing sends a message the negotiation refuses.
    HS2Client client(server.Options());
    // The constructor stands outside the EXPECT_THROW, so connecting has to work; the refusal only
    // shows once the first call sends a message.
    EXPECT_THROW(client.OpenSession(), apache::thrift::transport::TTransportException);
}

} // namespace
} // namespace TestServer
} // namespace Orvex
