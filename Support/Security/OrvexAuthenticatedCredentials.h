#pragma once

#include "Support/Security/OrvexCredentials.h"

namespace Orvex {
namespace Support {

// The credentials of a peer whose tokens the credential factory accepted; it
// owns the established context. Only the name is available on this platform.
class OrvexAuthenticatedCredentials : public OrvexCredentials
{
public:
    // Takes over the context.
    OrvexAuthenticatedCredentials(ILogger* in_log, GSSAPIWrapper* in_gssapi, gss_ctx_id_t in_context);
    virtual ~OrvexAuthenticatedCredentials();

    OrvexAuthenticatedCredentials(const OrvexAuthenticatedCredentials&) = delete;
    OrvexAuthenticatedCredentials& operator=(const OrvexAuthenticatedCredentials&) = delete;

    // Not supported: throw "InvalidOperation".
    virtual AutoPtr<ISecurityContext> GetSecurityContext(const orvex_wstring& in_target) override;
    virtual void ExecuteAs(PrivilegedAction& in_action) override;
    virtual gss_cred_id_t GetCredentialHandle() override;

    // The authenticated peer's principal name.
    virtual orvex_wstring GetName() override;

private:
    gss_ctx_id_t m_context;
};

} // namespace Support
} // namespace Orvex
