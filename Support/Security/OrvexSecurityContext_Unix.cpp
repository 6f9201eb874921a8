/*
 * Builds the initiating side of a GSS-API handshake with one named service. The constructor
 * imports the target name; GetToken then makes the first token and UpdateToken turns each server
 * answer into the next one, with m_context carrying the state between calls. The request flags
 * must be set before the first token, because their setters refuse once m_context exists.
 */
#include "Support/Security/OrvexSecurityContext.h"

#include "Support/ILogger.h"
#include "Support/Security/GSSAPIHandleT.h"
#include "Support/Security/GSSAPIUtilities.h"
#include "Support/Security/GSSAPIWrapper.h"
#include "Support/Security/OrvexCredentials.h"
#include "Support/SupportException.h"

#include <string>

namespace Orvex {
namespace Support {

namespace {
constexpr const char* LOG_NAMESPACE = "Orvex::Support";
constexpr const char* CLASS_NAME = "OrvexSecurityContext";
} // namespace

OrvexSecurityContext::OrvexSecurityContext(
    ILogger* in_log,
    GSSAPIWrapper* in_gssapi,
    OrvexCredentials* in_credentials,
    const orvex_wstring& in_target)
    : m_log(in_log),
      m_gssapi(in_gssapi),
      m_credentials(in_credentials),
      m_targetName(GSS_C_NO_NAME),
      m_context(GSS_C_NO_CONTEXT),
      m_requestMutualAuthentication(false),
      m_requestDelegation(false)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, CLASS_NAME);
    // The string must stay alive until gss_import_name returns, as the buffer only points into it.
    std::string target = in_target.GetAsAnsiString(orvex_wstring::s_appCharEncoding);
    gss_buffer_desc nameBuffer;
    nameBuffer.length = target.size();
    nameBuffer.value = &target[0];
    OM_uint32 minor = 0;
    // GSS_C_NO_OID leaves the syntax of the name to the mechanism's default.
    const OM_uint32 major = m_gssapi->gss_import_name(&minor, &nameBuffer, GSS_C_NO_OID, &m_targetName);
    if (GSSAPIUtilities::IsFailure(major))
    {
        GSSAPIUtilities::Throw(
            m_log, *m_gssapi, CLASS_NAME, CLASS_NAME, "Failed to initialize security context", major, minor,
            SI_ERR_INTEGRATED_SECURITY_AUTH_FAILED);
    }
}

OrvexSecurityContext::~OrvexSecurityContext()
{
    OM_uint32 minor = 0;
    if (GSS_C_NO_CONTEXT != m_context)
    {
        m_gssapi->gss_delete_sec_context(&minor, &m_context, GSS_C_NO_BUFFER);
    }
    if (GSS_C_NO_NAME != m_targetName)
    {
        m_gssapi->gss_release_name(&minor, &m_targetName);
    }
}

// The empty array stands for "no server token yet"; UpdateToken passes GSS_C_NO_BUFFER for a
// length of 0, as the first round requires.
AutoArrayPtr<unsigned char> OrvexSecurityContext::GetToken()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetToken");
    return UpdateToken(AutoArrayPtr<unsigned char>());
}

// Runs one round: the server's token goes in, and the next token to send comes out. With Kerberos
// and mutual authentication, the first call yields a token and the second, given the server's
// reply, yields an empty array.
AutoArrayPtr<unsigned char> OrvexSecurityContext::UpdateToken(AutoArrayPtr<unsigned char> in_token)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "UpdateToken");
    gss_buffer_desc input = GSSAPIUtilities::AsBuffer(in_token);
    OM_uint32 flags = 0;
    if (m_requestDelegation)
    {
        flags |= GSS_C_DELEG_FLAG;
    }
    if (m_requestMutualAuthentication)
    {
        flags |= GSS_C_MUTUAL_FLAG;
    }
    // The first round may acquire the credentials here, so this can throw before a context exists.
    gss_cred_id_t credentials = m_credentials->GetCredentialHandle();

    GSSAPIBuffer output(*m_gssapi);
    OM_uint32 minor = 0;
    // m_context goes in and out: GSS_C_NO_CONTEXT starts a handshake, and the library stores the
    // handle that later rounds continue.
    const OM_uint32 major = m_gssapi->gss_init_sec_context(
        &minor,
        credentials,
        &m_context,
        m_targetName,
        GSS_C_NO_OID,
        flags,
        GSS_C_INDEFINITE,
        GSS_C_NO_CHANNEL_BINDINGS,
        (0 == input.length) ? GSS_C_NO_BUFFER : &input,
        nullptr,
        output.Out(),
        nullptr,
        nullptr);
    if (GSSAPIUtilities::IsFailure(major))
    {
        GSSAPIUtilities::Throw(
            m_log, *m_gssapi, CLASS_NAME, "UpdateToken", "Failed to initialize security context", major, minor,
            SI_ERR_INTEGRATED_SECURITY_AUTH_FAILED);
    }
    if (0 != output.Get().length)
    {
        m_log->LogDebug(
            LOG_NAMESPACE, CLASS_NAME, "UpdateToken", "Output token size: %llu",
            static_cast<unsigned long long>(output.Get().length));
        return GSSAPIUtilities::Copy(output.Get());
    }
    m_log->LogInfo(LOG_NAMESPACE, CLASS_NAME, "UpdateToken", "Security context has been established.");
    return AutoArrayPtr<unsigned char>();
}

// The library fills m_context during the first round, so a handle here means the flags have
// already been used. A later change could not reach the token made with them.
void OrvexSecurityContext::CheckNotStarted()
{
    if (GSS_C_NO_CONTEXT != m_context)
    {
        throw SupportException(SupportError(SI_ERR_SECURITY_CONTEXT_IN_PROGRESS));
    }
}

void OrvexSecurityContext::SetRequestMutualAuthentication(bool in_request)
{
    CheckNotStarted();
    m_requestMutualAuthentication = in_request;
}

bool OrvexSecurityContext::GetRequestMutualAuthentication()
{
    return m_requestMutualAuthentication;
}

void OrvexSecurityContext::SetRequestDelegation(bool in_request)
{
    CheckNotStarted();
    m_requestDelegation = in_request;
}

bool OrvexSecurityContext::GetRequestDelegation()
{
    return m_requestDelegation;
}

} // namespace Support
} // namespace Orvex
