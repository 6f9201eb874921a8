#pragma once

#include <openssl/ssl.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Orvex
{
namespace ThriftExtension
{

class AccessManager;
class TESSLContext;
class TESettings;
class TETSSLSocket;

// Makes the TLS sockets of one client: loads the trusted certificates of
// the settings, requires and verifies the server's certificate, and gives
// every socket the settings' certificate policy. The settings must outlive
// the factory and its sockets.
class TETSSLSocketFactory
{
public:
    explicit TETSSLSocketFactory(const TESettings& settings);
    virtual ~TETSSLSocketFactory();
    TETSSLSocketFactory(const TETSSLSocketFactory&) = delete;
    TETSSLSocketFactory& operator=(const TETSSLSocketFactory&) = delete;

    virtual std::shared_ptr<TETSSLSocket> createSocket(const std::string& host, int port);
    virtual void ciphers(const std::string& enable);
    virtual void authenticate(bool required);
    virtual void loadCertificate(const char* path, const char* format = "PEM");
    virtual void loadPrivateKey(const char* path, const char* format = "PEM");
    virtual void loadTrustedCertificates(const char* path);
    virtual void randomize();
    virtual void server(bool isServer) { m_server = isServer; }
    virtual bool server() const { return m_server; }
    virtual void access(std::shared_ptr<AccessManager> manager) { m_access = std::move(manager); }
    // Makes OpenSSL ask getPassword for the passphrase of an encrypted key.
    void overrideDefaultPasswordCallback();

protected:
    // The passphrase of an encrypted private key; none here.
    virtual void getPassword(std::string& /* password */, int /* size */) {}

private:
    static void initializeOpenSSL();
    static void cleanupOpenSSL();
    static int passwordCallback(char* password, int size, int /* rwflag */, void* factory);
    void setup(TETSSLSocket& socket);

    std::shared_ptr<TESSLContext> m_ctx;
    bool m_server = false;
    const TESettings& m_settings;
    std::shared_ptr<AccessManager> m_access;
    X509_STORE* m_store = nullptr;

    // The live factories; the first one sets OpenSSL up.
    static std::mutex mutex_;
    static std::uint64_t count_;
    static bool initialized;
};

} // namespace ThriftExtension
} // namespace Orvex
