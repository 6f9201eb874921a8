#pragma once

#include "Support/Security/OrvexCredentials.h"

namespace Orvex {
namespace Support {

// The credentials of the user running the process, acquired from the user's
// credential cache (or, for accept usage, the service keytab) on first use.
class OrvexLocalCredentials : public OrvexCredentials
{
public:
    OrvexLocalCredentials(ILogger* in_log, GSSAPIWrapper* in_gssapi, bool in_acceptUsage);
    virtual ~OrvexLocalCredentials();

    OrvexLocalCredentials(const OrvexLocalCredentials&) = delete;
    OrvexLocalCredentials& operator=(const OrvexLocalCredentials&) = delete;

    virtual AutoPtr<ISecurityContext> GetSecurityContext(const orvex_wstring& in_target) override;
    virtual orvex_wstring GetName() override;
    // Runs the action in the calling thread: the process already is this user.
    virtual void ExecuteAs(PrivilegedAction& in_action) override;
    virtual gss_cred_id_t GetCredentialHandle() override;

private:
    void DelayAcquireCredentials();

    bool m_acceptUsage;
    gss_cred_id_t m_credHandle;
};

} // namespace Support
} // namespace Orvex
