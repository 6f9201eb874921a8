#include "TestServer/ServerTransportFactory.h"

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

std::shared_ptr<apache::thrift::transport::TTransport> ServerTransportFactory::getTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> socket)
{
    auto buffered =
        std::make_shared<apache::thrift::transport::TBufferedTransport>(socket, s_readBuffer, s_writeBuffer);
    if (m_config.saslUser.empty())
    {
        return buffered;
    }
    CallLog& log = m_log;
    return std::make_shared<SaslPlainServerTransport>(buffered, m_config.saslUser, m_config.saslPassword,
                                                      [&log](const std::string& result) {
                                                          log.Record("SaslPlain", result);
                                                      });
}

} // namespace TestServer
} // namespace Orvex
