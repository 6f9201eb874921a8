#pragma once

#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {

class ISecurityContext;

// The identity of a user for integrated security.
class ICredentials
{
public:
    // Work to run under the identity of some credentials.
    class PrivilegedAction
    {
    public:
        virtual ~PrivilegedAction() = default;
        virtual void Run() = 0;
    };

    virtual ~ICredentials() = default;

    // A new client context towards the target (a service principal name),
    // owned by the caller.
    virtual AutoPtr<ISecurityContext> GetSecurityContext(const orvex_wstring& in_target) = 0;

    virtual orvex_wstring GetName() = 0;

    virtual void ExecuteAs(PrivilegedAction& in_action) = 0;
};

} // namespace Support
} // namespace Orvex
