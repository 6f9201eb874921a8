#pragma once

#include "ThriftExtension/sasl/TSasl.h"

#include <map>
#include <string>

namespace Orvex
{
namespace ThriftExtension
{
namespace sasl
{

// The client form: starts with the offered mechanisms and answers the
// server's challenges. The callback list must outlive the object.
class TSaslClient : public TSasl
{
public:
    TSaslClient(const std::string& mechanisms, const std::string& authorizationId, const std::string& service,
                const std::string& serverFQDN, const std::map<std::string, std::string>& properties,
                const sasl_callback_t* callbacks);

    const std::uint8_t* evaluateChallengeOrResponse(const std::uint8_t* challenge, std::uint32_t length,
                                                    std::uint32_t* outLength) override;

    std::string getMechanismName() override { return m_chosenMechanism; }

    bool hasInitialResponse() override { return true; }

private:
    bool m_isStarted = false;
    std::string m_chosenMechanism;
    std::string m_offeredMechanisms;
};

} // namespace sasl
} // namespace ThriftExtension
} // namespace Orvex
