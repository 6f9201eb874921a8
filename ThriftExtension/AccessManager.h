#pragma once

#include <sys/socket.h>

#include <string>

namespace Orvex
{
namespace ThriftExtension
{

// The policy an SSL socket asks about its peer once the handshake is done:
// first the address, then every name of the certificate until one decides.
// Every question is refused unless a policy overrides it.
class AccessManager
{
public:
    enum Decision
    {
        DENY = -1,
        // No decision: the next check decides.
        SKIP = 0,
        ALLOW = 1
    };

    virtual ~AccessManager() = default;

    virtual Decision verify(const sockaddr_storage& /* address */) { return DENY; }

    // One DNS name or common name (`size` bytes, not terminated) against the
    // host the socket was asked to reach.
    virtual Decision verify(const std::string& /* host */, const char* /* name */, int /* size */,
                            bool /* isSelfSigned */)
    {
        return DENY;
    }

    // One IP address entry of the certificate (`size` raw bytes).
    virtual Decision verify(const sockaddr_storage& /* address */, const char* /* data */, int /* size */)
    {
        return DENY;
    }
};

} // namespace ThriftExtension
} // namespace Orvex
