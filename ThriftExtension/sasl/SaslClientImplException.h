#pragma once

#include "ThriftExtension/sasl/SaslException.h"

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

// A negotiation step of the client failed.
class SaslClientImplException : public SaslException
{
public:
    explicit SaslClientImplException(const std::string& message) : SaslException(message) {}
};

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
