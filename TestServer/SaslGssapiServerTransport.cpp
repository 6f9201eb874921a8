/*
 * Accepts a client's SASL GSSAPI handshake, reports the outcome through a callback and turns on
 * the security layer if one was agreed. The base class starts the handshake on the first peek or
 * read, and afterwards gathers written data into one frame per flush.
 */
#include "TestServer/SaslGssapiServerTransport.h"

#include <thrift/transport/TTransportException.h>

namespace Orvex
{
namespace TestServer
{

using apache::thrift::transport::TTransportException;

SaslGssapiServerTransport::SaslGssapiServerTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> inner, const std::string& service,
    const std::string& host, std::function<void(const std::string&)> onResult)
    : SaslFramedTransport(std::move(inner), false), m_sasl(CyrusSaslConnection::Side::Server, service, host),
      m_onResult(std::move(onResult))
{
}

// Expects START with the mechanism name, then one client token per round. Each token goes through
// Step and the result goes back as OK, or as COMPLETE in the last round. A wrong mechanism is
// answered with BAD and is not reported to m_onResult.
void SaslGssapiServerTransport::Negotiate()
{
    const auto start = ReceiveMessage();
    if (start.first != START || start.second != "GSSAPI")
    {
        SendMessage(BAD, "Unsupported SASL mechanism", true);
        throw TTransportException(TTransportException::NOT_OPEN, "unsupported SASL start");
    }
    try
    {
        bool complete = false;
        for (bool first = true; !complete; first = false)
        {
            const auto message = ReceiveMessage();
            if (message.first != OK && message.first != COMPLETE)
            {
                throw TTransportException(TTransportException::NOT_OPEN, "unexpected SASL status");
            }
            // Only the first Step is given the mechanism name; later ones continue the same
            // exchange with an empty name.
            const std::string token = m_sasl.Step(first ? "GSSAPI" : "", message.second, complete);
            SendMessage(complete ? COMPLETE : OK, token, true);
        }
    }
    catch (const TTransportException&)
    {
        // The callback runs before BAD is sent, so the rejection is reported even if the client
        // has already gone.
        m_onResult("rejected");
        SendMessage(BAD, "GSSAPI authentication failed", true);
        throw;
    }
    const int strength = m_sasl.SecurityStrength();
    // Set after the final COMPLETE has been sent; from here on data frames use the security layer
    // if the strength is above 0.
    m_secured = strength > 0;
    m_onResult("accepted " + m_sasl.UserName() + " ssf=" + std::to_string(strength));
}

std::string SaslGssapiServerTransport::Encode(const std::uint8_t* data, std::uint32_t length)
{
    return m_sasl.Encode(data, length);
}

std::string SaslGssapiServerTransport::Decode(const std::string& frame)
{
    return m_sasl.Decode(frame);
}

} // namespace TestServer
} // namespace Orvex
