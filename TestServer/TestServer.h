#pragma once

#include "TestServer/HS2Service.h"
#include "TestServer/ServerConfig.h"

#include <memory>
#include <thread>

namespace apache
{
namespace thrift
{
namespace server
{
class TThreadedServer;
}
} // namespace thrift
} // namespace apache

namespace Orvex
{
namespace TestServer
{

// The HiveServer2 test server: loopback only, one thread per connection,
// Thrift binary protocol over a plain, SASL PLAIN or TLS transport.
class TestServer
{
public:
    // Loads the data; throws StatementError for a bad script.
    explicit TestServer(const ServerConfig& config);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Serves on a thread of its own; returns once the socket listens.
    // Throws apache::thrift::TException when it cannot listen.
    void Start();
    // Stops accepting, ends every connection and joins the thread. Idempotent.
    void Stop();

    int Port() const { return m_port; }
    HS2Service& Service() { return *m_service; }

private:
    ServerConfig m_config;
    std::unique_ptr<HS2Service> m_service;
    std::unique_ptr<apache::thrift::server::TThreadedServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace TestServer
} // namespace Orvex
