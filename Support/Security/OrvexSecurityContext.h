#pragma once

#include "Support/Security/ISecurityContext.h"
#include "Support/orvex_wstring.h"

#include <gssapi/gssapi.h>

namespace Orvex {
namespace Support {

class GSSAPIWrapper;
class ILogger;
class OrvexCredentials;

// The client side of a Kerberos handshake with one service principal. The
// context is established on this side once a call produces no token.
class OrvexSecurityContext : public ISecurityContext
{
public:
    // The credentials are not owned and must outlive the context. Throws
    // "IntegratedSecurityAuthFailed" when the target name cannot be imported.
    OrvexSecurityContext(
        ILogger* in_log,
        GSSAPIWrapper* in_gssapi,
        OrvexCredentials* in_credentials,
        const orvex_wstring& in_target);
    virtual ~OrvexSecurityContext();

    OrvexSecurityContext(const OrvexSecurityContext&) = delete;
    OrvexSecurityContext& operator=(const OrvexSecurityContext&) = delete;

    virtual AutoArrayPtr<unsigned char> GetToken() override;
    virtual AutoArrayPtr<unsigned char> UpdateToken(AutoArrayPtr<unsigned char> in_token) override;
    // Both setters throw "SecurityContextInProgress" once the first token exists.
    virtual void SetRequestMutualAuthentication(bool in_request) override;
    virtual bool GetRequestMutualAuthentication() override;
    virtual void SetRequestDelegation(bool in_request) override;
    virtual bool GetRequestDelegation() override;

private:
    void CheckNotStarted();

    ILogger* m_log;
    GSSAPIWrapper* m_gssapi;
    OrvexCredentials* m_credentials;
    gss_name_t m_targetName;
    gss_ctx_id_t m_context;
    bool m_requestMutualAuthentication;
    bool m_requestDelegation;
};

} // namespace Support
} // namespace Orvex
