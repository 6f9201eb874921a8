/*
 * Carries Thrift data over another transport in two phases. `open` exchanges status-tagged
 * messages with the peer, feeding each payload to the SASL object and sending back its answer,
 * until both sides are done; the negotiated strength then decides how data is framed. After that,
 * `write` emits one frame per call, and `read` hands out frames piecemeal, keeping what the caller
 * has not yet taken. Plain leftovers sit in the transport's own buffer, while decoded ones stay in
 * the SASL library's memory. `open` must finish before data flows, because the wrapping choice is
 * made at its end.
 */
#include "ThriftExtension/TSaslTransport.h"

#include "ThriftExtension/sasl/SaslExceedRecBufSizeException.h"

#include <thrift/transport/TTransportException.h>

#include <algorithm>
#include <cstring>
#include <string>

using apache::thrift::transport::TTransport;
using apache::thrift::transport::TTransportException;

namespace Orvex
{
namespace ThriftExtension
{

namespace
{
void PutLength(std::uint8_t* out, std::uint32_t length)
{
    // Most significant byte first: 258 is sent as 0, 0, 1, 2.
    out[0] = static_cast<std::uint8_t>(length >> 24);
    out[1] = static_cast<std::uint8_t>(length >> 16);
    out[2] = static_cast<std::uint8_t>(length >> 8);
    out[3] = static_cast<std::uint8_t>(length);
}

std::uint32_t GetLength(const std::uint8_t* in)
{
    return (std::uint32_t(in[0]) << 24) | (std::uint32_t(in[1]) << 16) | (std::uint32_t(in[2]) << 8) |
           std::uint32_t(in[3]);
}

TTransportException Expected(int status)
{
    return TTransportException(TTransportException::UNKNOWN,
                               "Expected COMPLETE or OK, got " + std::to_string(status));
}
} // namespace

// The size is declared before the buffer and so is initialised first; the allocation relies on
// that order.
TSaslTransport::TSaslTransport(std::shared_ptr<sasl::TSasl> saslClient, std::shared_ptr<TTransport> transport,
                               std::uint32_t bufferSize)
    : m_transport(std::move(transport)), m_sasl(std::move(saslClient)), m_isClient(true),
      m_bufferSize(AdjustMaxBufSize(bufferSize)), m_buffer(new std::uint8_t[m_bufferSize])
{
}

TSaslTransport::TSaslTransport(std::shared_ptr<TTransport> transport, std::uint32_t bufferSize)
    : m_transport(std::move(transport)), m_isClient(false), m_bufferSize(AdjustMaxBufSize(bufferSize)),
      m_buffer(new std::uint8_t[m_bufferSize])
{
}

std::uint32_t TSaslTransport::AdjustMaxBufSize(std::uint32_t requested)
{
    // For example, 500 becomes 1024 and 100000 becomes 65536.
    return std::clamp(requested, MIN_BUFFER_SIZE, MAX_BUFFER_SIZE);
}

bool TSaslTransport::isOpen() const
{
    return m_transport->isOpen();
}

bool TSaslTransport::peek()
{
    return m_transport->peek();
}

void TSaslTransport::close()
{
    m_transport->close();
}

void TSaslTransport::flush()
{
    m_transport->flush();
}

std::uint32_t TSaslTransport::readEnd()
{
    resetConsumedMessageSize();
    return 0;
}

void TSaslTransport::open()
{
    if (!m_transport->isOpen())
    {
        m_transport->open();
    }
    handleSaslStartMessage();

    // Stays INVALID if the client completes before anything is received, which the check after the
    // loop relies on.
    NegotiationStatus status = TSASL_INVALID;
    while (!m_sasl->isComplete())
    {
        std::uint32_t length = 0;
        const std::uint8_t* message = receiveSaslMessage(&status, &length);
        if (TSASL_COMPLETE == status && m_isClient)
        {
            // The server's last token may carry its proof (mutual
            // authentication) and the security-layer offer: it must be
            // evaluated, and the client must then be done too.
            if (0 != length)
            {
                std::uint32_t ignored = 0;
                m_sasl->evaluateChallengeOrResponse(message, length, &ignored);
            }
            if (!m_sasl->isComplete())
            {
                throw TTransportException(TTransportException::UNKNOWN,
                                          "sasl Peer indicated completion before the client completed");
            }
            // The server's COMPLETE has been consumed, so the check after the loop must not wait
            // for another.
            break;
        }
        if (TSASL_OK != status && TSASL_COMPLETE != status)
        {
            throw Expected(status);
        }
        std::uint32_t responseLength = 0;
        const std::uint8_t* response = m_sasl->evaluateChallengeOrResponse(message, length, &responseLength);
        // Completion is tested after the evaluation, so the answer that finishes this side already
        // carries COMPLETE.
        sendSaslMessage(m_sasl->isComplete() ? TSASL_COMPLETE : TSASL_OK, response, responseLength, true);
    }
    // The client finished by its own step, so the server's COMPLETE is still to come. Left unread,
    // its five bytes would be taken for the start of the first data frame.
    if (m_isClient && (TSASL_OK == status || TSASL_INVALID == status))
    {
        std::uint32_t length = 0;
        receiveSaslMessage(&status, &length);
        if (TSASL_COMPLETE != status)
        {
            throw Expected(status);
        }
    }
    // Strength 0 means no security layer, so both directions use plain frames.
    m_shouldWrap = 0 != m_sasl->GetNegotiatedSSF();
}

void TSaslTransport::sendSaslMessage(NegotiationStatus status, const std::uint8_t* payload,
                                     std::uint32_t length, bool flush)
{
    std::uint8_t header[5];
    // An empty COMPLETE message is the bytes 5, 0, 0, 0, 0.
    header[0] = status;
    PutLength(header + 1, length);
    m_transport->write(header, sizeof header);
    if (nullptr != payload && 0 != length)
    {
        m_transport->write(payload, length);
    }
    if (flush)
    {
        m_transport->flush();
    }
}

const std::uint8_t* TSaslTransport::receiveSaslMessage(NegotiationStatus* status, std::uint32_t* length)
{
    std::uint8_t header[5];
    m_transport->readAll(header, sizeof header);
    // Checked before the cast, so that the status is one of the named values; INVALID is refused
    // too.
    if (header[0] < TSASL_START || header[0] > TSASL_COMPLETE)
    {
        throw TTransportException(TTransportException::UNKNOWN, "invalid sasl status");
    }
    *status = static_cast<NegotiationStatus>(header[0]);
    if (TSASL_BAD == *status || TSASL_ERROR == *status)
    {
        throw TTransportException(TTransportException::UNKNOWN, "sasl Peer indicated failure: ");
    }
    *length = GetLength(header + 1);
    if (*length > MAX_NEGOTIATION_PAYLOAD)
    {
        throw TTransportException(TTransportException::UNKNOWN, "sasl negotiation payload of " +
                                                                    std::to_string(*length) +
                                                                    " bytes exceeds the limit of " +
                                                                    std::to_string(MAX_NEGOTIATION_PAYLOAD));
    }
    // Reuses one member buffer, which is why an earlier payload pointer dies with the next call.
    m_payload.assign(*length, 0);
    if (0 != *length)
    {
        m_transport->readAll(m_payload.data(), *length);
    }
    return m_payload.data();
}

void TSaslTransport::writeLength(std::uint32_t length)
{
    std::uint8_t bytes[4];
    PutLength(bytes, length);
    m_transport->write(bytes, sizeof bytes);
}

std::uint32_t TSaslTransport::readLength()
{
    std::uint8_t bytes[4];
    m_transport->readAll(bytes, sizeof bytes);
    // The length is a signed 32-bit number on the wire. Refusing the top bit keeps results at or
    // below 0x7FFFFFFF, so adding the four prefix bytes later cannot overflow.
    if (0 != (bytes[0] & 0x80))
    {
        throw TTransportException(TTransportException::UNKNOWN, "Frame size has negative value");
    }
    return GetLength(bytes);
}

void TSaslTransport::write(const std::uint8_t* buf, std::uint32_t len)
{
    if (m_shouldWrap)
    {
        std::uint32_t wrappedLength = 0;
        // The encoder's output already begins with its length, so no prefix is written here.
        const std::uint8_t* wrapped = m_sasl->wrap(buf, 0, len, &wrappedLength);
        m_transport->write(wrapped, wrappedLength);
        return;
    }
    writeLength(len);
    m_transport->write(buf, len);
}

std::uint32_t TSaslTransport::read(std::uint8_t* buf, std::uint32_t len)
{
    const std::uint32_t handed = m_shouldWrap ? readWrapped(buf, len) : readPlain(buf, len);
    // Counts payload bytes handed out, not prefixes, against the message budget that `readEnd`
    // restores.
    countConsumedMessageBytes(handed);
    return handed;
}

std::uint32_t TSaslTransport::readWrapped(std::uint8_t* buf, std::uint32_t len)
{
    // The next frame is decoded only once the last is used up, because decoding may invalidate the
    // library's earlier output.
    if (0 == m_decodedRemaining)
    {
        const std::uint32_t frame = readLength();
        if (0 == frame)
        {
            return 0;
        }
        // Refused before the body is read or anything is allocated for it.
        if (std::uint64_t(frame) + 4 > m_sasl->GetMaxUnwrapSize())
        {
            throw sasl::SaslExceedRecBufSizeException();
        }
        // The decoder takes the frame with its own length in front.
        std::vector<std::uint8_t> whole(std::size_t(frame) + 4);
        PutLength(whole.data(), frame);
        m_transport->readAll(whole.data() + 4, frame);
        // `whole` is released at the end of this block; only the library's output pointer is kept
        // for later reads.
        m_decoded = m_sasl->unwrap(whole.data(), 0, frame + 4, &m_decodedRemaining);
    }
    // May be less than asked for; the rest of a frame waits for the next call.
    const std::uint32_t count = std::min(len, m_decodedRemaining);
    if (0 != count)
    {
        std::memcpy(buf, m_decoded, count);
    }
    m_decoded += count;
    m_decodedRemaining -= count;
    return count;
}

std::uint32_t TSaslTransport::readPlain(std::uint8_t* buf, std::uint32_t len)
{
    // Bytes left from an earlier fill go first. If more is needed afterwards, the buffer is used
    // up and may be refilled.
    std::uint32_t handed = std::min(len, m_bufferEnd - m_bufferPos);
    if (0 != handed)
    {
        std::memcpy(buf, m_buffer.get() + m_bufferPos, handed);
        m_bufferPos += handed;
    }
    const std::uint32_t need = len - handed;
    if (0 == need)
    {
        return len;
    }
    // `m_frameRemaining` counts bytes still in the transport, not buffered ones, so at zero the
    // next thing there is a length prefix.
    if (0 == m_frameRemaining)
    {
        m_frameRemaining = readLength();
        if (0 == m_frameRemaining)
        {
            return handed;
        }
    }
    // The caller can take the whole rest of the frame. The read ends short instead of waiting for
    // another frame: with 100 asked, 10 buffered and 50 remaining, it returns 60.
    if (need >= m_frameRemaining)
    {
        m_transport->readAll(buf + handed, m_frameRemaining);
        handed += m_frameRemaining;
        m_frameRemaining = 0;
        return handed;
    }
    // Large requests skip the buffer, saving a copy; the frame is known to hold more than `need`.
    if (need >= m_bufferSize)
    {
        m_transport->readAll(buf + handed, need);
        m_frameRemaining -= need;
        return len;
    }
    // `need` is below both limits here, so the fill covers it. With `need` 10, 5000 remaining and
    // a 4096-byte buffer, 4096 are read, 904 remain in the transport and bytes 10 to 4095 are
    // kept.
    const std::uint32_t fill = std::min(m_frameRemaining, m_bufferSize);
    m_transport->readAll(m_buffer.get(), fill);
    m_frameRemaining -= fill;
    std::memcpy(buf + handed, m_buffer.get(), need);
    m_bufferPos = need;
    m_bufferEnd = fill;
    return len;
}

} // namespace ThriftExtension
} // namespace Orvex
