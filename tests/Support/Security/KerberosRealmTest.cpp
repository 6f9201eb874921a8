/*
 * Runs the security classes against a real Kerberos library and a throwaway KDC, from the client's
 * first token to the service's reply. The realm is made once for the suite and its settings are
 * exported to the process environment, which is how the library finds the keytab and the ticket
 * cache. A test starts a client through StartClient, hands the token to an acceptor (the raw
 * library or the factory) and feeds the answer back into the client context. Because the
 * environment is shared by the whole process, a test that changes it has to put it back.
 */
#include "CiRequirement.h"
#include "KerberosTestRealm.h"
#include "SecurityTestSupport.h"
#include "Support/Security/GSSAPIHandleT.h"
#include "Support/Security/GSSAPIWrapper.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/Security/ICredentials.h"
#include "Support/Security/ISecurityContext.h"
#include "Support/Security/OrvexSecurity.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Orvex::Support;
using Orvex::Support::Test::CatchError;
using Orvex::Support::Test::KeyOf;
using Orvex::Support::Test::Text;

const char* const SERVICE = "impala/localhost@ORVEX.TEST";
const char* const USER = "tester@ORVEX.TEST";

// A throwaway realm with its own KDC on loopback, a keytab for the service
// and a ticket cache for the user, shared by the tests of this file.
class KerberosRealm : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The Kerberos library keeps process state that it does not free when
        // it is unloaded; keeping it mapped for the whole run leaves that state
        // reachable, so the leak checker reports only leaks of the driver.
        void* pin = dlopen("libgssapi_krb5.so.2", RTLD_NOW | RTLD_NODELETE);
        // A null handle is tolerated here: the tests decide in SetUp, by the realm's own state,
        // whether they can run.
        if (nullptr != pin)
        {
            // RTLD_NODELETE keeps the library mapped after this close, so the handle need not be
            // stored.
            dlclose(pin);
        }
        // A realm that could not be made still leaves an object behind, which SetUp asks for Ready
        // and for the failure text.
        s_realm.reset(new Orvex::Test::KerberosTestRealm(ORVEX_MAKE_TEST_REALM));
        s_realm->ExportEnvironment();
    }

    static void TearDownTestSuite() { s_realm.reset(); }

    void SetUp() override
    {
        // Checked for each test rather than once, so that each one reports the reason itself, and
        // before the factory is created.
        if (!s_realm->Ready())
        {
            ORVEX_SKIP_UNLESS_CI("no Kerberos realm could be made (krb5-kdc and krb5-user are needed): "
                                 << s_realm->Failure());
        }
        m_factory = m_security.CreateCredentialFactory(&m_log);
    }

    // A client context towards the service with mutual authentication and
    // its first token.
    AutoArrayPtr<unsigned char> StartClient(AutoPtr<ICredentials>& out_credentials, AutoPtr<ISecurityContext>& out_context)
    {
        // Both objects go back to the caller because the exchange is not over with the first
        // token: the context must still be there to take the service's answer.
        out_credentials = m_factory->GetLocalCredentials();
        out_context = out_credentials->GetSecurityContext(orvex_wstring(SERVICE));
        // This has to come before GetToken, since the flags are locked once the first token
        // exists. Mutual authentication is also what makes the service produce the answer that the
        // tests feed back.
        out_context->SetRequestMutualAuthentication(true);
        return out_context->GetToken();
    }

    static std::unique_ptr<Orvex::Test::KerberosTestRealm> s_realm;

    // Destruction runs in reverse order, so the factory goes before the security object that made
    // it, and both go before the log they were given.
    Orvex::Support::Test::RecordingLog m_log;
    OrvexSecurity m_security;
    AutoPtr<ICredentialFactory> m_factory;
};

std::unique_ptr<Orvex::Test::KerberosTestRealm> KerberosRealm::s_realm;

TEST_F(KerberosRealm, ClientContextIsAcceptedByTheService)
{
    AutoPtr<ICredentials> credentials;
    AutoPtr<ISecurityContext> context;
    AutoArrayPtr<unsigned char> token = StartClient(credentials, context);
    ASSERT_NE(0u, token.GetLength());
    EXPECT_EQ(USER, credentials->GetName().GetAsUTF8());
    EXPECT_TRUE(m_log.Has("Successfully acquired credentials for current user."));
    // The first token has been made, so the setter throws, and the flag keeps its earlier value of
    // false.
    EXPECT_EQ("SecurityContextInProgress", KeyOf(CatchError([&] { context->SetRequestDelegation(true); })));
    EXPECT_FALSE(context->GetRequestDelegation());

    // The service side straight on the library, with the keytab's key.
    GSSAPIWrapper gssapi;
    OM_uint32 minor = 0;
    gss_cred_id_t serviceCredentials = GSS_C_NO_CREDENTIAL;
    // Without a desired name the acceptor can use the keys of the default keytab. The test stops
    // here on failure, as the accept call below needs these credentials.
    ASSERT_EQ(
        GSS_S_COMPLETE,
        gssapi.gss_acquire_cred(
            &minor, GSS_C_NO_NAME, GSS_C_INDEFINITE, GSS_C_NO_OID_SET, GSS_C_ACCEPT, &serviceCredentials, nullptr,
            nullptr))
        << gssapi.GetErrorMessage(GSS_S_FAILURE, minor).GetAsUTF8();
    gss_ctx_id_t serviceContext = GSS_C_NO_CONTEXT;
    // The buffer only points into the token's memory, so the token must stay alive and unmoved
    // until the accept call returns.
    gss_buffer_desc input{token.GetLength(), token.Get()};
    GSSAPIName client(gssapi);
    GSSAPIBuffer answer(gssapi);
    const OM_uint32 major = gssapi.gss_accept_sec_context(
        &minor, &serviceContext, serviceCredentials, &input, GSS_C_NO_CHANNEL_BINDINGS, client.Out(), nullptr, answer.Out(),
        nullptr, nullptr, nullptr);
    EXPECT_EQ(GSS_S_COMPLETE, major) << gssapi.GetErrorMessage(major, minor).GetAsUTF8();
    GSSAPIBuffer clientName(gssapi);
    gssapi.gss_display_name(&minor, client.Get(), clientName.Out(), nullptr);
    // The string is built from pointer and length, because a GSSAPI buffer carries its own length
    // and need not be read as a terminated string.
    EXPECT_EQ(USER, std::string(static_cast<const char*>(clientName.Get().value), clientName.Get().length));

    // Mutual authentication: the service's answer completes the client.
    ASSERT_NE(0u, answer.Get().length);
    // UpdateToken takes over an array of its own, while the answer's memory belongs to the GSSAPI
    // buffer, so the bytes are copied first.
    AutoArrayPtr<unsigned char> reply(answer.Get().length);
    std::memcpy(reply.Get(), answer.Get().value, answer.Get().length);
    // A zero length means that the client has nothing more to send, which ends the exchange.
    EXPECT_EQ(0u, context->UpdateToken(std::move(reply)).GetLength());
    EXPECT_TRUE(m_log.Has("INFO  OrvexSecurityContext::UpdateToken: Security context has been established."));

    // These two are raw handles and have to be released by hand.
    gssapi.gss_delete_sec_context(&minor, &serviceContext, GSS_C_NO_BUFFER);
    gssapi.gss_release_cred(&minor, &serviceCredentials);
}

TEST_F(KerberosRealm, FactoryAuthenticatesTheClient)
{
    AutoPtr<ICredentials> credentials;
    AutoPtr<ISecurityContext> context;
    AutoArrayPtr<unsigned char> token = StartClient(credentials, context);

    AutoArrayPtr<unsigned char> answer;
    AutoPtr<ICredentials> peer = m_factory->GetAuthenticatedCredentials(std::move(token), answer);
    ASSERT_FALSE(peer.IsNull());
    EXPECT_EQ(USER, peer->GetName().GetAsUTF8());
    ASSERT_NE(0u, answer.GetLength());
    EXPECT_EQ(0u, context->UpdateToken(std::move(answer)).GetLength());

    // A replayed first token is refused, and the factory still serves the next client.
    AutoPtr<ICredentials> second;
    AutoPtr<ISecurityContext> secondContext;
    AutoArrayPtr<unsigned char> secondToken = StartClient(second, secondContext);
    // The array is given away by the accept call, so the bytes are kept as a string from which the
    // same token can be built twice. The first use must succeed; otherwise the refusal of the
    // second would say nothing about replay.
    const std::string copy = Text(secondToken);
    AutoArrayPtr<unsigned char> ignored;
    ASSERT_FALSE(m_factory->GetAuthenticatedCredentials(Orvex::Support::Test::Bytes(copy), ignored).IsNull());
    EXPECT_EQ(
        "IntegratedSecurityAuthFailed",
        KeyOf(CatchError([&] { m_factory->GetAuthenticatedCredentials(Orvex::Support::Test::Bytes(copy), ignored); })));
    AutoPtr<ICredentials> third;
    AutoPtr<ISecurityContext> thirdContext;
    AutoArrayPtr<unsigned char> thirdToken = StartClient(third, thirdContext);
    EXPECT_FALSE(m_factory->GetAuthenticatedCredentials(std::move(thirdToken), ignored).IsNull());
}

TEST_F(KerberosRealm, FailuresOfTheFirstToken)
{
    AutoPtr<ICredentials> credentials = m_factory->GetLocalCredentials();
    AutoPtr<ISecurityContext> unknown =
        credentials->GetSecurityContext(orvex_wstring(L"nosuch/localhost@ORVEX.TEST"));
    // Creating the context for an unknown service succeeds; the error appears when the first token
    // is requested, as that needs a ticket for the service.
    const ErrorException refused = CatchError([&] { unknown->GetToken(); });
    EXPECT_EQ("IntegratedSecurityAuthFailed", KeyOf(refused));
    EXPECT_NE(std::string::npos, Orvex::Support::Test::FirstParamOf(refused).find("Major: "));

    // Without a ticket cache the credentials themselves cannot be had.
    const std::string cache = getenv("KRB5CCNAME");
    setenv("KRB5CCNAME", ("FILE:" + s_realm->Directory() + "/no-such-cache").c_str(), 1);
    // Neither this call nor GetSecurityContext fails without a cache. Acquisition is put off until
    // GetToken, so that is where the error is expected.
    AutoPtr<ICredentials> nobody = m_factory->GetLocalCredentials();
    AutoPtr<ISecurityContext> context = nobody->GetSecurityContext(orvex_wstring(SERVICE));
    EXPECT_EQ("FailedToAcquireCredentials", KeyOf(CatchError([&] { context->GetToken(); })));
    // Later tests use the same process environment and need the realm's ticket cache again.
    setenv("KRB5CCNAME", cache.c_str(), 1);
}

TEST_F(KerberosRealm, LibraryIsLoadedAgainAfterUnload)
{
    {
        // The inner scope releases the credentials before the library that issued their handles is
        // unloaded.
        AutoPtr<ICredentials> credentials = m_factory->GetLocalCredentials();
        EXPECT_EQ(USER, credentials->GetName().GetAsUTF8());
    }
    m_security.UnloadAPI();
    // The same factory is used after the unload, so the library has to be loaded again on demand.
    AutoPtr<ICredentials> credentials = m_factory->GetLocalCredentials();
    EXPECT_EQ(USER, credentials->GetName().GetAsUTF8());
}

} // namespace
