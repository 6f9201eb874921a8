#pragma once

#include <thrift/transport/TTransportException.h>

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

// A received frame is larger than the SASL object accepts.
class SaslExceedRecBufSizeException : public apache::thrift::transport::TTransportException
{
public:
    SaslExceedRecBufSizeException() : TTransportException(TTransportException::UNKNOWN, std::string()) {}
};

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
