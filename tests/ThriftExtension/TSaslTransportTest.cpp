/*
 * Exercises the client SASL transport between a scripted peer, which supplies the server's bytes
 * and records what is sent, and a fake SASL object with a chosen number of steps and strength.
 * Make builds the three together, open() consumes the negotiation messages at the front of the
 * script, and later reads take data frames from what remains. The tests check bytes sent, bytes
 * consumed and error texts, so they fix the wire format as well as the results.
 */
#include "ThriftExtension/TSaslClientTransport.h"
#include "ThriftExtension/sasl/SaslExceedRecBufSizeException.h"

#include "ThriftExtension/FakeSasl.h"
#include "ThriftExtension/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <thrift/transport/TTransportException.h>

using apache::thrift::transport::TTransportException;
using namespace Orvex::ThriftExtension;
using namespace Orvex::ThriftExtension::Test;

namespace
{

// Status bytes that start a negotiation message. A four-byte big-endian payload length follows, so
// a message with an empty payload takes 5 bytes. Data frames after the opening carry the length
// only.
constexpr int START = 1;
constexpr int OK = 2;
constexpr int COMPLETE = 5;

// The peer and the SASL object are shared with the transport, so a test can inspect them after the
// transport has used them.
struct Opened
{
    std::shared_ptr<ScriptedTransport> peer;
    std::shared_ptr<FakeSasl> sasl;
    std::shared_ptr<TSaslClientTransport> transport;
};

// A transport over `input`, its SASL object complete after `steps` challenges.
Opened Make(const std::string& input, int steps = 0, std::uint32_t ssf = 0, std::uint32_t chunk = 0xFFFFFFFFu)
{
    Opened made;
    made.peer = std::make_shared<ScriptedTransport>(input, chunk);
    // The explicit length is needed because the response contains zero bytes: 1 + 4 + 1 + 6 = 12.
    // Built from the literal alone, the string would end at the first zero and be empty.
    made.sasl = std::make_shared<FakeSasl>("PLAIN", std::string("\0user\0secret", 12), steps, ssf);
    made.transport = std::make_shared<TSaslClientTransport>(made.sasl, made.peer, 1000);
    return made;
}

std::string OpenFailure(Opened& made)
{
    try
    {
        made.transport->open();
    }
    catch (const TTransportException& e)
    {
        return e.what();
    }
    // A marker instead of an error text, so an opening that unexpectedly succeeds shows up plainly
    // in the failed comparison.
    return "(opened)";
}

TEST(TSaslTransport, PlainOpeningSendsStartUnflushedThenTheResponseFlushed)
{
    Opened made = Make(SaslMessage(COMPLETE, ""));
    made.transport->open();

    const std::string start = SaslMessage(START, "PLAIN");
    const std::string response = SaslMessage(OK, std::string("\0user\0secret", 12));
    EXPECT_EQ(made.peer->Output(), start + response);
    // One flush at 27 bytes, 10 for START and 17 for the response, proves that START was not
    // flushed on its own.
    EXPECT_EQ(made.peer->Flushes(), std::vector<std::size_t>{start.size() + response.size()});
    EXPECT_TRUE(made.peer->isOpen());

    // Strength factor 0: data goes out as plain frames.
    made.peer->ClearOutput();
    made.transport->write(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    EXPECT_EQ(made.peer->Output(), Frame("abc"));
}

TEST(TSaslTransport, ChallengesAreAnsweredWithOkUntilCompleteThenTheServerMustComplete)
{
    // With two steps, "c1" leaves the client open and is answered with OK, while "c2" completes it
    // and is answered with COMPLETE. The final empty COMPLETE is the server's own, which the
    // client must still wait for.
    Opened made = Make(SaslMessage(OK, "c1") + SaslMessage(OK, "c2") + SaslMessage(COMPLETE, ""), 2);
    made.transport->open();
    EXPECT_EQ(made.sasl->Challenges(), (std::vector<std::string>{"c1", "c2"}));
    const std::string opening =
        SaslMessage(START, "PLAIN") + SaslMessage(OK, std::string("\0user\0secret", 12));
    EXPECT_EQ(made.peer->Output(),
              opening + SaslMessage(OK, "response1") + SaslMessage(COMPLETE, "response2"));
    // The challenges have equal length, 5 + 2 bytes each, and the empty COMPLETE adds 5: 19 bytes
    // in total.
    EXPECT_EQ(made.peer->Consumed(), SaslMessage(OK, "c1").size() * 2 + 5);
}

struct StatusCase
{
    const char* name;
    std::string reply;
    int steps;
    const char* message;
};

class SaslStatus : public testing::TestWithParam<StatusCase>
{
};

TEST_P(SaslStatus, FailsTheOpeningWithItsText)
{
    Opened made = Make(GetParam().reply, GetParam().steps);
    // The whole text is compared, so the payloads "no" and "broken" are expected not to appear in
    // it.
    EXPECT_EQ(OpenFailure(made), GetParam().message);
}

// The step count picks the phase under test: with 1 or 2 the client still awaits a challenge when
// the reply arrives, with 0 it is already complete and only the server's COMPLETE may follow. That
// is why OK fails with 0 steps but is a normal challenge otherwise.
INSTANTIATE_TEST_SUITE_P(
    Replies, SaslStatus,
    testing::Values(
        StatusCase{"Status0", SaslMessage(0, ""), 1, "invalid sasl status"},
        StatusCase{"Status6", SaslMessage(6, ""), 1, "invalid sasl status"},
        StatusCase{"Bad", SaslMessage(3, "no"), 1, "sasl Peer indicated failure: "},
        StatusCase{"Error", SaslMessage(4, "broken"), 1, "sasl Peer indicated failure: "},
        StatusCase{"StartInTheLoop", SaslMessage(START, ""), 1, "Expected COMPLETE or OK, got 1"},
        StatusCase{"OkAfterTheClientCompleted", SaslMessage(OK, "more"), 0, "Expected COMPLETE or OK, got 2"},
        StatusCase{"BadAfterTheClientCompleted", SaslMessage(3, ""), 0, "sasl Peer indicated failure: "},
        // The server may not finish before the client's mechanism has.
        StatusCase{"EmptyCompleteBeforeTheClient", SaslMessage(COMPLETE, ""), 1,
                   "sasl Peer indicated completion before the client completed"},
        StatusCase{"CompleteWhoseTokenLeavesTheClientOpen", SaslMessage(COMPLETE, "proof"), 2,
                   "sasl Peer indicated completion before the client completed"},
        StatusCase{"EndOfData", "", 0, "No more data to read."}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST(TSaslTransport, TheServersLastTokenIsEvaluated)
{
    // The COMPLETE message carries the token for the client's one remaining step, so evaluating it
    // is what completes the client.
    Opened made = Make(SaslMessage(COMPLETE, "server proof"), 1);
    made.transport->open();
    EXPECT_EQ(made.sasl->Challenges(), std::vector<std::string>{"server proof"});
    // Nothing is sent back for it.
    EXPECT_EQ(made.peer->Output(),
              SaslMessage(START, "PLAIN") + SaslMessage(OK, std::string("\0user\0secret", 12)));
}

TEST(TSaslTransport, AnOversizedNegotiationLengthIsRefusedBeforeItsPayloadIsRead)
{
    const std::string header =
        std::string(1, char(OK)) + BigEndian32(TSaslTransport::MAX_NEGOTIATION_PAYLOAD + 1);
    // 64 payload bytes are available, yet only the 5 header bytes may be consumed: the length is
    // checked before anything is allocated or read on its strength.
    Opened made = Make(header + std::string(64, 'x'), 1);
    EXPECT_EQ(OpenFailure(made), "sasl negotiation payload of 1048577 bytes exceeds the limit of 1048576");
    EXPECT_EQ(made.peer->Consumed(), 5u);

    // The limit itself is accepted.
    Opened atLimit = Make(SaslMessage(OK, std::string(TSaslTransport::MAX_NEGOTIATION_PAYLOAD, 'c')) +
                              SaslMessage(COMPLETE, ""),
                          1);
    atLimit.transport->open();
    EXPECT_EQ(atLimit.sasl->Challenges().at(0).size(), TSaslTransport::MAX_NEGOTIATION_PAYLOAD);
}

TEST(TSaslTransport, AdjustMaxBufSizeClampsTheRequest)
{
    // The result stays within 1024 to 65536: 1023 is raised to 1024, 4294967295 is lowered to
    // 65536, and values between pass unchanged.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 1024}, {1023, 1024}, {1024, 1024}, {65535, 65535}, {65536, 65536}, {4294967295u, 65536}};
    for (const auto& [requested, adjusted] : cases)
    {
        EXPECT_EQ(TSaslTransport::AdjustMaxBufSize(requested), adjusted) << requested;
    }
}

// Puts an empty COMPLETE in front of the data, so that open() uses up just that message and the
// first read starts at the first frame. Strength 0 keeps the frames plain.
Opened OpenPlain(const std::string& data, std::uint32_t chunk = 0xFFFFFFFFu)
{
    Opened made = Make(SaslMessage(COMPLETE, "") + data, 0, 0, chunk);
    made.transport->open();
    return made;
}

std::string Read(TSaslTransport& transport, std::uint32_t length, std::uint32_t* got)
{
    std::string out(length, '\0');
    *got = transport.read(reinterpret_cast<std::uint8_t*>(&out[0]), length);
    // A read may deliver less than asked for, so the string is cut to the count returned;
    // comparing it therefore checks the count too.
    out.resize(*got);
    return out;
}

TEST(TSaslTransport, ANegativeFrameLengthFailsTheRead)
{
    // The length bytes are 80 00 00 01, which is negative as a signed 32-bit number. The explicit
    // size 5 keeps the embedded zeros.
    Opened made = OpenPlain(std::string("\x80\0\0\x01x", 5));
    std::uint32_t got = 0;
    try
    {
        Read(*made.transport, 1, &got);
        FAIL() << "read a frame of negative size";
    }
    catch (const TTransportException& e)
    {
        EXPECT_STREQ(e.what(), "Frame size has negative value");
    }
}

TEST(TSaslTransport, SmallReadsAreServedFromTheBufferAcrossFrames)
{
    Opened made = OpenPlain(Frame("0123456789") + Frame("abcdefgh"));
    const std::size_t afterOpen = made.peer->Consumed();
    std::uint32_t got = 0;
    EXPECT_EQ(Read(*made.transport, 3, &got), "012");
    // The whole first frame went into the buffer at once.
    EXPECT_EQ(made.peer->Consumed(), afterOpen + 14);
    EXPECT_EQ(Read(*made.transport, 3, &got), "345");
    EXPECT_EQ(Read(*made.transport, 3, &got), "678");
    EXPECT_EQ(made.peer->Consumed(), afterOpen + 14);
    // One byte is left of the first frame, so this read takes "9" and goes on to the next frame
    // for "ab". Loading that frame consumes 4 + 8 more bytes, 14 + 12 = 26.
    EXPECT_EQ(Read(*made.transport, 3, &got), "9ab");
    EXPECT_EQ(made.peer->Consumed(), afterOpen + 26);
    EXPECT_EQ(Read(*made.transport, 6, &got), "cdefgh");
}

TEST(TSaslTransport, LargeReadsBypassTheBufferAndStopAtTheFrameEnd)
{
    // The frame holds 3004 bytes. After a read of 2048, 956 remain, and the request for 5000
    // returns those instead of running on into "next".
    const std::string big(3000, 'b');
    Opened made = OpenPlain(Frame(big + "tail") + Frame("next"));
    std::uint32_t got = 0;
    // At least the buffer size: straight into the caller's buffer.
    EXPECT_EQ(Read(*made.transport, 2048, &got), big.substr(0, 2048));
    // More than the frame holds: what is left of this frame only.
    EXPECT_EQ(Read(*made.transport, 5000, &got), big.substr(2048) + "tail");
    EXPECT_EQ(Read(*made.transport, 4, &got), "next");
}

TEST(TSaslTransport, AZeroLengthFrameEndsTheRead)
{
    Opened plain = OpenPlain(Frame("ab") + Frame("") + Frame("cd"));
    std::uint32_t got = 0;
    EXPECT_EQ(Read(*plain.transport, 1, &got), "a");
    // The empty frame ends this read after the buffered byte.
    EXPECT_EQ(Read(*plain.transport, 3, &got), "b");
    EXPECT_EQ(Read(*plain.transport, 3, &got), "cd");

    // The same rule with a security layer: a nonzero strength selects wrapped frames, and an empty
    // one makes the read return 0 bytes rather than wait for another.
    Opened wrapped = Make(SaslMessage(COMPLETE, "") + Frame(""), 0, 56);
    wrapped.transport->open();
    EXPECT_EQ(Read(*wrapped.transport, 3, &got), "");
    EXPECT_EQ(got, 0u);
}

TEST(TSaslTransport, ASecurityLayerWrapsEveryWriteAndUnwrapsWholeFrames)
{
    Opened made = Make(SaslMessage(COMPLETE, "") + Frame("hello") + Frame("!"), 0, 56);
    made.transport->open();
    made.peer->ClearOutput();
    made.transport->write(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    EXPECT_EQ(made.peer->Output(), Frame("abc"));

    std::uint32_t got = 0;
    EXPECT_EQ(Read(*made.transport, 2, &got), "he");
    // With a security layer too, a read stops at the frame end: 10 bytes are asked for and the 3
    // left over are returned.
    EXPECT_EQ(Read(*made.transport, 10, &got), "llo");
    EXPECT_EQ(Read(*made.transport, 10, &got), "!");
    // The decoder saw each frame with its length in front.
    EXPECT_EQ(made.sasl->Unwrapped(), (std::vector<std::uint32_t>{9, 5}));
}

TEST(TSaslTransport, WrappedFramesAreBoundedBeforeTheirBodyIsRead)
{
    // The limit counts the four length bytes as well, so the largest body is 4 less than
    // MAX_UNWRAP_SIZE.
    constexpr std::uint32_t largest = sasl::TSasl::MAX_UNWRAP_SIZE - 4;
    ASSERT_EQ(largest, 16777211u);
    Opened made = Make(SaslMessage(COMPLETE, "") + Frame(std::string(largest, 'g')) +
                           BigEndian32(largest + 1) + std::string(16, 'x'),
                       0, 56);
    // Replaces the SASL object and transport from Make with GSSAPI ones over the same peer. The
    // first transport was never opened, so the script is still unread.
    made.sasl = std::make_shared<FakeSasl>("GSSAPI", "", 0, 56);
    made.transport = std::make_shared<TSaslClientTransport>(made.sasl, made.peer, 1000);
    made.transport->open();

    std::uint32_t got = 0;
    EXPECT_EQ(Read(*made.transport, largest, &got).size(), largest);
    const std::size_t before = made.peer->Consumed();
    EXPECT_THROW(Read(*made.transport, 1, &got), sasl::SaslExceedRecBufSizeException);
    // Only the length of the oversized frame was consumed. The single entry below shows that this
    // frame never reached the decoder.
    EXPECT_EQ(made.peer->Consumed(), before + 4);
    EXPECT_EQ(made.sasl->Unwrapped(), std::vector<std::uint32_t>{largest + 4});
}

TEST(TSaslTransport, EachMessageGetsTheFullMessageSizeBudget)
{
    const std::string body(600, 'm');
    Opened made = OpenPlain(Frame(body) + Frame(body));
    auto config = made.transport->getConfiguration();
    config->setMaxMessageSize(1000);
    // Ending a message renews the budget, which makes the new limit of 1000 take effect. Reading
    // 600 leaves at most 400, so a check for 600 more throws until the next readEnd() restores the
    // full amount.
    made.transport->readEnd();
    std::uint32_t got = 0;
    Read(*made.transport, 600, &got);
    EXPECT_THROW(made.transport->checkReadBytesAvailable(600), TTransportException);
    made.transport->readEnd();
    EXPECT_NO_THROW(made.transport->checkReadBytesAvailable(600));
    EXPECT_EQ(Read(*made.transport, 600, &got), body);
}

} // namespace
