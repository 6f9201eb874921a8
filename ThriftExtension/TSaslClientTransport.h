#pragma once

#include "ThriftExtension/TSaslTransport.h"

namespace Orvex
{
namespace ThriftExtension
{

// The client side of the SASL framing: opens with START and the initial
// response.
class TSaslClientTransport : public TSaslTransport
{
public:
    TSaslClientTransport(std::shared_ptr<sasl::TSasl> saslClient,
                         std::shared_ptr<apache::thrift::transport::TTransport> transport,
                         std::uint32_t bufferSize);

protected:
    void handleSaslStartMessage() override;
};

} // namespace ThriftExtension
} // namespace Orvex
