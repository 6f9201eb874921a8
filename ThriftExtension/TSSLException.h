#pragma once

#include <thrift/transport/TTransportException.h>

#include <string>

namespace Orvex
{
namespace ThriftExtension
{

// A TLS or certificate-policy failure of an SSL socket or its factory.
class TSSLException : public apache::thrift::transport::TTransportException
{
public:
    explicit TSSLException(const std::string& message)
        : TTransportException(TTransportException::INTERNAL_ERROR, message)
    {
    }

    const char* what() const noexcept override;
};

} // namespace ThriftExtension
} // namespace Orvex
