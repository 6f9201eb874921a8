/*
 * Checks a client's SASL PLAIN login against one configured user and password, and reports the
 * outcome through a callback. The base class runs this on the first peek or read; a refusal is
 * sent to the client as BAD and then thrown, so no data is read from that client.
 */
#include "TestServer/SaslPlainServerTransport.h"

#include <thrift/transport/TTransportException.h>

namespace Orvex
{
namespace TestServer
{

using apache::thrift::transport::TTransportException;

SaslPlainServerTransport::SaslPlainServerTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> inner, std::string user, std::string password,
    std::function<void(const std::string&)> onResult)
    : SaslFramedTransport(std::move(inner), false), m_user(std::move(user)), m_password(std::move(password)),
      m_onResult(std::move(onResult))
{
}

void SaslPlainServerTransport::Negotiate()
{
    const auto start = ReceiveMessage();
    if (start.first != START || start.second != "PLAIN")
    {
        SendMessage(BAD, "Unsupported SASL mechanism", true);
        throw TTransportException(TTransportException::NOT_OPEN, "unsupported SASL start");
    }
    // The response may come as OK or, from clients that are done after it, as COMPLETE.
    const auto response = ReceiveMessage();
    // RFC 4616: [authzid] NUL authcid NUL passwd
    const std::string& message = response.second;
    // For NUL, ann, NUL, pw the separators are at 0 and 4, so the user is 3 characters from 1 and
    // the password starts at 5. Without a first NUL the second search is skipped, because npos + 1
    // wraps to 0 and would search from the start.
    const std::size_t first = message.find('\0');
    const std::size_t second = first == std::string::npos ? first : message.find('\0', first + 1);
    const bool wellFormed =
        (response.first == OK || response.first == COMPLETE) && second != std::string::npos;
    const std::string authzid = wellFormed ? message.substr(0, first) : "";
    const std::string user = wellFormed ? message.substr(first + 1, second - first - 1) : "";
    const std::string password = wellFormed ? message.substr(second + 1) : "";
    // An authorization identity may be left empty or repeat the user; acting as someone else is
    // refused. For a malformed response `user` is empty, so the callback hears no name.
    if (!wellFormed || user != m_user || password != m_password || (!authzid.empty() && authzid != user))
    {
        m_onResult("rejected " + user);
        SendMessage(BAD, "Authentication failed", true);
        throw TTransportException(TTransportException::NOT_OPEN, "SASL PLAIN authentication failed");
    }
    // Reported before COMPLETE is sent, so the record exists by the time the client learns that it
    // is logged in.
    m_onResult("accepted " + user);
    SendMessage(COMPLETE, "", true);
}

} // namespace TestServer
} // namespace Orvex
