#pragma once

#include "Support/AutoPtr.h"
#include "Support/Security/ICredentialFactory.h"

#include <gssapi/gssapi.h>

namespace Orvex {
namespace Support {

class GSSAPIWrapper;
class ILogger;
class OrvexLocalCredentials;

// Makes the local user's credentials and accepts clients with the service
// credentials of this process, one exchange at a time.
class OrvexCredentialFactory : public ICredentialFactory
{
public:
    // Neither is owned.
    OrvexCredentialFactory(ILogger* in_log, GSSAPIWrapper* in_gssapi);
    virtual ~OrvexCredentialFactory();

    OrvexCredentialFactory(const OrvexCredentialFactory&) = delete;
    OrvexCredentialFactory& operator=(const OrvexCredentialFactory&) = delete;

    virtual AutoPtr<ICredentials> GetLocalCredentials() override;

    virtual AutoPtr<ICredentials> GetAuthenticatedCredentials(
        AutoArrayPtr<unsigned char> in_token,
        AutoArrayPtr<unsigned char>& out_token) override;

private:
    ILogger* m_log;
    GSSAPIWrapper* m_gssapi;
    AutoPtr<OrvexLocalCredentials> m_serverCredentials;
    gss_ctx_id_t m_context;
};

} // namespace Support
} // namespace Orvex
