#pragma once

#include "Support/AutoArrayPtr.h"

namespace Orvex {
namespace Support {

// The client side of one integrated-security handshake with one target:
// produces the tokens to send and consumes the peer's answers.
class ISecurityContext
{
public:
    virtual ~ISecurityContext() = default;

    // The first token of the handshake.
    virtual AutoArrayPtr<unsigned char> GetToken() = 0;

    // The token to send in answer to the peer's; empty once the context is
    // established on this side.
    virtual AutoArrayPtr<unsigned char> UpdateToken(AutoArrayPtr<unsigned char> in_token) = 0;

    // The request flags can only change before the first token is produced.
    virtual void SetRequestMutualAuthentication(bool in_request) = 0;
    virtual bool GetRequestMutualAuthentication() = 0;
    virtual void SetRequestDelegation(bool in_request) = 0;
    virtual bool GetRequestDelegation() = 0;
};

} // namespace Support
} // namespace Orvex
