/*
 * Logs in with a user name and password by SASL PLAIN when opened, then leaves data framing to the
 * base class. The whole login is one round: the mechanism and the credentials go out together, and
 * a single answer decides.
 */
#include "TestServer/SaslPlainClientTransport.h"

#include <thrift/transport/TTransportException.h>

namespace Orvex
{
namespace TestServer
{

using apache::thrift::transport::TTransportException;

SaslPlainClientTransport::SaslPlainClientTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> inner, std::string user, std::string password,
    bool frameEachWrite)
    : SaslFramedTransport(std::move(inner), frameEachWrite), m_user(std::move(user)),
      m_password(std::move(password))
{
}

void SaslPlainClientTransport::open()
{
    if (!m_inner->isOpen())
    {
        m_inner->open();
    }
    EnsureNegotiated();
}

void SaslPlainClientTransport::Negotiate()
{
    // The part before the first NUL, the authorization identity, stays empty. User "ann" with
    // password "pw" gives 7 bytes: NUL, ann, NUL, pw.
    std::string response;
    response += '\0';
    response += m_user;
    response += '\0';
    response += m_password;
    SendMessage(START, "PLAIN", false);
    SendMessage(OK, response, true);
    const auto answer = ReceiveMessage();
    if (answer.first == BAD || answer.first == ERROR)
    {
        throw TTransportException(TTransportException::NOT_OPEN,
                                  "sasl Peer indicated failure: " + answer.second);
    }
    // PLAIN has no further round, so even OK is an error here. The status is printed as a number,
    // for example "got 2".
    if (answer.first != COMPLETE)
    {
        throw TTransportException(TTransportException::NOT_OPEN,
                                  "Expected COMPLETE, got " + std::to_string(answer.first));
    }
}

} // namespace TestServer
} // namespace Orvex
