/*
 * Sends the gathered Thrift message as one HTTP POST and interprets the response lines that the
 * base class reads. flush() writes header and body to the inner transport, then sets m_readHeaders
 * so that the next read begins with a status line. The base class passes the first line of a
 * header block to parseStatusLine() and the others to parseHeader(), which leaves the framing in
 * m_chunked and m_contentLength.
 */
#include "ThriftExtension/TETHttpClient.h"

#include "Support/ErrorException.h"
#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TEUtils.h"
#include "ThriftExtension/ThriftExtensionComponent.h"

#include <thrift/config.h>
#include <thrift/transport/TTransportException.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <limits>

using apache::thrift::transport::TTransportException;

namespace Orvex
{
namespace ThriftExtension
{

namespace
{

bool StartsWithIgnoringCase(const char* line, const char* prefix)
{
    return 0 == strncasecmp(line, prefix, std::strlen(prefix));
}

bool EndsWithIgnoringCase(const char* text, const char* suffix)
{
    const std::size_t length = std::strlen(text);
    const std::size_t suffixLength = std::strlen(suffix);
    // The length test keeps the pointer from moving in front of text. Only the end counts, so
    // "gzip, chunked" ends with "chunked".
    return length >= suffixLength && 0 == strcasecmp(text + length - suffixLength, suffix);
}

// Leading blanks skipped, up to the first non-digit; saturates instead of
// wrapping so that a huge length is refused rather than misread.
std::uint32_t ParseDecimal(const char* text)
{
    while (' ' == *text || '\t' == *text)
    {
        ++text;
    }
    std::uint64_t value = 0;
    for (; '0' <= *text && *text <= '9'; ++text)
    {
        // The value is capped after each digit, so the multiplication by 10 cannot overflow 64
        // bits: 4294967296 comes out as 4294967295. Text without digits gives 0.
        value = std::min<std::uint64_t>(value * 10 + std::uint64_t(*text - '0'),
                                        std::numeric_limits<std::uint32_t>::max());
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

// The path and the agent text are copied here, so later changes to those two settings do not reach
// this client; the authorization fields are read at each flush.
TETHttpClient::TETHttpClient(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                             const std::string& host, const std::string& port, const TESettings& settings,
                             std::uint16_t& requestCounter, ITEKerberosTokenFactory* tokenFactory)
    : TETHttpTransport(std::move(transport)), m_host(host),
      m_portSuffix(port.empty() ? std::string() : ":" + port), m_path(settings.m_httpPath),
      m_userAgent("Thrift/" PACKAGE_VERSION " (C++/TETHttpClient)"), m_settings(settings),
      m_tokenFactory(tokenFactory), m_requestCounter(requestCounter)
{
    if (!settings.m_httpUserAgent.empty())
    {
        m_userAgent += ";" + settings.m_httpUserAgent;
    }
}

void TETHttpClient::flush()
{
    std::uint8_t* body = nullptr;
    std::uint32_t length = 0;
    // The buffer still owns these bytes: the pointer holds only until the buffer is written to or
    // reset.
    m_writeBuffer.getBuffer(&body, &length);

    std::string header = "POST " + m_path + " HTTP/1.1" + CRLF;
    header += "Host: " + m_host + m_portSuffix + CRLF;
    header += std::string("Content-Type: application/x-thrift") + CRLF;
    header += "Content-Length: " + std::to_string(length) + CRLF;
    header += std::string("Accept: application/x-thrift") + CRLF;
    header += "User-Agent: " + m_userAgent + CRLF;
    header += std::string("Cache-Control: no-cache") + CRLF;
    if (BASIC == m_settings.m_httpAuthType)
    {
        header += "Authorization: Basic " + m_settings.m_httpBasicCredentials + CRLF;
    }
    else if (NEGOTIATE == m_settings.m_httpAuthType)
    {
        if (nullptr == m_tokenFactory)
        {
            throw Support::ErrorException(Support::DIAG_HY000, THRIFT_EXTENSION_COMPONENT_ID,
                                          "TEKrbTokenFactoryNotInitialized");
        }
        std::string token;
        // A token is requested for each flush. An exception up to this point leaves the inner
        // transport untouched.
        TEUtils::GetBase64KrbToken(*m_tokenFactory, token);
        header += "Authorization: Negotiate " + token + CRLF;
    }
    header += CRLF;

    m_transport->write(reinterpret_cast<const std::uint8_t*>(header.data()),
                       static_cast<std::uint32_t>(header.size()));
    m_transport->write(body, length);
    m_transport->flush();

    // Reached only after the whole request went out: if a write throws, the message stays buffered
    // and the request is not counted.
    m_writeBuffer.resetBuffer();
    m_readHeaders = true;
    ++m_requestCounter;
}

bool TETHttpClient::parseStatusLine(char* line)
{
    const char* first = std::strchr(line, ' ');
    const char* second = nullptr != first ? std::strchr(first + 1, ' ') : nullptr;
    // The code is the text between the first two spaces, 200 in "HTTP/1.1 200 OK".
    if (nullptr != second)
    {
        const std::string code(first + 1, second);
        if ("200" == code)
        {
            return true;
        }
        if ("100" == code)
        {
            // False makes the base class finish this header block and expect another status line.
            return false;
        }
    }
    throw TTransportException(TTransportException::UNKNOWN, std::string("Bad Status: ") + line);
}

void TETHttpClient::parseHeader(char* line)
{
    const char* colon = std::strchr(line, ':');
    if (nullptr == colon)
    {
        return;
    }
    const char* value = colon + 1;
    if (StartsWithIgnoringCase(line, "Transfer-Encoding"))
    {
        if (EndsWithIgnoringCase(value, "chunked"))
        {
            m_chunked = true;
        }
    }
    else if (StartsWithIgnoringCase(line, "Content-Length"))
    {
        m_chunked = false;
        m_contentLength = ParseDecimal(value);
    }
}

} // namespace ThriftExtension
} // namespace Orvex
