/*
 * Wraps each accepted socket in the transport the configuration asks for: HTTP, SASL GSSAPI, SASL
 * PLAIN or plain buffering. Thrift's server asks for an input and an output transport separately,
 * so the last wrapper is remembered and both requests for a socket get the same object, with one
 * handshake and one set of buffers.
 */
#include "TestServer/ServerTransportFactory.h"

#include "TestServer/HttpBasicServerTransport.h"
#include "TestServer/SaslGssapiServerTransport.h"
#include "TestServer/SaslPlainServerTransport.h"

#include <thrift/transport/TBufferTransports.h>

namespace Orvex
{
namespace TestServer
{

namespace
{
constexpr std::uint32_t s_readBuffer = 64 * 1024;
constexpr std::uint32_t s_writeBuffer = 1024 * 1024;
} // namespace

std::shared_ptr<apache::thrift::transport::TTransport>
ServerTransportFactory::getTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket)
{
    // Guards the remembered socket and wrapper, which must change together.
    std::lock_guard<std::mutex> lock(m_mutex);
    // The second request for the same socket hands over the wrapper and forgets both, so the
    // factory does not keep the connection alive. The two requests must follow each other
    // directly, since another socket in between replaces the remembered pair.
    if (socket == m_lastSocket)
    {
        m_lastSocket.reset();
        return std::move(m_lastTransport);
    }
    m_lastSocket = socket;
    m_lastTransport = Wrap(socket);
    return m_lastTransport;
}

std::shared_ptr<apache::thrift::transport::TTransport>
ServerTransportFactory::Wrap(std::shared_ptr<apache::thrift::transport::TTransport> socket)
{
    // Sits beneath every variant, so small pieces such as frame headers gather here until a flush.
    auto buffered =
        std::make_shared<apache::thrift::transport::TBufferedTransport>(socket, s_readBuffer, s_writeBuffer);
    // The callbacks refer to the log directly and not to this factory, so the log must outlive the
    // transports.
    CallLog& log = m_log;
    // The order sets the precedence: HTTP wins over Kerberos, and Kerberos over PLAIN, even when
    // saslUser is also set.
    if (m_config.http)
    {
        return std::make_shared<HttpBasicServerTransport>(buffered, m_config.saslUser, m_config.saslPassword,
                                                          [&log](const std::string& result)
                                                          { log.Record("HttpBasic", result); });
    }
    if (!m_config.kerberosService.empty())
    {
        return std::make_shared<SaslGssapiServerTransport>(
            buffered, m_config.kerberosService, m_config.kerberosHost,
            [&log](const std::string& result) { log.Record("SaslGssapi", result); });
    }
    if (m_config.saslUser.empty())
    {
        return buffered;
    }
    return std::make_shared<SaslPlainServerTransport>(buffered, m_config.saslUser, m_config.saslPassword,
                                                      [&log](const std::string& result)
                                                      { log.Record("SaslPlain", result); });
}

} // namespace TestServer
} // namespace Orvex
