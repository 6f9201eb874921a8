/*
 * Drives the credential factory, credentials and security contexts over a fake GSSAPI library
 * whose answers are scripted through a shared state object. The fixture opens the same library as
 * the wrapper, so what a test writes into the state decides what the next library call returns,
 * and what the calls received can be read back from it. Client tests go from local credentials to
 * a context and its tokens; acceptor tests feed tokens to the factory until it yields a peer.
 * After each test the count of live library objects must be back at zero.
 */
#include "FakeGSSAPI/FakeGSSAPIState.h"
#include "SecurityTestSupport.h"
#include "Support/Security/GSSAPIWrapper.h"
#include "Support/Security/ICredentials.h"
#include "Support/Security/ISecurityContext.h"
#include "Support/Security/OrvexCredentialFactory.h"
#include "Support/Security/OrvexCredentials.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>

namespace {

using namespace Orvex::Support;
using Orvex::Support::Test::Bytes;
using Orvex::Support::Test::CatchError;
using Orvex::Support::Test::FirstParamOf;
using Orvex::Support::Test::KeyOf;
using Orvex::Support::Test::Text;

// The credential classes over the scripted fake library: by default the
// client needs two steps (a token, then nothing) and so does the acceptor.
class OrvexCredentialsTest : public ::testing::Test
{
protected:
    // The factory keeps using the log and the wrapper through pointers, so both are declared
    // before it and outlive it.
    OrvexCredentialsTest() : m_gssapi({ORVEX_FAKE_GSSAPI}), m_factory(new OrvexCredentialFactory(&m_log, &m_gssapi))
    {
        // Opening a library that is already mapped gives the same instance, so the state found
        // here is the one the wrapper's calls use. It is a global that survives from test to test
        // while the library stays loaded, hence the reset before the default steps are written.
        m_library = dlopen(ORVEX_FAKE_GSSAPI, RTLD_NOW);
        m_state = static_cast<FakeGSSAPIState*>(dlsym(m_library, "fake_gss_state"));
        *m_state = FakeGSSAPIState();
        m_state->initSteps[0] = {GSS_S_CONTINUE_NEEDED, "T1"};
        m_state->initSteps[1] = {GSS_S_COMPLETE, ""};
        m_state->acceptSteps[0] = {GSS_S_CONTINUE_NEEDED, "A1"};
        m_state->acceptSteps[1] = {GSS_S_COMPLETE, ""};
    }

    // Runs after TearDown, which still reads the state inside the library, so the handle must not
    // be closed any earlier.
    ~OrvexCredentialsTest() override { dlclose(m_library); }

    // Every object the library handed out has been released.
    void TearDown() override
    {
        // Credentials and contexts made by a test are locals and are gone by now. The factory is
        // the last holder of library objects, so it has to go before the count is read.
        m_factory.reset();
        EXPECT_EQ(0, m_state->liveObjects);
    }

    AutoPtr<ISecurityContext> NewContext(AutoPtr<ICredentials>& in_credentials)
    {
        return in_credentials->GetSecurityContext(orvex_wstring(L"impala/localhost@FAKE"));
    }

    Orvex::Support::Test::RecordingLog m_log;
    GSSAPIWrapper m_gssapi;
    std::unique_ptr<OrvexCredentialFactory> m_factory;
    void* m_library;
    FakeGSSAPIState* m_state;
};

TEST_F(OrvexCredentialsTest, ClientExchangeWithFlagsLockedAfterTheFirstToken)
{
    AutoPtr<ICredentials> credentials = m_factory->GetLocalCredentials();
    AutoPtr<ISecurityContext> context = NewContext(credentials);
    EXPECT_FALSE(context->GetRequestMutualAuthentication());
    EXPECT_FALSE(context->GetRequestDelegation());
    context->SetRequestMutualAuthentication(true);
    context->SetRequestDelegation(true);

    EXPECT_EQ("T1", Text(context->GetToken()));
    EXPECT_TRUE(m_state->initInputWasNull);
    // Delegation is 1 and mutual authentication is 2 in GSSAPI, so with both requested the library
    // must have seen 3.
    EXPECT_EQ(static_cast<OM_uint32>(GSS_C_DELEG_FLAG | GSS_C_MUTUAL_FLAG), m_state->initFlags);
    EXPECT_EQ(GSS_C_INITIATE, m_state->acquireUsage);
    // The size is that of \"T1\", two bytes.
    EXPECT_TRUE(m_log.Has("DEBUG OrvexSecurityContext::UpdateToken: Output token size: 2"));

    const auto mutual = CatchError([&] { context->SetRequestMutualAuthentication(false); });
    EXPECT_EQ("SecurityContextInProgress", KeyOf(mutual));
    EXPECT_TRUE(mutual.GetMessageParams().empty());
    EXPECT_EQ("SecurityContextInProgress", KeyOf(CatchError([&] { context->SetRequestDelegation(false); })));
    // The rejected setters must not have changed the values on their way to the exception.
    EXPECT_TRUE(context->GetRequestMutualAuthentication());
    EXPECT_TRUE(context->GetRequestDelegation());

    // The second scripted step completes with an empty token, so the result has length 0 and the
    // context reports itself established.
    EXPECT_EQ(0u, context->UpdateToken(Bytes("A1")).GetLength());
    EXPECT_FALSE(m_state->initInputWasNull);
    EXPECT_TRUE(m_log.Has("INFO  OrvexSecurityContext::UpdateToken: Security context has been established."));
    // Both steps of the exchange share one acquisition of the credentials.
    EXPECT_EQ(1, m_state->acquireCalls);
    EXPECT_TRUE(m_log.Has("TRACE OrvexLocalCredentials::OrvexLocalCredentials"));
}

// The two request flags reach the library as given, in all four combinations.
TEST_F(OrvexCredentialsTest, EveryFlagCombinationReachesTheLibrary)
{
    struct Case
    {
        bool m_mutual;
        bool m_delegation;
        OM_uint32 m_flags;
    };
    const Case cases[] = {
        {false, false, 0},
        {true, false, GSS_C_MUTUAL_FLAG},
        {false, true, GSS_C_DELEG_FLAG},
        {true, true, GSS_C_MUTUAL_FLAG | GSS_C_DELEG_FLAG},
    };
    AutoPtr<ICredentials> credentials = m_factory->GetLocalCredentials();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("mutual ") + (c.m_mutual ? "on" : "off") + ", delegation " + (c.m_delegation ? "on" : "off"));
        // The script position lives in the library and not in the context. Without the rewind the
        // second case would get step 1, which completes with an empty token, and \"T1\" would not
        // come back.
        m_state->initStep = 0;
        // A value that no case expects, so that a case cannot pass on flags left over from before;
        // this matters most for the first one, which expects 0.
        m_state->initFlags = 0xFFFF;
        AutoPtr<ISecurityContext> context = NewContext(credentials);
        context->SetRequestMutualAuthentication(c.m_mutual);
        context->SetRequestDelegation(c.m_delegation);
        EXPECT_EQ(c.m_mutual, context->GetRequestMutualAuthentication());
        EXPECT_EQ(c.m_delegation, context->GetRequestDelegation());
        EXPECT_EQ("T1", Text(context->GetToken()));
        EXPECT_EQ(c.m_flags, m_state->initFlags);
    }
}

// Each failing library call and the error it becomes.
struct FailureCase
{
    // Becomes the suffix of the test's name, so it may hold only characters that are valid there.
    const char* name;
    // A plain function pointer, so the lambdas that fill it cannot capture anything; they work on
    // the state they are given.
    void (*script)(FakeGSSAPIState&);
    std::string key;
    // The start of the expected log line, with level and function; the test appends the \":
    // Routine Error: \" that follows it.
    std::string logged;
};

class OrvexCredentialsFailure
    : public OrvexCredentialsTest
    , public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(OrvexCredentialsFailure, FirstTokenFails)
{
    // Applied after the constructor has written the default steps, so a script states just what
    // differs from a working exchange.
    GetParam().script(*m_state);
    AutoPtr<ICredentials> credentials = m_factory->GetLocalCredentials();
    // Context creation and GetToken are caught together because the cases fail at different
    // points: a bad target name already fails in the context's constructor. GetLocalCredentials
    // stays outside, as even the acquisition failure does not show there.
    const ErrorException error = CatchError([&] { NewContext(credentials)->GetToken(); });
    EXPECT_EQ(GetParam().key, KeyOf(error));
    EXPECT_EQ(3, error.GetComponentId());
    EXPECT_EQ(DIAG_HY000, error.GetStateKey());
    EXPECT_NE(std::string::npos, FirstParamOf(error).find("Routine Error: ")) << FirstParamOf(error);
    EXPECT_TRUE(m_log.Has(GetParam().logged + ": Routine Error: ")) << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(
    Calls,
    OrvexCredentialsFailure,
    ::testing::Values(
        FailureCase{
            "AcquireBeforeInit",
            [](FakeGSSAPIState& s) { s.acquireMajor = GSS_S_NO_CRED; },
            "FailedToAcquireCredentials",
            "ERROR OrvexLocalCredentials::DelayAcquireCredentials: Failed to acquire credentials"},
        FailureCase{
            "InitSecContext",
            [](FakeGSSAPIState& s) { s.initSteps[0] = {GSS_S_FAILURE, ""}; },
            "IntegratedSecurityAuthFailed",
            "ERROR OrvexSecurityContext::UpdateToken: Failed to initialize security context"},
        FailureCase{
            "ImportTargetName",
            [](FakeGSSAPIState& s) { s.importMajor = GSS_S_BAD_NAME; },
            "IntegratedSecurityAuthFailed",
            "ERROR OrvexSecurityContext::OrvexSecurityContext: Failed to initialize security context"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(OrvexCredentialsTest, TargetIsImportedWithTheByteLengthOfItsConvertedText)
{
    AutoPtr<ICredentials> credentials = m_factory->GetLocalCredentials();
    // The text has 17 characters, two of them outside ASCII. In UTF-8, for example, it takes 19
    // bytes, so passing the character count as the length would cut off the end of the name.
    const orvex_wstring target(L"impala/h\u00f6st\u00e9@FAKE");
    credentials->GetSecurityContext(target);
    EXPECT_EQ(target.GetAsAnsiString(orvex_wstring::s_appCharEncoding).size(), m_state->importedLength);
}

TEST_F(OrvexCredentialsTest, LocalNameAndExecuteAs)
{
    AutoPtr<ICredentials> credentials = m_factory->GetLocalCredentials();
    EXPECT_EQ("tester@FAKE", credentials->GetName().GetAsUTF8());
    // Asked twice on purpose: the acquire count below stays at 1, so the second call works with
    // the credentials already held.
    EXPECT_EQ("tester@FAKE", credentials->GetName().GetAsUTF8());
    EXPECT_EQ(1, m_state->acquireCalls);

    struct Action : ICredentials::PrivilegedAction
    {
        void Run() override { ++runs; }
        int runs = 0;
    } action;
    credentials->ExecuteAs(action);
    // ExecuteAs runs the action before it returns, and runs it once.
    EXPECT_EQ(1, action.runs);
}

TEST_F(OrvexCredentialsTest, AcceptLoopYieldsTheClientOnceComplete)
{
    // Filled beforehand to show that the call replaces the old content with its own answer.
    AutoArrayPtr<unsigned char> out = Bytes("stale");
    // A null result without an exception means that the exchange needs another token from the
    // client; the answer to send is in the output array.
    EXPECT_TRUE(m_factory->GetAuthenticatedCredentials(AutoArrayPtr<unsigned char>(), out).IsNull());
    EXPECT_TRUE(m_state->acceptInputWasNull);
    EXPECT_EQ(GSS_C_ACCEPT, m_state->acquireUsage);
    EXPECT_EQ("A1", Text(out));
    EXPECT_TRUE(m_log.Has(
        "DEBUG OrvexCredentialFactory::GetAuthenticatedCredentials: The size of received security token from client "
        "is : 0 bytes"));

    AutoPtr<ICredentials> first = m_factory->GetAuthenticatedCredentials(Bytes("T2"), out);
    ASSERT_FALSE(first.IsNull());
    EXPECT_FALSE(m_state->acceptInputWasNull);
    // The completing step has no token to send, so the \"A1\" of the step before must be cleared
    // and not handed out again.
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(0u, out.GetLength());
    EXPECT_TRUE(
        m_log.Has("INFO  OrvexCredentialFactory::GetAuthenticatedCredentials: Security context has been established."));

    // The next client gets a context of its own; the first keeps its name.
    EXPECT_TRUE(m_factory->GetAuthenticatedCredentials(Bytes("T1"), out).IsNull());
    EXPECT_EQ("client1@FAKE", first->GetName().GetAsUTF8());
    // One acquisition of the acceptor's credentials serves all three calls.
    EXPECT_EQ(1, m_state->acquireCalls);
}

TEST_F(OrvexCredentialsTest, FailedAcceptStartsTheNextExchangeAfresh)
{
    m_state->acceptSteps[0] = {GSS_S_DEFECTIVE_TOKEN, ""};
    AutoArrayPtr<unsigned char> out;
    const auto error = CatchError([&] { m_factory->GetAuthenticatedCredentials(Bytes("bad"), out); });
    EXPECT_EQ("IntegratedSecurityAuthFailed", KeyOf(error));
    EXPECT_TRUE(m_log.Has(
        "ERROR OrvexCredentialFactory::GetAuthenticatedCredentials: Failed to initialize security context: "));

    // Had the failed context been kept, this would be its second step.
    m_state->acceptSteps[0] = {GSS_S_COMPLETE, ""};
    // Success alone would prove little, since the default second step completes as well. The name
    // tells the two apart: the first context's client is client1, so client2 shows that a second
    // context was made.
    AutoPtr<ICredentials> client = m_factory->GetAuthenticatedCredentials(Bytes("good"), out);
    ASSERT_FALSE(client.IsNull());
    EXPECT_EQ("client2@FAKE", client->GetName().GetAsUTF8());
}

TEST_F(OrvexCredentialsTest, AuthenticatedCredentialsOnlyHaveAName)
{
    m_state->acceptSteps[0] = {GSS_S_COMPLETE, ""};
    AutoArrayPtr<unsigned char> out;
    AutoPtr<ICredentials> client = m_factory->GetAuthenticatedCredentials(Bytes("T1"), out);
    ASSERT_FALSE(client.IsNull());

    struct Action : ICredentials::PrivilegedAction
    {
        void Run() override { ADD_FAILURE() << "ran"; }
    } action;
    // The calls run while this array is initialized, and each row keeps the exception it caught
    // for the loop below.
    const struct
    {
        std::string function;
        ErrorException error;
    } cases[] = {
        {"OrvexAuthenticatedCredentials::ExecuteAs", CatchError([&] { client->ExecuteAs(action); })},
        {"OrvexAuthenticatedCredentials::GetSecurityContext",
         CatchError([&] { client->GetSecurityContext(orvex_wstring(L"x")); })},
        {"OrvexAuthenticatedCredentials::GetCredentialHandle",
         CatchError([&] { static_cast<OrvexCredentials&>(*client).GetCredentialHandle(); })},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ("InvalidOperation", KeyOf(c.error));
        // Must hold before the parameters are indexed, so it ends the test instead of carrying on.
        ASSERT_EQ(3u, c.error.GetMessageParams().size());
        EXPECT_EQ(c.function, c.error.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("Security/OrvexAuthenticatedCredentials_Unix", c.error.GetMessageParams()[1].GetAsUTF8());
    }
}

} // namespace
