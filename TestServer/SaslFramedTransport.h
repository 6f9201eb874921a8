#pragma once

#include <thrift/transport/TVirtualTransport.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Orvex
{
namespace TestServer
{

// The Thrift SASL framing without a security layer: negotiation messages of
// a status byte and a 4-byte big-endian length, then data frames of a 4-byte
// big-endian length and the payload. Reads reassemble the byte stream across
// frames, whatever the peer's framing. The subclasses negotiate.
class SaslFramedTransport : public apache::thrift::transport::TVirtualTransport<SaslFramedTransport>
{
public:
    enum Status : std::uint8_t
    {
        START = 1,
        OK = 2,
        BAD = 3,
        ERROR = 4,
        COMPLETE = 5
    };

    bool isOpen() const override { return m_inner->isOpen(); }
    bool peek() override;
    void close() override { m_inner->close(); }
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length);
    void write(const std::uint8_t* buffer, std::uint32_t length);
    void flush() override;

protected:
    // With `frameEachWrite`, every write is sent as its own frame (as the
    // driver's client does); otherwise a flush sends what was written as one frame.
    SaslFramedTransport(std::shared_ptr<apache::thrift::transport::TTransport> inner, bool frameEachWrite);

    // Runs once, before the first data is read.
    virtual void Negotiate() = 0;
    void EnsureNegotiated();

    // A negotiated security layer: every frame is encoded as a whole; the
    // encoder's output carries its own 4-byte length, and the decoder is
    // given a received frame with its length.
    virtual bool HasSecurityLayer() const { return false; }
    virtual std::string Encode(const std::uint8_t* data, std::uint32_t length);
    virtual std::string Decode(const std::string& frame);

    void SendMessage(Status status, const std::string& payload, bool flush);
    std::pair<std::uint8_t, std::string> ReceiveMessage();

    std::shared_ptr<apache::thrift::transport::TTransport> m_inner;

private:
    void WriteFrame(const std::uint8_t* buffer, std::uint32_t length);
    std::uint32_t ReadFrameLength();

    bool m_frameEachWrite;
    bool m_negotiated = false;
    std::uint32_t m_frameLeft = 0;
    std::string m_pending;
    std::string m_decoded;
    std::size_t m_decodedUsed = 0;
};

} // namespace TestServer
} // namespace Orvex
