/*
 * Acquires the process's default GSS-API credentials and uses them for names and client contexts.
 * The handle starts empty; GetCredentialHandle fills it through DelayAcquireCredentials at the
 * first request and returns the same handle afterwards. GetName and the security contexts both go
 * through it, so either may be the call that acquires and throws.
 */
#include "Support/Security/OrvexLocalCredentials.h"

#include "Support/ILogger.h"
#include "Support/Security/GSSAPIHandleT.h"
#include "Support/Security/GSSAPIUtilities.h"
#include "Support/Security/GSSAPIWrapper.h"
#include "Support/Security/OrvexSecurityContext.h"

namespace Orvex {
namespace Support {

namespace {
constexpr const char* LOG_NAMESPACE = "Orvex::Support";
constexpr const char* CLASS_NAME = "OrvexLocalCredentials";
} // namespace

OrvexLocalCredentials::OrvexLocalCredentials(ILogger* in_log, GSSAPIWrapper* in_gssapi, bool in_acceptUsage)
    : OrvexCredentials(in_log, in_gssapi), m_acceptUsage(in_acceptUsage), m_credHandle(GSS_C_NO_CREDENTIAL)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, CLASS_NAME);
}

// The handle is still empty if no call needed it or acquiring failed; then there is nothing to
// release.
OrvexLocalCredentials::~OrvexLocalCredentials()
{
    if (GSS_C_NO_CREDENTIAL != m_credHandle)
    {
        OM_uint32 minor = 0;
        m_gssapi->gss_release_cred(&minor, &m_credHandle);
    }
}

// Passes this object and not the handle, so acquisition can wait until the context makes its first
// token.
AutoPtr<ISecurityContext> OrvexLocalCredentials::GetSecurityContext(const orvex_wstring& in_target)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetSecurityContext");
    return AutoPtr<ISecurityContext>(new OrvexSecurityContext(m_log, m_gssapi, this, in_target));
}

// Asks the library for the name behind the handle, then turns that internal name into text. Both
// steps report SI_ERR_FAILED_TO_GET_USERNAME, while a failed acquisition keeps its own error.
orvex_wstring OrvexLocalCredentials::GetName()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetName");
    gss_cred_id_t handle = GetCredentialHandle();

    OM_uint32 minor = 0;
    GSSAPIName name(*m_gssapi);
    OM_uint32 major = m_gssapi->gss_inquire_cred(&minor, handle, name.Out(), nullptr, nullptr, nullptr);
    if (GSSAPIUtilities::IsFailure(major))
    {
        GSSAPIUtilities::Throw(
            m_log, *m_gssapi, CLASS_NAME, "GetName", "Failed to inquire credentials for name", major, minor,
            SI_ERR_FAILED_TO_GET_USERNAME);
    }
    GSSAPIBuffer text(*m_gssapi);
    major = m_gssapi->gss_display_name(&minor, name.Get(), text.Out(), nullptr);
    if (GSSAPIUtilities::IsFailure(major))
    {
        GSSAPIUtilities::Throw(
            m_log, *m_gssapi, CLASS_NAME, "GetName", "Failed to get display name", major, minor,
            SI_ERR_FAILED_TO_GET_USERNAME);
    }
    // The length is passed because a GSS-API buffer need not end in a zero byte.
    return orvex_wstring(
        static_cast<const unsigned char*>(text.Get().value), static_cast<int>(text.Get().length), ENC_LATIN1);
}

void OrvexLocalCredentials::ExecuteAs(PrivilegedAction& in_action)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "ExecuteAs");
    in_action.Run();
}

gss_cred_id_t OrvexLocalCredentials::GetCredentialHandle()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetCredentialHandle");
    if (GSS_C_NO_CREDENTIAL == m_credHandle)
    {
        DelayAcquireCredentials();
    }
    return m_credHandle;
}

// GSS_C_NO_NAME selects the default identity. The usage fixes the side of the handshake: true asks
// for GSS_C_ACCEPT, false for GSS_C_INITIATE.
void OrvexLocalCredentials::DelayAcquireCredentials()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "DelayAcquireCredentials");
    OM_uint32 minor = 0;
    const OM_uint32 major = m_gssapi->gss_acquire_cred(
        &minor,
        GSS_C_NO_NAME,
        GSS_C_INDEFINITE,
        GSS_C_NO_OID_SET,
        m_acceptUsage ? GSS_C_ACCEPT : GSS_C_INITIATE,
        &m_credHandle,
        nullptr,
        nullptr);
    if (GSSAPIUtilities::IsFailure(major))
    {
        // Leaves the handle empty so that the next request tries again instead of returning an
        // unusable value.
        m_credHandle = GSS_C_NO_CREDENTIAL;
        GSSAPIUtilities::Throw(
            m_log, *m_gssapi, CLASS_NAME, "DelayAcquireCredentials", "Failed to acquire credentials", major, minor,
            SI_ERR_FAILED_TO_ACQUIRE_CREDENTIALS);
    }
    m_log->LogInfo(LOG_NAMESPACE, CLASS_NAME, "DelayAcquireCredentials", "Successfully acquired credentials for current user.");
}

} // namespace Support
} // namespace Orvex
