#pragma once

#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TVirtualTransport.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex
{
namespace ThriftExtension
{

constexpr const char* CRLF = "\r\n";
constexpr std::uint32_t CRLF_LEN = 2;

// Thrift messages over HTTP on top of another transport: gathers what the
// protocol writes into one request body and reads responses framed by
// Content-Length or in chunks. The request side is the subclass's.
class TETHttpTransport : public apache::thrift::transport::TVirtualTransport<TETHttpTransport>
{
public:
    // The line buffer starts at this size and doubles as lines need, up to
    // MAX_LINE_BUFFER_CAPACITY: a longer status or header line fails the read.
    static constexpr std::uint32_t INITIAL_LINE_BUFFER_CAPACITY = 1024;
    static constexpr std::uint32_t MAX_LINE_BUFFER_CAPACITY = 1u << 20;

    explicit TETHttpTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport);
    ~TETHttpTransport() override;

    bool isOpen() const override { return m_transport->isOpen(); }
    bool peek() override { return m_transport->peek(); }
    void open() override { m_transport->open(); }
    void close() override { m_transport->close(); }

    std::uint32_t read(std::uint8_t* buf, std::uint32_t len);
    // Reads the rest of a chunked response and drops the unread body, so the
    // next response starts clean.
    std::uint32_t readEnd() override;
    void write(const std::uint8_t* buf, std::uint32_t len);
    void flush() override = 0;

protected:
    void init();
    // Records the framing of the response from one header line.
    virtual void parseHeader(char* line) = 0;
    // True for a final status, false for an interim one; throws for others.
    virtual bool parseStatusLine(char* line) = 0;

    std::shared_ptr<apache::thrift::transport::TTransport> m_transport;
    apache::thrift::transport::TMemoryBuffer m_writeBuffer;
    apache::thrift::transport::TMemoryBuffer m_readBuffer;
    bool m_readHeaders = true;
    bool m_chunked = false;
    bool m_chunkedDone = false;
    std::uint32_t m_chunkSize = 0;
    std::uint32_t m_contentLength = 0;

private:
    std::uint32_t readMoreData();
    void readHeaders();
    char* readLine();
    void shift();
    void refill();
    std::uint32_t readContent(std::uint32_t size);
    std::uint32_t readChunked();
    // A body size beyond the configuration's maximum message size fails the read.
    void CheckBodySize(std::uint64_t size);

    // NUL-terminated: one byte more than the capacity.
    std::vector<char> m_lineBuffer;
    std::uint32_t m_linePos = 0;
    std::uint32_t m_lineLength = 0;
    std::uint32_t m_lineCapacity = INITIAL_LINE_BUFFER_CAPACITY;
};

} // namespace ThriftExtension
} // namespace Orvex
