#include "ThriftExtension/TETBufferedTransport.h"

#include <gtest/gtest.h>

#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TTransportException.h>

using apache::thrift::TConfiguration;
using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::transport::TMemoryBuffer;
using apache::thrift::transport::TTransportException;
using Orvex::ThriftExtension::TETBufferedTransport;

namespace
{

constexpr int MAX_MESSAGE_SIZE = 256;

// `count` replies of one string field each, as a server sends them.
std::shared_ptr<TMemoryBuffer> Replies(int count, std::size_t textLength)
{
    auto peer = std::make_shared<TMemoryBuffer>();
    TBinaryProtocol writer(peer);
    for (int i = 0; i < count; ++i)
    {
        writer.writeMessageBegin("GetInfo", apache::thrift::protocol::T_REPLY, i);
        writer.writeString(std::string(textLength, 'v'));
        writer.writeMessageEnd();
    }
    return peer;
}

// Reads the replies as a generated client does, ending each with readEnd.
void ReadReplies(TETBufferedTransport& transport, int count)
{
    TBinaryProtocol reader(std::shared_ptr<TETBufferedTransport>(&transport, [](TETBufferedTransport*) {}));
    for (int i = 0; i < count; ++i)
    {
        std::string name;
        apache::thrift::protocol::TMessageType type;
        std::int32_t sequence = 0;
        std::string text;
        reader.readMessageBegin(name, type, sequence);
        reader.readString(text);
        reader.readMessageEnd();
        transport.readEnd();
        ASSERT_EQ(i, sequence);
    }
}

TEST(TETBufferedTransport, TheSizeLimitHoldsPerMessageNotForTheConnectionsLife)
{
    // Forty replies of about fifty bytes: each far below the limit, together far above it.
    TETBufferedTransport transport(Replies(40, 30), 512, 512, std::make_shared<TConfiguration>(MAX_MESSAGE_SIZE));
    ReadReplies(transport, 40);
}

TEST(TETBufferedTransport, AMessageOverTheLimitIsStillRefused)
{
    TETBufferedTransport transport(Replies(1, 2 * MAX_MESSAGE_SIZE), 512, 512,
                                   std::make_shared<TConfiguration>(MAX_MESSAGE_SIZE));
    EXPECT_THROW(ReadReplies(transport, 1), TTransportException);
}

} // namespace
