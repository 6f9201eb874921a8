#pragma once

#include "TestServer/CallLog.h"
#include "TestServer/ServerConfig.h"

#include <thrift/transport/TTransport.h>

#include <memory>
#include <mutex>

namespace Orvex
{
namespace TestServer
{

// Wraps every accepted socket: large buffers (Thrift's defaults write in
// 512-byte writes), and SASL GSSAPI or PLAIN framing, or HTTP, when configured.
class ServerTransportFactory : public apache::thrift::transport::TTransportFactory
{
public:
    ServerTransportFactory(const ServerConfig& config, CallLog& log) : m_config(config), m_log(log) {}

    std::shared_ptr<apache::thrift::transport::TTransport>
    getTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket) override;

private:
    std::shared_ptr<apache::thrift::transport::TTransport>
    Wrap(std::shared_ptr<apache::thrift::transport::TTransport> socket);

    const ServerConfig& m_config;
    CallLog& m_log;
    // The server asks once for the input and once for the output transport of
    // a socket; both must be the same object, which holds the negotiated state.
    std::mutex m_mutex;
    std::shared_ptr<apache::thrift::transport::TTransport> m_lastSocket;
    std::shared_ptr<apache::thrift::transport::TTransport> m_lastTransport;
};

} // namespace TestServer
} // namespace Orvex
