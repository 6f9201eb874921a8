/*
 * Hands out credentials for the local user and runs the accepting side of a GSS-API handshake.
 * Each client token goes to gss_accept_sec_context with acceptor credentials that are made once
 * and kept. The unfinished context stays in m_context between calls, so one client's tokens must
 * come in order, unmixed with another's. On completion the context passes to the returned
 * credentials.
 */
#include "Support/Security/OrvexCredentialFactory.h"

#include "Support/ILogger.h"
#include "Support/Security/GSSAPIHandleT.h"
#include "Support/Security/GSSAPIUtilities.h"
#include "Support/Security/GSSAPIWrapper.h"
#include "Support/Security/OrvexAuthenticatedCredentials.h"
#include "Support/Security/OrvexLocalCredentials.h"

namespace Orvex {
namespace Support {

namespace {
constexpr const char* LOG_NAMESPACE = "Orvex::Support";
constexpr const char* CLASS_NAME = "OrvexCredentialFactory";
} // namespace

OrvexCredentialFactory::OrvexCredentialFactory(ILogger* in_log, GSSAPIWrapper* in_gssapi)
    : m_log(in_log), m_gssapi(in_gssapi), m_context(GSS_C_NO_CONTEXT)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, CLASS_NAME);
}

// An exchange that was begun but not completed still holds a context here. Both releases need
// m_gssapi, so the wrapper must outlive the factory.
OrvexCredentialFactory::~OrvexCredentialFactory()
{
    if (GSS_C_NO_CONTEXT != m_context)
    {
        OM_uint32 minor = 0;
        m_gssapi->gss_delete_sec_context(&minor, &m_context, GSS_C_NO_BUFFER);
    }
    m_serverCredentials.Reset();
}

// Acquires nothing yet: a user without credentials fails at the first use of the handle.
AutoPtr<ICredentials> OrvexCredentialFactory::GetLocalCredentials()
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetLocalCredentials");
    return AutoPtr<ICredentials>(new OrvexLocalCredentials(m_log, m_gssapi, false));
}

// Null credentials ask for another round: the caller sends out_token and calls again with the
// client's answer. On completion out_token may still hold a last token to send.
AutoPtr<ICredentials> OrvexCredentialFactory::GetAuthenticatedCredentials(
    AutoArrayPtr<unsigned char> in_token,
    AutoArrayPtr<unsigned char>& out_token)
{
    m_log->LogFunctionEntrance(LOG_NAMESPACE, CLASS_NAME, "GetAuthenticatedCredentials");
    if (m_serverCredentials.IsNull())
    {
        m_serverCredentials.Attach(new OrvexLocalCredentials(m_log, m_gssapi, true));
    }
    m_log->LogDebug(
        LOG_NAMESPACE, CLASS_NAME, "GetAuthenticatedCredentials",
        "The size of received security token from client is : %llu bytes",
        static_cast<unsigned long long>(in_token.GetLength()));

    gss_cred_id_t credentials = m_serverCredentials->GetCredentialHandle();
    gss_buffer_desc input = GSSAPIUtilities::AsBuffer(in_token);
    GSSAPIBuffer output(*m_gssapi);
    OM_uint32 minor = 0;
    const OM_uint32 major = m_gssapi->gss_accept_sec_context(
        &minor,
        &m_context,
        credentials,
        (0 == input.length) ? GSS_C_NO_BUFFER : &input,
        GSS_C_NO_CHANNEL_BINDINGS,
        nullptr,
        nullptr,
        output.Out(),
        nullptr,
        nullptr,
        nullptr);
    if (GSSAPIUtilities::IsFailure(major))
    {
        // A failed exchange cannot be continued: drop its context so that the
        // next client starts a fresh one.
        if (GSS_C_NO_CONTEXT != m_context)
        {
            // A separate minor status keeps the one from the failed accept intact for the error
            // thrown below.
            OM_uint32 ignored = 0;
            m_gssapi->gss_delete_sec_context(&ignored, &m_context, GSS_C_NO_BUFFER);
            m_context = GSS_C_NO_CONTEXT;
        }
        GSSAPIUtilities::Throw(
            m_log, *m_gssapi, CLASS_NAME, "GetAuthenticatedCredentials", "Failed to initialize security context",
            major, minor, SI_ERR_INTEGRATED_SECURITY_AUTH_FAILED);
    }
    if ((0 != output.Get().length) && (nullptr != output.Get().value))
    {
        m_log->LogDebug(
            LOG_NAMESPACE, CLASS_NAME, "GetAuthenticatedCredentials", "Output token size: %llu",
            static_cast<unsigned long long>(output.Get().length));
        out_token = GSSAPIUtilities::Copy(output.Get());
    }
    else
    {
        // Without this, a token left from the previous round could be sent again.
        out_token.Clear();
    }
    if (0 != (major & GSS_S_CONTINUE_NEEDED))
    {
        return AutoPtr<ICredentials>();
    }
    m_log->LogInfo(LOG_NAMESPACE, CLASS_NAME, "GetAuthenticatedCredentials", "Security context has been established.");
    AutoPtr<ICredentials> peer(new OrvexAuthenticatedCredentials(m_log, m_gssapi, m_context));
    // The peer has the handle from here on; keeping it would let the next client continue this
    // context or the destructor delete it.
    m_context = GSS_C_NO_CONTEXT;
    return peer;
}

} // namespace Support
} // namespace Orvex
