#include "ThriftExtension/TESSLContext.h"

#include "ThriftExtension/TEbuildErrors.h"
#include "ThriftExtension/TSSLException.h"

#include <cerrno>

namespace Orvex
{
namespace ThriftExtension
{

TESSLContext::TESSLContext() : m_ctx(SSL_CTX_new(TLS_client_method()))
{
    if (nullptr == m_ctx)
    {
        std::string errors;
        TEbuildErrors(errors, errno);
        throw TSSLException("SSL_CTX_new: " + errors);
    }
    // Older protocol versions are unsafe and refused by current servers.
    SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION);
    SSL_CTX_set_mode(m_ctx, SSL_MODE_AUTO_RETRY);
}

TESSLContext::~TESSLContext()
{
    SSL_CTX_free(m_ctx);
}

} // namespace ThriftExtension
} // namespace Orvex
