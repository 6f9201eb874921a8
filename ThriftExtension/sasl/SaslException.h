#pragma once

#include <thrift/transport/TTransportException.h>

#include <string>

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

// A failure of the SASL library, carried as a transport failure so that the
// client's connection handling treats it like any other broken transport.
class SaslException : public apache::thrift::transport::TTransportException
{
public:
    explicit SaslException(const std::string& message)
        : TTransportException(TTransportException::UNKNOWN, message)
    {
    }
};

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
