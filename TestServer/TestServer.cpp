/*
 * Runs the Thrift server on a thread of its own and turns its start into a blocking call. Start
 * builds the socket and the server, then waits on a promise that is fulfilled when the socket
 * listens or receives the exception when serving fails before that. Stop ends the serve loop and
 * joins the thread. The service is created before the server and outlives it, because the server's
 * factories refer to it.
 */
#include "TestServer/TestServer.h"

#include "TestServer/HS2Processor.h"
#include "TestServer/ServerTransportFactory.h"
#include "TestServer/TlsSocketFactory.h"

#include <csignal>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/server/TThreadedServer.h>
#include <thrift/transport/TSSLServerSocket.h>
#include <thrift/transport/TServerSocket.h>

#include <future>

namespace Orvex
{
namespace TestServer
{

namespace
{
const char* const s_loopback = "127.0.0.1";

// Tells the starting thread that the socket listens.
class ListenNotifier : public apache::thrift::server::TServerEventHandler
{
public:
    explicit ListenNotifier(std::shared_ptr<std::promise<void>> listening) : m_listening(std::move(listening))
    {
    }
    void preServe() override { m_listening->set_value(); }

private:
    std::shared_ptr<std::promise<void>> m_listening;
};
} // namespace

TestServer::TestServer(const ServerConfig& config)
    : m_config(config), m_service(std::make_unique<HS2Service>(m_config))
{
}

TestServer::~TestServer()
{
    Stop();
}

void TestServer::Start()
{
    // TLS writes to a peer that has gone would otherwise raise SIGPIPE and end the process.
    std::signal(SIGPIPE, SIG_IGN);
    using namespace apache::thrift;
    std::shared_ptr<transport::TServerSocket> socket;
    if (m_config.certFile.empty())
    {
        socket = std::make_shared<transport::TServerSocket>(s_loopback, m_config.port);
    }
    else
    {
        auto tls = std::make_shared<TlsSocketFactory>();
        tls->server(true);
        tls->authenticate(false);
        tls->loadCertificate(m_config.certFile.c_str());
        tls->loadPrivateKey(m_config.keyFile.c_str());
        socket = std::make_shared<transport::TSSLServerSocket>(s_loopback, m_config.port, tls);
    }
    m_server = std::make_unique<server::TThreadedServer>(
        std::make_shared<HS2ProcessorFactory>(*m_service), socket,
        std::make_shared<ServerTransportFactory>(m_config, m_service->Log()),
        std::make_shared<protocol::TBinaryProtocolFactory>());
    auto listening = std::make_shared<std::promise<void>>();
    std::future<void> listened = listening->get_future();
    m_server->setServerEventHandler(std::make_shared<ListenNotifier>(listening));
    m_thread = std::thread(
        [this, listening]
        {
            try
            {
                m_server->serve();
            }
            catch (...)
            {
                // Only a failure before listening is reported; later ones end the serve loop.
                try
                {
                    // Once the promise is fulfilled, set_exception throws future_error. It is
                    // swallowed because an exception that leaves the thread function ends the
                    // process.
                    listening->set_exception(std::current_exception());
                }
                catch (const std::future_error&)
                {
                }
            }
        });
    try
    {
        listened.get();
    }
    catch (...)
    {
        // A thread that is still joinable must not be destroyed or assigned to. The reset leaves
        // m_server null, so a later Stop does nothing.
        m_thread.join();
        m_server.reset();
        throw;
    }
    // Read only after listening, because a configured port of 0 lets the system choose one.
    m_port = socket->getPort();
}

void TestServer::Stop()
{
    if (m_server)
    {
        m_server->stop();
        // The thread uses m_server until serve returns, so the join has to come before the reset.
        m_thread.join();
        m_server.reset();
    }
}

} // namespace TestServer
} // namespace Orvex
