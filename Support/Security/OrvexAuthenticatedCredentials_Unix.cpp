/*
 * Holds a peer's established security context and reads the peer's name from it. GetName asks the
 * context for a name object and then for its text, keeping each in a handle that releases it; the
 * other public operations log the call and throw. The GSSAPIWrapper given at construction must
 * outlive this object, because the destructor calls it too.
 */
#include "Support/Security/OrvexAuthenticatedCredentials.h"

#include "Support/ILogger.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/Security/GSSAPIHandleT.h"
#include "Support/Security/GSSAPIUtilities.h"
#include "Support/Security/GSSAPIWrapper.h"
#include "Support/Security/ISecurityContext.h"

namespace Orvex {
namespace Support {

namespace {
constexpr const char* LOG_NAMESPACE = "Orvex::Support";
constexpr const char* CLASS_NAME = "OrvexAuthenticatedCredentials";
constexpr const char* SOURCE_FILE = "Security/OrvexAuthenticatedCredentials_Unix";
} // namespace

OrvexAuthenticatedCredentials::OrvexAuthenticatedCredentials(
    ILogger* in_log,
    GSSAPIWrapper* in_gssapi,
    gss_ctx_id_t in_context)
    : OrvexCredentials(in_log, in_gssapi), m_context(in_context)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, CLASS_NAME);
}

OrvexAuthenticatedCredentials::~OrvexAuthenticatedCredentials()
{
    // Without a context there is nothing to delete. The minor status only fills a required
    // parameter: the outcome of the delete is not looked at.
    if (GSS_C_NO_CONTEXT != m_context)
    {
        OM_uint32 minor = 0;
        m_gssapi->gss_delete_sec_context(&minor, &m_context, GSS_C_NO_BUFFER);
    }
}

AutoPtr<ISecurityContext> OrvexAuthenticatedCredentials::GetSecurityContext(const orvex_wstring&)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetSecurityContext");
    ORVEX_THROW_INVALID_OPR("OrvexAuthenticatedCredentials::GetSecurityContext", SOURCE_FILE);
}

void OrvexAuthenticatedCredentials::ExecuteAs(PrivilegedAction&)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "ExecuteAs");
    ORVEX_THROW_INVALID_OPR("OrvexAuthenticatedCredentials::ExecuteAs", SOURCE_FILE);
}

gss_cred_id_t OrvexAuthenticatedCredentials::GetCredentialHandle()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetCredentialHandle");
    ORVEX_THROW_INVALID_OPR("OrvexAuthenticatedCredentials::GetCredentialHandle", SOURCE_FILE);
}

orvex_wstring OrvexAuthenticatedCredentials::GetName()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetName");
    OM_uint32 minor = 0;
    // Released on each way out, the throws below included.
    GSSAPIName name(*m_gssapi);
    // Asks for the source name alone, which is the side that started the exchange and so the peer;
    // the nulls decline the other results.
    OM_uint32 major = m_gssapi->gss_inquire_context(
        &minor, m_context, name.Out(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (GSSAPIUtilities::IsFailure(major))
    {
        GSSAPIUtilities::Throw(
            m_log, *m_gssapi, CLASS_NAME, "GetName", "Failed to inquire context for name", major, minor,
            SI_ERR_FAILED_TO_ACQUIRE_CREDENTIALS);
    }
    GSSAPIBuffer text(*m_gssapi);
    major = m_gssapi->gss_display_name(&minor, name.Get(), text.Out(), nullptr);
    if (GSSAPIUtilities::IsFailure(major))
    {
        GSSAPIUtilities::Throw(
            m_log, *m_gssapi, CLASS_NAME, "GetName", "Failed to get display name", major, minor,
            SI_ERR_FAILED_TO_ACQUIRE_CREDENTIALS);
    }
    // The result is built before text and name are destroyed. The length is passed because a
    // GSS-API buffer need not end in a zero byte.
    return orvex_wstring(
        static_cast<const unsigned char*>(text.Get().value), static_cast<int>(text.Get().length), ENC_LATIN1);
}

} // namespace Support
} // namespace Orvex
