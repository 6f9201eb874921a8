/*
 * Opens the client's negotiation with the mechanism name and first response, then leaves the
 * exchange to the base class's loop in `open`.
 */
#include "ThriftExtension/TSaslClientTransport.h"

namespace Orvex
{
namespace ThriftExtension
{

TSaslClientTransport::TSaslClientTransport(std::shared_ptr<sasl::TSasl> saslClient,
                                           std::shared_ptr<apache::thrift::transport::TTransport> transport,
                                           std::uint32_t bufferSize)
    : TSaslTransport(std::move(saslClient), std::move(transport), bufferSize)
{
}

void TSaslClientTransport::handleSaslStartMessage()
{
    std::uint32_t responseLength = 0;
    const std::uint8_t* response = nullptr;
    if (m_sasl->hasInitialResponse())
    {
        // Evaluated before the name is read, since this step can narrow the offered mechanisms to
        // the chosen one, which START must carry.
        response = m_sasl->evaluateChallengeOrResponse(nullptr, 0, &responseLength);
    }
    const std::string mechanism = m_sasl->getMechanismName();
    // START and the response leave in one flush.
    sendSaslMessage(TSASL_START, reinterpret_cast<const std::uint8_t*>(mechanism.data()),
                    static_cast<std::uint32_t>(mechanism.size()), false);
    // Without an initial response this is just the five-byte header.
    sendSaslMessage(TSASL_OK, response, responseLength, true);
}

} // namespace ThriftExtension
} // namespace Orvex
