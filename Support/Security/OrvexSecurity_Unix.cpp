/*
 * Gives each credential factory a pointer to one shared GSS-API wrapper, so this object must
 * outlive the factories and the credentials they make.
 */
#include "Support/Security/OrvexSecurity.h"

#include "Support/Security/OrvexCredentialFactory.h"

namespace Orvex {
namespace Support {

OrvexSecurity::OrvexSecurity()
{
}

OrvexSecurity::~OrvexSecurity()
{
}

AutoPtr<ICredentialFactory> OrvexSecurity::CreateCredentialFactory(ILogger* in_log)
{
    return AutoPtr<ICredentialFactory>(new OrvexCredentialFactory(in_log, &m_gssapi));
}

void OrvexSecurity::UnloadAPI()
{
    m_gssapi.Unload();
}

} // namespace Support
} // namespace Orvex
