#pragma once

#include "ThriftExtension/sasl/SaslException.h"

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

// Creating or configuring a SASL connection failed, or a server step failed.
class SaslServerImplException : public SaslException
{
public:
    explicit SaslServerImplException(const std::string& message) : SaslException(message) {}
};

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
