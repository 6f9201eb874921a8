/*
 * Adds a Basic credentials check to Thrift's HTTP server transport. Header parsing remembers the
 * Authorization value, and the first read that returns afterwards compares it with the expected
 * one. A mismatch is answered with a 401 and an exception that ends the read.
 */
#include "TestServer/HttpBasicServerTransport.h"

#include <openssl/evp.h>
#include <thrift/transport/TTransportException.h>

#include <strings.h>

#include <cstring>
#include <vector>

namespace Orvex
{
namespace TestServer
{

namespace
{
std::string Base64(const std::string& text)
{
    // Base64 turns every started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
    // terminating zero: 5 bytes need 8 + 1 = 9.
    std::vector<unsigned char> out(4 * ((text.size() + 2) / 3) + 1);
    const int length = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(length));
}

const char s_authorization[] = "Authorization:";
} // namespace

HttpBasicServerTransport::HttpBasicServerTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> inner, const std::string& user,
    const std::string& password, std::function<void(const std::string&)> onResult)
    : THttpServer(std::move(inner)), m_user(user), m_expected("Basic " + Base64(user + ":" + password)),
      m_onResult(std::move(onResult))
{
}

bool HttpBasicServerTransport::parseStatusLine(char* status)
{
    // A connection can carry several requests, so each status line clears what the previous
    // request left behind.
    m_authorization.clear();
    m_isChecked = false;
    return THttpServer::parseStatusLine(status);
}

void HttpBasicServerTransport::parseHeader(char* header)
{
    // Header names are case-insensitive in HTTP. The array size includes the terminating zero,
    // hence the minus 1.
    if (0 == strncasecmp(header, s_authorization, sizeof s_authorization - 1))
    {
        const char* value = header + sizeof s_authorization - 1;
        value += std::strspn(value, " \t");
        m_authorization = value;
    }
    THttpServer::parseHeader(header);
}

uint32_t HttpBasicServerTransport::read_virt(uint8_t* buf, uint32_t len)
{
    // The base class parses the headers while reading, so the check can only come after it.
    const uint32_t got = THttpServer::read_virt(buf, len);
    Check();
    return got;
}

uint32_t HttpBasicServerTransport::readAll_virt(uint8_t* buf, uint32_t len)
{
    const uint32_t got = THttpServer::readAll_virt(buf, len);
    Check();
    return got;
}

void HttpBasicServerTransport::Check()
{
    // An empty user name turns the check off, and then onResult is not called either.
    if (m_isChecked || m_user.empty())
    {
        return;
    }
    // Set before the outcome is known, so a request read in many pieces is reported once.
    m_isChecked = true;
    if (m_authorization == m_expected)
    {
        m_onResult("accepted " + m_user);
        return;
    }
    m_onResult("rejected");
    static const char refusal[] = "HTTP/1.1 401 Unauthorized\r\n"
                                  "WWW-Authenticate: Basic realm=\"hs2server\"\r\n"
                                  "Content-Length: 0\r\n"
                                  "Connection: close\r\n\r\n";
    // Written to the inner transport, because the base class would wrap it in a normal HTTP reply
    // of its own.
    transport_->write(reinterpret_cast<const uint8_t*>(refusal), sizeof refusal - 1);
    transport_->flush();
    throw apache::thrift::transport::TTransportException(
        apache::thrift::transport::TTransportException::END_OF_FILE,
        "HTTP request without valid Basic credentials");
}

} // namespace TestServer
} // namespace Orvex
