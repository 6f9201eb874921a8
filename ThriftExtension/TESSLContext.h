#pragma once

#include <openssl/ssl.h>

namespace Orvex
{
namespace ThriftExtension
{

// Owns one OpenSSL context: TLS 1.2 or later, OpenSSL's default ciphers.
class TESSLContext
{
public:
    // Throws TSSLException when OpenSSL cannot make the context.
    TESSLContext();
    virtual ~TESSLContext();
    TESSLContext(const TESSLContext&) = delete;
    TESSLContext& operator=(const TESSLContext&) = delete;

    SSL_CTX* get() const { return m_ctx; }

    // A new connection of this context; null on failure.
    SSL* createSSL() const { return SSL_new(m_ctx); }

private:
    SSL_CTX* m_ctx;
};

} // namespace ThriftExtension
} // namespace Orvex
