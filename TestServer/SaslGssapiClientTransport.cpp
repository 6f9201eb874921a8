/*
 * Authenticates to a server with SASL GSSAPI when opened, then lets the base class frame the data.
 * Tokens pass back and forth between the Cyrus connection and the peer until the server reports
 * COMPLETE. Only then is it known whether later frames must go through Encode and Decode.
 */
#include "TestServer/SaslGssapiClientTransport.h"

#include <thrift/transport/TTransportException.h>

namespace Orvex
{
namespace TestServer
{

using apache::thrift::transport::TTransportException;

SaslGssapiClientTransport::SaslGssapiClientTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> inner, const std::string& service,
    const std::string& host)
    : SaslFramedTransport(std::move(inner), true), m_sasl(CyrusSaslConnection::Side::Client, service, host)
{
}

void SaslGssapiClientTransport::open()
{
    if (!m_inner->isOpen())
    {
        m_inner->open();
    }
    EnsureNegotiated();
}

// The first Step has no server challenge to answer and yields the opening token. START is left
// unflushed so that the mechanism name and that token go out together.
void SaslGssapiClientTransport::Negotiate()
{
    bool complete = false;
    std::string token = m_sasl.Step("GSSAPI", "", complete);
    SendMessage(START, "GSSAPI", false);
    SendMessage(complete ? COMPLETE : OK, token, true);
    for (;;)
    {
        const auto message = ReceiveMessage();
        if (message.first == BAD || message.first == ERROR)
        {
            throw TTransportException(TTransportException::NOT_OPEN,
                                      "sasl Peer indicated failure: " + message.second);
        }
        // The server's status ends the loop; the local `complete` only selects the status sent
        // with each token.
        if (message.first == COMPLETE)
        {
            break;
        }
        token = m_sasl.Step("GSSAPI", message.second, complete);
        SendMessage(complete ? COMPLETE : OK, token, true);
    }
    // Read after the exchange, when the strength is settled; above 0, the base class encodes and
    // decodes each data frame.
    m_secured = m_sasl.SecurityStrength() > 0;
}

std::string SaslGssapiClientTransport::Encode(const std::uint8_t* data, std::uint32_t length)
{
    return m_sasl.Encode(data, length);
}

std::string SaslGssapiClientTransport::Decode(const std::string& frame)
{
    return m_sasl.Decode(frame);
}

} // namespace TestServer
} // namespace Orvex
