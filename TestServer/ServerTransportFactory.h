#pragma once

#include "TestServer/CallLog.h"
#include "TestServer/ServerConfig.h"

#include <thrift/transport/TTransport.h>

#include <memory>

namespace Orvex
{
namespace TestServer
{

// Wraps every accepted socket: large buffers (Thrift's defaults write in
// 512-byte pieces), and SASL PLAIN framing when a SASL user is configured.
class ServerTransportFactory : public apache::thrift::transport::TTransportFactory
{
public:
    ServerTransportFactory(const ServerConfig& config, CallLog& log) : m_config(config), m_log(log) {}

    std::shared_ptr<apache::thrift::transport::TTransport> getTransport(
        std::shared_ptr<apache::thrift::transport::TTransport> socket) override;

private:
    const ServerConfig& m_config;
    CallLog& m_log;
};

} // namespace TestServer
} // namespace Orvex
