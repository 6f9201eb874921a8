/*
 * Runs TETHttpClient against a ScriptedTransport, which plays back a prepared response and records
 * what is sent, so both directions are checked without a network. Client ties together the
 * settings, the request counter, the peer and the client under test. Request tests write a body,
 * flush, and compare the recorded output with the text from Header. Response tests put the reply
 * into the constructor and pull the body out through Read, often in small pieces to split lines
 * and chunks at awkward places.
 */
#include "ThriftExtension/TETHttpClient.h"

#include "Support/ErrorException.h"
#include "ThriftExtension/ITEKerberosTokenFactory.h"
#include "ThriftExtension/TESettings.h"

#include "ThriftExtension/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <thrift/transport/TTransportException.h>

#include <cstdio>
#include <cstring>

using apache::thrift::transport::TTransportException;
using namespace Orvex::ThriftExtension;
using namespace Orvex::ThriftExtension::Test;

namespace
{

// Hands out "tok" followed by the number of the call.
class FakeTokenFactory : public ITEKerberosTokenFactory
{
public:
    // The count rises before it is used, so the first token is "tok1" and the second "tok2". The
    // buffer has exactly the token's size and no terminating zero, so a user has to go by its
    // length.
    Orvex::Support::AutoArrayPtr<unsigned char> GetToken() override
    {
        const std::string token = "tok" + std::to_string(++m_calls);
        Orvex::Support::AutoArrayPtr<unsigned char> bytes(token.size());
        std::memcpy(bytes.Get(), token.data(), token.size());
        return bytes;
    }
    int m_calls = 0;
};

// The client works on the settings and the counter kept here: tests change both after construction
// and expect the next flush to notice. http is declared last and therefore destroyed first, while
// everything it was given still exists.
struct Client
{
    // A small chunk makes the peer deliver the response in pieces; the default lets one read take
    // all of it.
    explicit Client(const std::string& response, std::uint32_t chunk = 0xFFFFFFFFu,
                    ITEKerberosTokenFactory* factory = nullptr)
        : peer(std::make_shared<ScriptedTransport>(response, chunk))
    {
        settings.m_httpPath = "/cliservice";
        Rebuild(factory);
    }

    // The path and the agent are taken when the client is built.
    void Rebuild(ITEKerberosTokenFactory* factory = nullptr)
    {
        http = std::make_unique<TETHttpClient>(peer, "db.example", "28000", settings, counter, factory);
    }

    // Makes a single read call and cuts the string to what it returned, so the result may be
    // shorter than length; an empty string means the body has ended.
    std::string Read(std::uint32_t length)
    {
        std::string out(length, '\0');
        out.resize(http->read(reinterpret_cast<std::uint8_t*>(&out[0]), length));
        return out;
    }

    TESettings settings;
    std::uint16_t counter = 0;
    std::shared_ptr<ScriptedTransport> peer;
    std::unique_ptr<TETHttpClient> http;
};

// The optional parts bring their own punctuation: agent starts with its semicolon and
// authorization ends with its line break. When both are empty the header is still well formed, and
// the final line break is the blank line before the body.
std::string Header(const std::string& length, const std::string& agent, const std::string& authorization)
{
    return "POST /cliservice HTTP/1.1\r\n"
           "Host: db.example:28000\r\n"
           "Content-Type: application/x-thrift\r\n"
           "Content-Length: " +
           length +
           "\r\n"
           "Accept: application/x-thrift\r\n"
           "User-Agent: Thrift/0.17.0 (C++/TETHttpClient)" +
           agent +
           "\r\n"
           "Cache-Control: no-cache\r\n" +
           authorization + "\r\n";
}

TEST(TETHttpClient, AnEmptyBodyStillSendsTheWholeHeader)
{
    Client client("");
    client.http->flush();
    EXPECT_EQ(client.peer->Output(), Header("0", "", ""));
    // A single entry equal to the full output size means one flush, made after the last byte was
    // written.
    EXPECT_EQ(client.peer->Flushes(), std::vector<std::size_t>{client.peer->Output().size()});
    EXPECT_EQ(client.counter, 1);
}

TEST(TETHttpClient, TheBodyFollowsTheHeaderAndTheBufferIsEmptiedAfterwards)
{
    Client client("");
    client.settings.m_httpUserAgent = "app/2";
    client.settings.m_httpAuthType = BASIC;
    client.settings.m_httpBasicCredentials = "YWRhOnA0c3M=";
    client.Rebuild();
    client.http->write(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    client.http->write(reinterpret_cast<const std::uint8_t*>("de"), 2);
    client.http->flush();
    EXPECT_EQ(client.peer->Output(),
              Header("5", ";app/2", "Authorization: Basic YWRhOnA0c3M=\r\n") + "abcde");
    client.peer->ClearOutput();
    // Nothing was written since the last flush, so a length of 0 shows that the body was dropped
    // while agent and credentials stay in use.
    client.http->flush();
    EXPECT_EQ(client.peer->Output(), Header("0", ";app/2", "Authorization: Basic YWRhOnA0c3M=\r\n"));
}

TEST(TETHttpClient, NegotiateSendsAFreshTokenWithEveryRequest)
{
    FakeTokenFactory factory;
    Client client("", 0xFFFFFFFFu, &factory);
    client.settings.m_httpAuthType = NEGOTIATE;
    // No Rebuild is needed after setting the authorization type, because it is looked up at each
    // flush. The two tokens "tok1" and "tok2" appear below as dG9rMQ== and dG9rMg==.
    client.http->flush();
    client.http->flush();
    EXPECT_EQ(client.peer->Output(), Header("0", "", "Authorization: Negotiate dG9rMQ==\r\n") +
                                         Header("0", "", "Authorization: Negotiate dG9rMg==\r\n"));
}

TEST(TETHttpClient, NegotiateWithoutATokenFactoryFailsBeforeSending)
{
    Client client("");
    client.settings.m_httpAuthType = NEGOTIATE;
    client.http->write(reinterpret_cast<const std::uint8_t*>("kept"), 4);
    try
    {
        client.http->flush();
        FAIL() << "sent without a token";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText(), Orvex::Support::orvex_wstring("TEKrbTokenFactoryNotInitialized"));
        EXPECT_EQ(e.GetComponentId(), 200);
    }
    // The token has to be obtained before a byte is sent, the counter moves or the body is
    // cleared; otherwise the retry below could not send "kept" as a first, complete request.
    EXPECT_EQ(client.peer->Output(), "");
    EXPECT_EQ(client.counter, 0);
    // The request is still there for a later try.
    client.settings.m_httpAuthType = NO_AUTHORIZATION;
    client.http->flush();
    EXPECT_EQ(client.peer->Output(), Header("4", "", "") + "kept");
}

TEST(TETHttpClient, TheRequestCounterWrapsAt65536)
{
    Client client("");
    client.counter = 65535;
    client.http->flush();
    // 65535 + 1 does not fit into the 16-bit counter and becomes 0.
    EXPECT_EQ(client.counter, 0);
}

TEST(TETHttpClient, AnInterimStatusIsFollowedByTheFinalOne)
{
    // Pieces of four bytes cut through both status lines and the blank line after the interim one,
    // so the parser has to carry partial lines from read to read.
    Client client("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 4);
    EXPECT_EQ(client.Read(100), "hello");
}

// The name becomes part of the generated test's name, so it must be unique and consist of letters
// and digits.
struct StatusCase
{
    const char* name;
    const char* statusLine;
};

class HttpBadStatus : public testing::TestWithParam<StatusCase>
{
};

TEST_P(HttpBadStatus, FailsTheReadWithTheLine)
{
    // The rest of the response is well formed, which leaves the status line as the only possible
    // reason for the failure.
    Client client(std::string(GetParam().statusLine) + "\r\nContent-Length: 2\r\n\r\nno");
    try
    {
        client.Read(10);
        FAIL() << "accepted " << GetParam().statusLine;
    }
    catch (const TTransportException& e)
    {
        EXPECT_EQ(std::string(e.what()), std::string("Bad Status: ") + GetParam().statusLine);
    }
}

// A bare "HTTP/1.1 200" is refused despite its code, because no blank and reason follow the
// number; "garbage" has no blank at all.
INSTANTIATE_TEST_SUITE_P(Lines, HttpBadStatus,
                         testing::Values(StatusCase{"NoReason", "HTTP/1.1 200"},
                                         StatusCase{"NotFound", "HTTP/1.1 404 Not Found"},
                                         StatusCase{"Unauthorized", "HTTP/1.1 401 Unauthorized"},
                                         StatusCase{"NoSpace", "garbage"}),
                         [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST(TETHttpClient, ChunksSplitAcrossReadsAreDeliveredOneByOne)
{
    // Covers several liberties of the format at once: header name and value in unusual case, an
    // extension after the chunk size, and a footer after the last chunk.
    const std::string response = "HTTP/1.1 200 OK\r\ntransfer-encoding: CHUNKED\r\n\r\n"
                                 "5;name=value\r\nhello\r\n"
                                 "6\r\n world\r\n"
                                 "0\r\nX-Footer: done\r\n\r\n";
    Client client(response, 3);
    // A read stops at the end of a chunk even if more was asked for, so 100 gives only "hello".
    // The six bytes of the next chunk then come as two and four.
    EXPECT_EQ(client.Read(100), "hello");
    EXPECT_EQ(client.Read(2), " w");
    EXPECT_EQ(client.Read(100), "orld");
    EXPECT_EQ(client.Read(100), "");
    // The closing chunk and its footer are used up as well; leftovers would be taken for the start
    // of the next response.
    EXPECT_EQ(client.peer->Consumed(), response.size());
    const int reads = client.peer->Reads();
    // The response is already complete, so readEnd must not ask the peer for more: on a live
    // connection that read would wait for data nobody is going to send.
    client.http->readEnd();
    EXPECT_EQ(client.Read(100), "");
    EXPECT_EQ(client.peer->Reads(), reads);
}

TEST(TETHttpClient, ReadEndSkipsTheRestOfAChunkedResponse)
{
    Client client("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n2\r\nbc\r\n0\r\n\r\n"
                  "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nnext");
    EXPECT_EQ(client.Read(1), "a");
    // Only "a" has been read. readEnd has to consume "bc" and the closing chunk, or the read after
    // the next request would start in the middle of the old response.
    client.http->readEnd();
    client.http->flush();
    EXPECT_EQ(client.Read(100), "next");
}

TEST(TETHttpClient, ALongHeaderLineGrowsTheLineBuffer)
{
    // The line is several times the 1024 bytes of the line buffer and arrives 700 bytes at a time,
    // so growing the buffer must keep what it already holds.
    const std::string value(3000, 'v');
    Client client("HTTP/1.1 200 OK\r\nX-Long: " + value + "\r\nContent-Length: 3\r\n\r\nend", 700);
    EXPECT_EQ(client.Read(10), "end");
}

TEST(TETHttpClient, ALineBeyondTheLimitFailsTheRead)
{
    // The line never ends and its "X-Long: " start takes it past the limit, so the reader has to
    // give up by size rather than by finding a line break.
    Client client("HTTP/1.1 200 OK\r\nX-Long: " +
                  std::string(TETHttpTransport::MAX_LINE_BUFFER_CAPACITY, 'v'));
    try
    {
        client.Read(10);
        FAIL() << "buffered an unbounded line";
    }
    catch (const TTransportException& e)
    {
        EXPECT_STREQ(e.what(), "HTTP line longer than 1048576 bytes");
    }
}

TEST(TETHttpClient, ABodyBeyondTheMaximumMessageSizeIsRefusedBeforeItIsRead)
{
    Client client("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'b'));
    client.http->getConfiguration()->setMaxMessageSize(1000);
    // Thrift transports track how much of a message remains against the limit, so readEnd comes
    // first to let the lowered maximum count for this read.
    client.http->readEnd();
    EXPECT_THROW(client.Read(10), TTransportException);

    // Ten hex digits make 1099511627775, more than 32 bits hold, so the size must be refused and
    // not cut down to a smaller number.
    Client chunked("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffff\r\n");
    EXPECT_THROW(chunked.Read(10), TTransportException);
}

TEST(TETHttpClient, AResponseThatFillsTheLineBufferExactlyIsReadWithoutWaitingForMore)
{
    const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n";
    const std::string end = "0\r\n\r\n";
    // One more chunk of a three-digit size makes the response 1024 bytes, the
    // line buffer's size, all of it delivered by the first read.
    const std::size_t size = 1024 - head.size() - end.size() - 3 - 2 - 2;
    char sizeText[8];
    std::snprintf(sizeText, sizeof sizeText, "%zx", size);
    // head has 53 bytes and end has 5, so size is 1024 - 53 - 5 - 7 = 959, written as 3bf. The
    // subtraction assumed three digits, and this confirms it.
    ASSERT_EQ(std::strlen(sizeText), 3u);
    const std::string response = head + sizeText + "\r\n" + std::string(size, 'z') + "\r\n" + end;
    ASSERT_EQ(response.size(), 1024u);
    Client client(response);
    EXPECT_EQ(client.Read(10), "a");
    EXPECT_EQ(client.Read(2000), std::string(size, 'z'));
    EXPECT_EQ(client.Read(10), "");
    // A completely filled buffer must not be taken as a sign that more is to come; a second read
    // here would block on a real connection.
    EXPECT_EQ(client.peer->Reads(), 1);
}

TEST(TETHttpClient, ContentLengthIsReadAsADecimalAndTheLastFramingHeaderWins)
{
    // Content-Length comes last and replaces the chunked framing; its blanks are skipped and the
    // number stops at the "x", giving 3. The line without a colon is passed over. Had chunked won,
    // "abc" would have been read as a hexadecimal chunk size.
    Client client(
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\ncontent-length:   3xyz\r\nNoColonHere\r\n\r\nabc");
    EXPECT_EQ(client.Read(10), "abc");
}

} // namespace
