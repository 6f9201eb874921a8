/*
 * Configures one OpenSSL context per factory and shares it with every socket the factory creates.
 * Live factories are counted under a process-wide mutex: the first sets OpenSSL up, the last one
 * to go resets that state. The constructor registers the self-signed policy under the context's
 * certificate store, and the destructor removes it. Ciphers, keys and certificates belong before
 * the first connection, because an SSL object takes over its context's settings when it is
 * created.
 */
#include "ThriftExtension/TETSSLSocketFactory.h"

#include "ThriftExtension/TEDefaultClientAccessManager.h"
#include "ThriftExtension/TESSLContext.h"
#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/TETSSLSocket.h"
#include "ThriftExtension/TEbuildErrors.h"
#include "ThriftExtension/TSSLException.h"

#include <openssl/err.h>
#include <openssl/rand.h>
#include <thrift/transport/TTransportException.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

using apache::thrift::transport::TTransportException;

namespace Orvex
{
namespace ThriftExtension
{

std::mutex TETSSLSocketFactory::mutex_;
std::uint64_t TETSSLSocketFactory::count_ = 0;
bool TETSSLSocketFactory::initialized = false;

namespace
{
std::string Errors()
{
    std::string errors;
    TEbuildErrors(errors, errno);
    return errors;
}
} // namespace

// OpenSSL 3 locks its own shared state and frees it at process exit: the
// set-up only loads the error texts, and the tear-down frees nothing, since
// a tear-down in mid-process would break every other TLS user of the process.
void TETSSLSocketFactory::initializeOpenSSL()
{
    if (initialized)
    {
        return;
    }
    initialized = true;
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
}

void TETSSLSocketFactory::cleanupOpenSSL()
{
    if (!initialized)
    {
        return;
    }
    // With the flag down, the next first factory runs the set-up again.
    initialized = false;
    ERR_clear_error();
}

TETSSLSocketFactory::TETSSLSocketFactory(const TESettings& settings) : m_settings(settings)
{
    {
        // The lock ends before the certificate file is read, and the catch block can take the
        // non-recursive mutex again.
        std::lock_guard<std::mutex> lock(mutex_);
        if (0 == count_)
        {
            initializeOpenSSL();
            randomize();
        }
        ++count_;
    }
    try
    {
        m_ctx = std::make_shared<TESSLContext>();
        // Virtual calls made in a constructor reach this class's versions, so an override in a
        // derived factory is not used here.
        loadTrustedCertificates(m_settings.m_trustedCertsPath.c_str());
        authenticate(true);
        m_store = SSL_CTX_get_cert_store(m_ctx->get());
        TETSSLSocket::SetSelfSignedPolicy(m_store, m_settings.m_isAllowSelfSignedCerts);
        // authenticate installs a null callback, so this must follow it; the mode it chose is read
        // back and kept.
        SSL_CTX_set_verify(m_ctx->get(), SSL_CTX_get_verify_mode(m_ctx->get()), &SslVerifyCallback);
    }
    catch (...)
    {
        // No destructor runs for an object whose constructor throws, so the count is taken back
        // here.
        std::lock_guard<std::mutex> lock(mutex_);
        if (0 == --count_)
        {
            cleanupOpenSSL();
        }
        throw;
    }
}

TETSSLSocketFactory::~TETSSLSocketFactory()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (0 == --count_)
        {
            cleanupOpenSSL();
        }
    }
    // m_ctx still holds the store here, so its address cannot yet belong to another factory's
    // store when the entry goes.
    TETSSLSocket::ForgetSelfSignedPolicy(m_store);
}

std::shared_ptr<TETSSLSocket> TETSSLSocketFactory::createSocket(const std::string& host, int port)
{
    auto socket = std::make_shared<TETSSLSocket>(m_ctx, host, port, m_settings);
    setup(*socket);
    return socket;
}

void TETSSLSocketFactory::setup(TETSSLSocket& socket)
{
    socket.server(m_server);
    // A client without a manager gets the default one, kept in m_access for later sockets too; a
    // server gets none unless access was called.
    if (!m_access && !m_server)
    {
        m_access = std::make_shared<TEDefaultClientAccessManager>(m_settings);
    }
    if (m_access)
    {
        socket.access(m_access);
    }
}

void TETSSLSocketFactory::ciphers(const std::string& enable)
{
    // An error left in the thread's queue by an earlier call would otherwise be taken for a
    // failure of this one.
    ERR_clear_error();
    const int result = SSL_CTX_set_cipher_list(m_ctx->get(), enable.c_str());
    if (0 != ERR_peek_error())
    {
        throw TSSLException("SSL_CTX_set_cipher_list: " + Errors());
    }
    if (0 == result)
    {
        throw TSSLException("None of specified ciphers are supported");
    }
}

void TETSSLSocketFactory::authenticate(bool required)
{
    // On a client only SSL_VERIFY_PEER has an effect; the other two flags matter to a server.
    const int mode = required ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT | SSL_VERIFY_CLIENT_ONCE
                              : SSL_VERIFY_NONE;
    SSL_CTX_set_verify(m_ctx->get(), mode, nullptr);
}

void TETSSLSocketFactory::loadCertificate(const char* path, const char* format)
{
    if (nullptr == path || nullptr == format)
    {
        throw TTransportException(TTransportException::BAD_ARGS,
                                  "loadCertificateChain: either <path> or <format> is NULL");
    }
    if (0 == std::strcmp(format, "PEM") && 0 == SSL_CTX_use_certificate_chain_file(m_ctx->get(), path))
    {
        throw TSSLException("SSL_CTX_use_certificate_chain_file: " + Errors());
    }
}

void TETSSLSocketFactory::loadPrivateKey(const char* path, const char* format)
{
    if (nullptr == path || nullptr == format)
    {
        throw TTransportException(TTransportException::BAD_ARGS,
                                  "loadPrivateKey: either <path> or <format> is NULL");
    }
    if (0 == std::strcmp(format, "PEM") &&
        0 == SSL_CTX_use_PrivateKey_file(m_ctx->get(), path, SSL_FILETYPE_PEM))
    {
        throw TSSLException("SSL_CTX_use_PrivateKey_file: " + Errors());
    }
}

void TETSSLSocketFactory::loadTrustedCertificates(const char* path)
{
    if (nullptr == path)
    {
        throw TTransportException(TTransportException::BAD_ARGS, "loadTrustedCertificates: <path> is NULL");
    }
    if (1 != SSL_CTX_load_verify_locations(m_ctx->get(), path, nullptr))
    {
        throw TSSLException("SSL_CTX_load_verify_locations: " + Errors());
    }
}

void TETSSLSocketFactory::randomize()
{
    RAND_poll();
}

int TETSSLSocketFactory::passwordCallback(char* password, int size, int, void* factory)
{
    std::string text;
    static_cast<TETSSLSocketFactory*>(factory)->getPassword(text, size);
    // OpenSSL's buffer holds size bytes and the return value tells it how many count, so no
    // terminator is written: size 1024 and an 8-character passphrase give 8.
    const int length = std::min(size, static_cast<int>(text.size()));
    std::memcpy(password, text.data(), static_cast<std::size_t>(length));
    return length;
}

void TETSSLSocketFactory::overrideDefaultPasswordCallback()
{
    // Call this before loadPrivateKey, where an encrypted key needs its passphrase; the factory
    // must be alive whenever the callback runs.
    SSL_CTX_set_default_passwd_cb(m_ctx->get(), &passwordCallback);
    SSL_CTX_set_default_passwd_cb_userdata(m_ctx->get(), this);
}

} // namespace ThriftExtension
} // namespace Orvex
