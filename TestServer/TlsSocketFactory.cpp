/*
 * Asks the base class for its negotiating protocol mode, then sets TLS 1.2 as the context's lower
 * limit.
 */
#include "TestServer/TlsSocketFactory.h"

#include <openssl/ssl.h>

namespace Orvex
{
namespace TestServer
{

TlsSocketFactory::TlsSocketFactory()
    : apache::thrift::transport::TSSLSocketFactory(apache::thrift::transport::SSLTLS)
{
    SSL_CTX_set_min_proto_version(ctx_->get(), TLS1_2_VERSION);
}

} // namespace TestServer
} // namespace Orvex
