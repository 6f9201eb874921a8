#pragma once

#include "ThriftExtension/sasl/TSasl.h"

#include <string>

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

// The server form: its first step takes the client's mechanism name.
class TSaslServer : public TSasl
{
public:
    TSaslServer(const std::string& service, const std::string& serverFQDN, const std::string& userRealm,
                unsigned flags, const sasl_callback_t* callbacks);

    const std::uint8_t* evaluateChallengeOrResponse(const std::uint8_t* challenge, std::uint32_t length,
                                                    std::uint32_t* outLength) override;

private:
    bool m_isStarted = false;
};

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
