#pragma once

#include <thrift/transport/TSSLSocket.h>

namespace Orvex
{
namespace TestServer
{

// Thrift's TLS socket factory, held to TLS 1.2 or later.
class TlsSocketFactory : public apache::thrift::transport::TSSLSocketFactory
{
public:
    TlsSocketFactory();
};

} // namespace TestServer
} // namespace Orvex
