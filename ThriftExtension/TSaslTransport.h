#pragma once

#include "ThriftExtension/sasl/TSasl.h"

#include <thrift/transport/TVirtualTransport.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex
{
namespace ThriftExtension
{

// The Thrift SASL framing over any transport: a negotiation of status-tagged
// messages in `open`, then length-prefixed data frames, passed through the
// SASL security layer when one was negotiated.
class TSaslTransport : public apache::thrift::transport::TVirtualTransport<TSaslTransport>
{
public:
    // One byte on the wire before every negotiation message.
    enum NegotiationStatus : std::uint8_t
    {
        TSASL_INVALID = 0,
        TSASL_START = 1,
        TSASL_OK = 2,
        TSASL_BAD = 3,
        TSASL_ERROR = 4,
        TSASL_COMPLETE = 5
    };

    // The largest negotiation payload accepted from the peer; tokens of the
    // mechanisms in use are far smaller, and the reader allocates this much.
    static constexpr std::uint32_t MAX_NEGOTIATION_PAYLOAD = 1u << 20;

    static constexpr std::uint32_t MIN_BUFFER_SIZE = 1024;
    static constexpr std::uint32_t MAX_BUFFER_SIZE = 65536;

    // Client form.
    TSaslTransport(std::shared_ptr<sasl::TSasl> saslClient,
                   std::shared_ptr<apache::thrift::transport::TTransport> transport,
                   std::uint32_t bufferSize);
    // Server form.
    TSaslTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                   std::uint32_t bufferSize);

    // The requested receive buffer size clamped to MIN_BUFFER_SIZE..MAX_BUFFER_SIZE.
    static std::uint32_t AdjustMaxBufSize(std::uint32_t requested);

    bool isOpen() const override;
    bool peek() override;
    void open() override;
    void close() override;
    void flush() override;
    // Each message gets the full message-size budget of the configuration.
    std::uint32_t readEnd() override;

    std::uint32_t read(std::uint8_t* buf, std::uint32_t len);
    // Every call is one frame, sent at once.
    void write(const std::uint8_t* buf, std::uint32_t len);

protected:
    virtual void handleSaslStartMessage() = 0;

    void sendSaslMessage(NegotiationStatus status, const std::uint8_t* payload, std::uint32_t length,
                         bool flush);
    // The payload of the next message; it stays valid until the next call.
    const std::uint8_t* receiveSaslMessage(NegotiationStatus* status, std::uint32_t* length);

    void writeLength(std::uint32_t length);
    std::uint32_t readLength();

    std::shared_ptr<apache::thrift::transport::TTransport> m_transport;
    std::shared_ptr<sasl::TSasl> m_sasl;

private:
    std::uint32_t readWrapped(std::uint8_t* buf, std::uint32_t len);
    std::uint32_t readPlain(std::uint8_t* buf, std::uint32_t len);

    bool m_shouldWrap = false;
    bool m_isClient;
    std::vector<std::uint8_t> m_payload;
    // Unread bytes of the current plain frame.
    std::uint32_t m_frameRemaining = 0;
    std::uint32_t m_bufferSize;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::uint32_t m_bufferPos = 0;
    std::uint32_t m_bufferEnd = 0;
    // Decoded bytes of the current wrapped frame, owned by the SASL library.
    const std::uint8_t* m_decoded = nullptr;
    std::uint32_t m_decodedRemaining = 0;
};

} // namespace ThriftExtension
} // namespace Orvex
