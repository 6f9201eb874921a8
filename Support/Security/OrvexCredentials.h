#pragma once

#include "Support/Security/ICredentials.h"

#include <gssapi/gssapi.h>

namespace Orvex {
namespace Support {

class GSSAPIWrapper;
class ILogger;

// Credentials over the GSS-API: the driver's logger and the loader, neither owned.
class OrvexCredentials : public ICredentials
{
public:
    OrvexCredentials(ILogger* in_log, GSSAPIWrapper* in_gssapi) : m_log(in_log), m_gssapi(in_gssapi) {}

    // The GSS-API credential handle, owned by these credentials.
    virtual gss_cred_id_t GetCredentialHandle() = 0;

protected:
    ILogger* m_log;
    GSSAPIWrapper* m_gssapi;
};

} // namespace Support
} // namespace Orvex
