/*
 * Carries a Thrift byte stream inside length-prefixed SASL frames, after a handshake that a
 * subclass supplies. The first peek or read runs the handshake, which talks to the inner transport
 * directly through status messages. Reads then hand out bytes from the current frame and fetch the
 * next one when it is used up. Writes go out as a frame each or gather until a flush, and pass
 * through the security layer if there is one. Writing does not start the handshake, so a read, a
 * peek or a subclass's open must come first.
 */
#include "TestServer/SaslFramedTransport.h"

#include <thrift/transport/TTransportException.h>

#include <algorithm>

namespace Orvex
{
namespace TestServer
{

using apache::thrift::transport::TTransportException;

namespace
{
// Negotiation payloads are names and credentials; anything larger is not a peer we talk to.
constexpr std::uint32_t s_maxNegotiationPayload = 65536;
// The largest frame a security layer may send (2^24 - 1 with its length, as GSSAPI allows).
constexpr std::uint32_t s_maxSecuredFrame = 16777215 - 4;

// Most significant byte first, whatever the host's byte order: 258 becomes 0, 0, 1, 2.
void PutLength(std::uint8_t* out, std::uint32_t length)
{
    out[0] = static_cast<std::uint8_t>(length >> 24);
    out[1] = static_cast<std::uint8_t>(length >> 16);
    out[2] = static_cast<std::uint8_t>(length >> 8);
    out[3] = static_cast<std::uint8_t>(length);
}

std::uint32_t GetLength(const std::uint8_t* in)
{
    return (std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) | (std::uint32_t{in[2]} << 8) | in[3];
}
} // namespace

SaslFramedTransport::SaslFramedTransport(std::shared_ptr<apache::thrift::transport::TTransport> inner,
                                         bool frameEachWrite)
    : m_inner(std::move(inner)), m_frameEachWrite(frameEachWrite)
{
}

// The flag is set only after Negotiate returns, so a handshake that throws does not count as done.
// Negotiate must use m_inner or the message helpers, since calling read from it would come back
// here and recurse.
void SaslFramedTransport::EnsureNegotiated()
{
    if (!m_negotiated)
    {
        Negotiate();
        m_negotiated = true;
    }
}

bool SaslFramedTransport::peek()
{
    EnsureNegotiated();
    return m_frameLeft > 0 || m_inner->peek();
}

std::uint32_t SaslFramedTransport::ReadFrameLength()
{
    std::uint8_t header[4];
    m_inner->readAll(header, 4);
    // Thrift treats the length as a signed 32-bit number, so a set top bit means a negative size.
    // The largest length that passes is 2^31 - 1.
    if (header[0] & 0x80)
    {
        throw TTransportException(TTransportException::CORRUPTED_DATA, "Frame size has negative value");
    }
    return GetLength(header);
}

std::uint32_t SaslFramedTransport::read(std::uint8_t* buffer, std::uint32_t length)
{
    EnsureNegotiated();
    if (HasSecurityLayer())
    {
        // A loop, not an if, because a frame may decode to no bytes, and returning 0 would look
        // like the end of the stream.
        while (m_decodedUsed == m_decoded.size())
        {
            const std::uint32_t frameLength = ReadFrameLength();
            if (frameLength > s_maxSecuredFrame)
            {
                throw TTransportException(TTransportException::CORRUPTED_DATA, "SASL frame too large");
            }
            // Decode expects the length in front of the payload, so the header already consumed is
            // rebuilt here.
            std::string frame(4 + frameLength, '\0');
            PutLength(reinterpret_cast<std::uint8_t*>(&frame[0]), frameLength);
            m_inner->readAll(reinterpret_cast<std::uint8_t*>(&frame[4]), frameLength);
            m_decoded = Decode(frame);
            m_decodedUsed = 0;
        }
        // With 10 decoded bytes and a request for 4, this returns 4 and leaves 6 for later calls
        // without touching the inner transport.
        const std::uint32_t got =
            static_cast<std::uint32_t>(std::min<std::size_t>(length, m_decoded.size() - m_decodedUsed));
        std::copy_n(m_decoded.data() + m_decodedUsed, got, reinterpret_cast<char*>(buffer));
        m_decodedUsed += got;
        return got;
    }
    // Skips empty frames, which carry no data to return.
    while (m_frameLeft == 0)
    {
        m_frameLeft = ReadFrameLength();
    }
    // Never asks beyond the current frame, or the next header would be taken for data. The inner
    // transport may return less: 6 of 10 bytes leaves m_frameLeft at 4.
    const std::uint32_t got = m_inner->read(buffer, std::min(length, m_frameLeft));
    if (got == 0)
    {
        throw TTransportException(TTransportException::END_OF_FILE, "connection closed inside a frame");
    }
    m_frameLeft -= got;
    return got;
}

// Reached only without an override; a subclass whose HasSecurityLayer can return true must
// override both Encode and Decode.
std::string SaslFramedTransport::Encode(const std::uint8_t*, std::uint32_t)
{
    throw TTransportException(TTransportException::INTERNAL_ERROR, "no SASL security layer");
}

std::string SaslFramedTransport::Decode(const std::string&)
{
    throw TTransportException(TTransportException::INTERNAL_ERROR, "no SASL security layer");
}

void SaslFramedTransport::WriteFrame(const std::uint8_t* buffer, std::uint32_t length)
{
    if (HasSecurityLayer())
    {
        const std::string encoded = Encode(buffer, length);
        m_inner->write(reinterpret_cast<const std::uint8_t*>(encoded.data()),
                       static_cast<std::uint32_t>(encoded.size()));
        return;
    }
    std::uint8_t header[4];
    PutLength(header, length);
    m_inner->write(header, 4);
    m_inner->write(buffer, length);
}

void SaslFramedTransport::write(const std::uint8_t* buffer, std::uint32_t length)
{
    if (m_frameEachWrite)
    {
        WriteFrame(buffer, length);
        return;
    }
    m_pending.append(reinterpret_cast<const char*>(buffer), length);
}

// Writes of 3 and 5 bytes leave as one frame of length 8. With nothing pending no frame is sent,
// but the inner flush still runs, because frames sent by write itself may be waiting there.
void SaslFramedTransport::flush()
{
    if (!m_pending.empty())
    {
        WriteFrame(reinterpret_cast<const std::uint8_t*>(m_pending.data()),
                   static_cast<std::uint32_t>(m_pending.size()));
        m_pending.clear();
    }
    m_inner->flush();
}

// Five header bytes, then the payload: OK with 7 bytes starts 2, 0, 0, 0, 7. Passing false for
// `flush` lets a following message leave together with this one.
void SaslFramedTransport::SendMessage(Status status, const std::string& payload, bool flush)
{
    std::uint8_t header[5];
    header[0] = status;
    PutLength(header + 1, static_cast<std::uint32_t>(payload.size()));
    m_inner->write(header, 5);
    if (!payload.empty())
    {
        m_inner->write(reinterpret_cast<const std::uint8_t*>(payload.data()),
                       static_cast<std::uint32_t>(payload.size()));
    }
    if (flush)
    {
        m_inner->flush();
    }
}

std::pair<std::uint8_t, std::string> SaslFramedTransport::ReceiveMessage()
{
    std::uint8_t header[5];
    m_inner->readAll(header, 5);
    const std::uint32_t length = GetLength(header + 1);
    // The length is checked before the payload is allocated, so a bad header cannot cause a huge
    // allocation.
    if (header[0] < START || header[0] > COMPLETE || length > s_maxNegotiationPayload)
    {
        throw TTransportException(TTransportException::CORRUPTED_DATA, "invalid sasl negotiation message");
    }
    std::string payload(length, '\0');
    if (length > 0)
    {
        m_inner->readAll(reinterpret_cast<std::uint8_t*>(&payload[0]), length);
    }
    return {header[0], payload};
}

} // namespace TestServer
} // namespace Orvex
