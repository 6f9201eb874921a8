#pragma once

#include "ThriftExtension/AccessManager.h"

#include <openssl/ssl.h>
#include <thrift/transport/TSocket.h>

#include <memory>
#include <string>

// Chain-check callback of every factory's context: lets a self-signed
// certificate through when the factory that owns the store allows it.
extern "C" int SslVerifyCallback(int preverifyOk, X509_STORE_CTX* storeContext);

namespace Orvex
{
namespace ThriftExtension
{

class TESSLContext;
class TESettings;

// A TCP socket that runs the TLS handshake on first use and then asks its
// access manager whether the server's certificate fits the host.
class TETSSLSocket : public apache::thrift::transport::TSocket
{
public:
    TETSSLSocket(std::shared_ptr<TESSLContext> context, const std::string& host, int port,
                 const TESettings& settings);
    ~TETSSLSocket() override;

    bool isOpen() const override;
    bool peek() override;
    void open() override;
    void close() override;
    void flush() override;
    std::uint32_t read(std::uint8_t* buf, std::uint32_t len) override;
    void write(const std::uint8_t* buf, std::uint32_t len) override;

    virtual void access(std::shared_ptr<AccessManager> manager) { m_access = std::move(manager); }
    void server(bool isServer) { m_server = isServer; }
    bool server() const { return m_server; }

    // The decision on the names of `certificate` for `host`: the DNS and IP
    // address entries of its alternative names in order, and its common
    // names only when it has no DNS entry.
    static AccessManager::Decision VerifyNames(AccessManager& manager, const std::string& host,
                                               const sockaddr_storage& peer, X509* certificate,
                                               bool isSelfSigned);

    // Whether the connections of the context that owns `store` accept
    // self-signed certificates; one entry per live factory.
    static void SetSelfSignedPolicy(X509_STORE* store, bool allow);
    static void ForgetSelfSignedPolicy(X509_STORE* store);
    // Certificates accepted as self-signed whose connection has not finished
    // its authorization yet.
    static std::size_t PendingSelfSignedCount();

protected:
    virtual void authorize();

private:
    void checkHandshake();
    // The certificates this connection's verification accepted as self-signed leave the registry.
    void ForgetSelfSigned();

    const TESettings& m_settings;
    bool m_server = false;
    SSL* m_ssl = nullptr;
    // A failed handshake or authorization is not tried again.
    bool m_isHandshakeFailed = false;
    std::shared_ptr<TESSLContext> m_ctx;
    std::shared_ptr<AccessManager> m_access;
};

} // namespace ThriftExtension
} // namespace Orvex
