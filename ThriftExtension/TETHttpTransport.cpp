/*
 * Gathers outgoing bytes for a later flush and unpacks HTTP responses into plain message bytes.
 * Input lands in m_lineBuffer, from which readLine() takes header and chunk lines and
 * readContent() moves body bytes to m_readBuffer, which read() serves. m_readHeaders tells whether
 * the next fill starts with a status line; the framing found in the headers chooses how the body
 * is read. readEnd() belongs after each message, before the next response is read.
 */
#include "ThriftExtension/TETHttpTransport.h"

#include <thrift/transport/TTransportException.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using apache::thrift::transport::TTransport;
using apache::thrift::transport::TTransportException;

namespace Orvex
{
namespace ThriftExtension
{

TETHttpTransport::TETHttpTransport(std::shared_ptr<TTransport> transport)
    : m_transport(std::move(transport)), m_writeBuffer(1024), m_readBuffer(1024)
{
    init();
}

TETHttpTransport::~TETHttpTransport() = default;

void TETHttpTransport::init()
{
    m_lineBuffer.assign(m_lineCapacity + 1, '\0');
}

void TETHttpTransport::write(const std::uint8_t* buf, std::uint32_t len)
{
    m_writeBuffer.write(buf, len);
}

std::uint32_t TETHttpTransport::read(std::uint8_t* buf, std::uint32_t len)
{
    // New input is fetched only when the buffer is empty, so a call may return fewer bytes than
    // asked for. 0 means that the body has ended.
    if (0 == m_readBuffer.available_read())
    {
        m_readBuffer.resetBuffer();
        if (0 == readMoreData())
        {
            return 0;
        }
    }
    const std::uint32_t count = m_readBuffer.read(buf, len);
    countConsumedMessageBytes(count);
    return count;
}

std::uint32_t TETHttpTransport::readEnd()
{
    while (m_chunked && !m_chunkedDone)
    {
        readChunked();
    }
    // What the message left unread is not handed to the next one.
    m_readBuffer.resetBuffer();
    resetConsumedMessageSize();
    return 0;
}

// Bytes are read from the inner transport only when a line or a body needs
// them: a response that sits in the buffer whole is never waited for.
std::uint32_t TETHttpTransport::readMoreData()
{
    if (m_readHeaders)
    {
        readHeaders();
    }
    if (m_chunked)
    {
        // m_readHeaders stays false here, so reads after the last chunk keep returning 0 until the
        // subclass sets it for the next exchange.
        return m_chunkedDone ? 0 : readChunked();
    }
    CheckBodySize(m_contentLength);
    const std::uint32_t size = readContent(m_contentLength);
    // A body of known length is taken whole, so whatever follows it is a new response.
    m_readHeaders = true;
    return size;
}

void TETHttpTransport::readHeaders()
{
    // Framing left from the previous response must go first: one without a Content-Length would
    // otherwise inherit the old length. With neither framing header the body counts as empty.
    m_contentLength = 0;
    m_chunkSize = 0;
    m_chunked = false;
    m_chunkedDone = false;
    bool isStatusLine = true;
    bool isFinal = false;
    for (;;)
    {
        char* line = readLine();
        if ('\0' == *line)
        {
            if (isFinal)
            {
                break;
            }
            // After an interim status a new status line follows.
            isStatusLine = true;
            continue;
        }
        if (isStatusLine)
        {
            isFinal = parseStatusLine(line);
            isStatusLine = false;
        }
        else
        {
            parseHeader(line);
        }
    }
    m_readHeaders = false;
}

char* TETHttpTransport::readLine()
{
    for (;;)
    {
        char* start = m_lineBuffer.data() + m_linePos;
        // Searched by length: a stray NUL byte does not hide the line end.
        const std::size_t end = std::string_view(start, m_lineLength - m_linePos).find(CRLF);
        if (std::string_view::npos != end)
        {
            start[end] = '\0';
            // Steps over the line end too: for "Host: x" end is 7 and the position moves by 9. The
            // returned pointer lies in the line buffer and holds only until the next line or body
            // is read.
            m_linePos += static_cast<std::uint32_t>(end) + CRLF_LEN;
            return start;
        }
        // The partial line moves to the front first, so the refill appends to it with the most
        // room.
        shift();
        refill();
    }
}

void TETHttpTransport::shift()
{
    if (m_linePos > 0)
    {
        m_lineLength -= m_linePos;
        std::memmove(m_lineBuffer.data(), m_lineBuffer.data() + m_linePos, m_lineLength);
        m_linePos = 0;
        m_lineBuffer[m_lineLength] = '\0';
    }
}

void TETHttpTransport::refill()
{
    // Grows once a quarter or less is free: with 1024 bytes of capacity, holding 768 leaves 256
    // and doubles it to 2048.
    if (m_lineCapacity - m_lineLength <= m_lineCapacity / 4)
    {
        if (m_lineCapacity >= MAX_LINE_BUFFER_CAPACITY)
        {
            throw TTransportException(TTransportException::UNKNOWN,
                                      "HTTP line longer than " + std::to_string(MAX_LINE_BUFFER_CAPACITY) +
                                          " bytes");
        }
        m_lineCapacity *= 2;
        m_lineBuffer.resize(m_lineCapacity + 1);
    }
    const std::uint32_t got = m_transport->read(
        reinterpret_cast<std::uint8_t*>(m_lineBuffer.data()) + m_lineLength, m_lineCapacity - m_lineLength);
    // The stream ended while a line or body was still incomplete, so this is an error and not an
    // end of data.
    if (0 == got)
    {
        throw TTransportException(TTransportException::UNKNOWN, "Could not refill buffer");
    }
    m_lineLength += got;
    m_lineBuffer[m_lineLength] = '\0';
}

std::uint32_t TETHttpTransport::readContent(std::uint32_t size)
{
    for (std::uint32_t need = size; need > 0;)
    {
        if (m_linePos == m_lineLength)
        {
            m_linePos = 0;
            m_lineLength = 0;
            refill();
        }
        // Takes no more than the body needs; bytes of the following line stay in the line buffer
        // for readLine().
        const std::uint32_t give = std::min(need, m_lineLength - m_linePos);
        m_readBuffer.write(reinterpret_cast<const std::uint8_t*>(m_lineBuffer.data()) + m_linePos, give);
        m_linePos += give;
        need -= give;
    }
    return size;
}

std::uint32_t TETHttpTransport::readChunked()
{
    char* line = readLine();
    // The size is the hexadecimal text before any chunk extension.
    if (char* extension = std::strchr(line, ';'))
    {
        *extension = '\0';
    }
    const std::uint64_t size = std::strtoull(line, nullptr, 16);
    if (0 == size)
    {
        // Trailer lines are dropped up to the empty line. Left behind, they would be taken for the
        // next status line.
        while ('\0' != *readLine())
        {
        }
        m_chunkedDone = true;
        return 0;
    }
    // Must precede the cast to 32 bits, which would turn 4294967297 into 1.
    CheckBodySize(size);
    readContent(static_cast<std::uint32_t>(size));
    // Takes the line end after the chunk's data. Left in place, it would be read as an empty size
    // line, giving 0 and ending the body early.
    readLine();
    return static_cast<std::uint32_t>(size);
}

void TETHttpTransport::CheckBodySize(std::uint64_t size)
{
    if (size > static_cast<std::uint64_t>(getMaxMessageSize()))
    {
        throw TTransportException(TTransportException::UNKNOWN,
                                  "HTTP body of " + std::to_string(size) +
                                      " bytes exceeds the maximum message size");
    }
}

} // namespace ThriftExtension
} // namespace Orvex
