#pragma once

#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace Support {

class ICredentials;

// Makes credentials: those of the user running the process, and those of a
// peer that authenticates with its tokens.
class ICredentialFactory
{
public:
    virtual ~ICredentialFactory() = default;

    // Owned by the caller.
    virtual AutoPtr<ICredentials> GetLocalCredentials() = 0;

    // Consumes the client's token and fills out_token with the answer to send
    // back (empty when there is none). Returns null while the exchange goes
    // on, else the authenticated client's credentials, owned by the caller.
    virtual AutoPtr<ICredentials> GetAuthenticatedCredentials(
        AutoArrayPtr<unsigned char> in_token,
        AutoArrayPtr<unsigned char>& out_token) = 0;
};

} // namespace Support
} // namespace Orvex
