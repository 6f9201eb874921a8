/*
 * Connects the real driver code to an hs2server child process and checks both ends: what the
 * driver reports, and what the server's call log says it saw. Server options choose the
 * credentials and certificate, connection entries choose the driver's side, and AuthMech selects
 * the mechanism. Expected failures go through ThriftErrorOf, which also requires that no client is
 * left behind. Some tests change process-wide state (settings, working directory, environment) and
 * restore it, so they cannot run in parallel within one process.
 */
#include "integration/DriverTestSupport.h"
#include "integration/KerberosRealmSuite.h"
#include "integration/TransportTestSupport.h"

#include "DriverSupport/Product/DSProductHelper.h"
#include "ImpalaODBC/ImpalaExecutionContext.h"
#include "ImpalaODBC/ThriftRowSetBuffer.h"
#include "Support/OrvexSettingReader.h"
#include "ThriftExtension/TETSSLSocket.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace Orvex::IntegrationTest {
namespace {

using ThriftExtension::IntegrationTest::Certificates;
using ThriftExtension::IntegrationTest::TempDir;
using ThriftExtension::IntegrationTest::WriteFile;

// The server's lines about authentication: how it took each opening.
std::vector<std::string> AuthenticationLines(ChildServer& in_server)
{
    std::vector<std::string> lines;
    for (const std::string& line : in_server.Calls())
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; a statement that merely contains "Sasl" is not picked up.
        if (0 == line.rfind("Sasl", 0))
        {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> TlsOptions(const std::string& in_certificate)
{
    const std::string& dir = Certificates();
    // The order matters to DriverTlsPlainTest, which replaces the certificate and key paths at
    // positions 1 and 3.
    return { "--tls-cert", dir + "/" + in_certificate + ".pem", "--tls-key", dir + "/" + in_certificate + ".key" };
}

std::vector<std::string> PlainOptions(const TempDir& in_dir, const std::string& in_password)
{
    // Names a file inside in_dir, so the directory must outlive the server that reads it. Callers
    // declare the TempDir before the session, which destroys it afterwards.
    return { "--sasl-user", "ada", "--sasl-password-file", WriteFile(in_dir, "password", in_password + "\n") };
}

std::wstring TrustedCerts()
{
    return Support::orvex_wstring(Certificates() + "/ca.pem").GetAsPlatformWString();
}

// The Thrift error a failed connect raised, with its text; fails the test when the connect
// succeeded or failed otherwise.
std::string ThriftErrorOf(DriverSession& io_session, const Entries& in_entries)
{
    const std::vector<std::string> error = ErrorKeyOf([&] { io_session.Connect(in_entries); });
    EXPECT_EQ(2u, error.size());
    // A failed connect must leave the connection as if it had not been tried: not connected and
    // without a client.
    EXPECT_FALSE(io_session.Connection().IsConnected());
    EXPECT_EQ(nullptr, io_session.Connection().GetClient());
    // EXPECT_EQ does not stop the function, so this guards the indexing below when the connect
    // succeeded and gave no error key.
    if (error.size() != 2u)
    {
        return "";
    }
    EXPECT_EQ("ImpalaThriftError", error[0]);
    return error[1];
}

// A driver configuration value for one test; the reader is gone again afterwards.
class ConfiguredSetting
{
public:
    ConfiguredSetting(const std::string& in_name, const std::string& in_value)
    {
        Support::OrvexSettingReader::InitializeInstance(Support::orvex_wstring(L"orvex-driver-it-none.ini"),
            Support::orvex_wstring(L"ORVEX_DRIVER_IT_NO_SUCH_VARIABLE"), Support::orvex_wstring(L"Driver"));
        Support::OrvexSettingReader::SetSetting(in_name, in_value);
    }

    ~ConfiguredSetting() { Support::OrvexSettingReader::Finalize(); }

    ConfiguredSetting(const ConfiguredSetting&) = delete;
    ConfiguredSetting& operator=(const ConfiguredSetting&) = delete;
};

struct PlainCase
{
    std::string name;
    Entries entries;
    std::string serverLine;  // how the server took the opening
};

// A server that knows the user ada with the password s3cret.
const std::vector<PlainCase> PLAIN_CASES = {
    { "RightPassword", { { L"AuthMech", L"3" }, { L"UID", L"ada" }, { L"PWD", L"s3cret" } }, "SaslPlain\taccepted ada" },
    { "WrongPassword", { { L"AuthMech", L"3" }, { L"UID", L"ada" }, { L"PWD", L"guess" } }, "SaslPlain\trejected ada" },
    { "UnknownUser", { { L"AuthMech", L"3" }, { L"UID", L"eve" }, { L"PWD", L"s3cret" } }, "SaslPlain\trejected eve" },
    // The user name alone never sends PWD: there is no placeholder configured.
    { "UserNameOnlyIgnoresPwd", { { L"AuthMech", L"2" }, { L"UID", L"ada" }, { L"PWD", L"s3cret" } },
        "SaslPlain\trejected ada" },
};

class DriverPlainTest : public testing::TestWithParam<PlainCase>
{
};

TEST_P(DriverPlainTest, TheServerDecides)
{
    const PlainCase& c = GetParam();
    TempDir dir;
    DriverSession session(PlainOptions(dir, "s3cret"));
    // The expected outcome is read from the log line itself: "SaslPlain\taccepted ada" must
    // connect, "SaslPlain\trejected eve" must fail. A case therefore cannot contradict its own
    // expectation.
    const bool accepted = (std::string::npos != c.serverLine.find("accepted"));
    if (accepted)
    {
        session.Connect(c.entries);
        EXPECT_TRUE(session.Connection().IsConnected());
        // Entry 0 is the authentication line, so the session opening comes second. In the TLS test
        // without SASL it is entry 0.
        EXPECT_EQ("OpenSession\tclient_protocol=4", session.Server().Calls().at(1));
    }
    else
    {
        EXPECT_NE("", ThriftErrorOf(session, c.entries));
        EXPECT_EQ(0u, Count(session.Server().Calls(), "OpenSession\tclient_protocol=4"));
    }
    // Comparing the whole list also shows that the driver tried to authenticate once only, with no
    // second attempt after a rejection.
    EXPECT_EQ(std::vector<std::string>{ c.serverLine }, AuthenticationLines(session.Server()));
}

INSTANTIATE_TEST_SUITE_P(Plain, DriverPlainTest, testing::ValuesIn(PLAIN_CASES),
    [](const testing::TestParamInfo<PlainCase>& info) { return info.param.name; });

// With the user name alone the password sent is empty, or the placeholder when the driver
// configuration sets one; a server that asks for that user with that password accepts it.
TEST(DriverUserNameOnlyTest, SendsTheConfiguredPlaceholderOrNothing)
{
    // PWD is given here to show that it is not sent: the server has no password file and accepts
    // ada with an empty password.
    DriverSession empty({ "--sasl-user", "ada" });
    empty.Connect({ { L"AuthMech", L"2" }, { L"UID", L"ada" }, { L"PWD", L"ignored" } });
    EXPECT_TRUE(empty.Connection().IsConnected());
    EXPECT_EQ(std::vector<std::string>{ "SaslPlain\taccepted ada" }, AuthenticationLines(empty.Server()));

    TempDir dir;
    // Created only after the first session has connected, so that one ran without a placeholder,
    // and before the second, which must find it.
    const ConfiguredSetting placeholder("PlaceholderPassword", "pl4ce");
    DriverSession configured(PlainOptions(dir, "pl4ce"));
    configured.Connect({ { L"AuthMech", L"2" }, { L"UID", L"ada" } });
    EXPECT_TRUE(configured.Connection().IsConnected());
    EXPECT_EQ(std::vector<std::string>{ "SaslPlain\taccepted ada" }, AuthenticationLines(configured.Server()));
}

struct TlsCase
{
    std::string name;
    std::string certificate;
    // Appended after the common entries, so a case can override one of them by repeating its key.
    Entries entries;      // besides AuthMech 5 and the test CA as TrustedCerts
    std::string failure;  // a piece of the error text; empty when the connect succeeds
};

// The two switches are independent. CAIssuedCertNamesMismatch lifts only the name check, so
// "selfsigned" still fails with it alone. AllowSelfSignedCerts admits "selfsigned" but not
// "untrusted", which is refused even with both switches on. The cases without a Host entry use the
// session's default host, which "cnonly" does not match.
const std::vector<TlsCase> TLS_CASES = {
    { "SignedByTheCa", "server", { { L"Host", L"localhost" } }, "" },
    { "SignedByTheCaByAddress", "server", {}, "" },
    { "SelfSigned", "selfsigned", { { L"Host", L"localhost" } }, "certificate verify failed" },
    { "SelfSignedAllowed", "selfsigned", { { L"Host", L"localhost" }, { L"AllowSelfSignedCerts", L"1" } }, "" },
    { "SelfSignedWithMismatchOnly", "selfsigned", { { L"Host", L"localhost" }, { L"CAIssuedCertNamesMismatch", L"1" } },
        "certificate verify failed" },
    { "NameMismatch", "cnonly", {}, "cannot authorize peer" },
    { "NameMismatchAllowed", "cnonly", { { L"CAIssuedCertNamesMismatch", L"1" } }, "" },
    { "Untrusted", "untrusted", { { L"Host", L"localhost" }, { L"AllowSelfSignedCerts", L"1" },
                                    { L"CAIssuedCertNamesMismatch", L"1" } },
        "certificate verify failed" },
    { "TrustedCertsMissing", "server", { { L"TrustedCerts", L"/nonexistent/ca.pem" } },
        "SSL_CTX_load_verify_locations" },
};

class DriverTlsTest : public testing::TestWithParam<TlsCase>
{
};

TEST_P(DriverTlsTest, FollowsTheCertificatePolicy)
{
    const TlsCase& c = GetParam();
    DriverSession session(TlsOptions(c.certificate));
    Entries entries{ { L"AuthMech", L"5" }, { L"TrustedCerts", TrustedCerts() } };
    // Order matters, since the later of two equal keys wins: TrustedCertsMissing relies on its
    // path replacing the test CA set just above.
    entries.insert(entries.end(), c.entries.begin(), c.entries.end());
    if (c.failure.empty())
    {
        session.Connect(entries);
        EXPECT_TRUE(session.Connection().IsConnected());
        EXPECT_EQ("OpenSession\tclient_protocol=4", session.Server().Calls().at(0));
    }
    else
    {
        const std::string text = ThriftErrorOf(session, entries);
        EXPECT_NE(std::string::npos, text.find(c.failure)) << text;
        // The certificate is refused before any Thrift call is sent, so the server's log stays
        // empty.
        EXPECT_TRUE(session.Server().Calls().empty());
    }
    // The count is static and would carry over into later connects, so it must be back at zero
    // after a success as well as after a failure.
    EXPECT_EQ(0u, ThriftExtension::TETSSLSocket::PendingSelfSignedCount());
}

INSTANTIATE_TEST_SUITE_P(Tls, DriverTlsTest, testing::ValuesIn(TLS_CASES),
    [](const testing::TestParamInfo<TlsCase>& info) { return info.param.name; });

// Without TrustedCerts the trust anchors are the driver directory's "cacerts.pem", never
// one that the working directory happens to hold.
TEST(DriverTlsDefaultCertsTest, NotTakenFromTheWorkingDirectory)
{
    TempDir dir;
    // This is the very CA that signed the server's certificate. Were the driver to load it from
    // the working directory, the connect would succeed and the test would fail.
    WriteFile(dir, "cacerts.pem", TempDir::ReadFile(Certificates() + "/ca.pem"));
    DriverSession session(TlsOptions("server"));
    // Where the driver lies is found before the move, as a loaded driver finds it.
    ASSERT_FALSE(DriverSupport::DSProductHelper::GetDirectoryPath().empty());
    // With a null buffer getcwd allocates the result, which is why it is freed below.
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(0, chdir(dir.Path().c_str()));
    const std::string text = ThriftErrorOf(session, { { L"AuthMech", L"5" } });
    // Moves back before the remaining checks, because the working directory belongs to the process
    // and later tests run in it too.
    EXPECT_EQ(0, chdir(previous));
    std::free(previous);
    EXPECT_NE(std::string::npos, text.find("SSL_CTX_load_verify_locations")) << text;
    EXPECT_TRUE(session.Server().Calls().empty());
}

// A dropped connection comes back over TLS: a new socket from the client's factory, a new
// session, the schema switched back.
TEST(DriverTlsReconnectTest, ANewSocketAndSession)
{
    std::vector<std::string> options = TlsOptions("server");
    // The pattern limits the fault to statements starting with SELECT, so the USE statement that
    // sets the schema does not match it.
    for (const char* option : { "--drop-fetch-block", "2", "--fault-pattern", "^SELECT" })
    {
        options.push_back(option);
    }
    DriverSession session(options);
    session.Connect({ { L"AuthMech", L"5" }, { L"TrustedCerts", TrustedCerts() }, { L"Database", L"sales" } });
    ImpalaODBC::ImpalaExecutionContext context;
    session.Client().ExecuteStatement("SELECT id FROM customers", context);
    ImpalaODBC::ThriftRowSetBuffer buffer;
    session.Client().FetchNRows(context, buffer, 1);
    // Neither fetch throws when the connection drops. The failure is kept in the buffer, and
    // CheckFetchErrors raises it.
    session.Client().FetchNRows(context, buffer, 1);
    EXPECT_EQ("ImpalaFetchFailed", ErrorKeyOf([&] { ImpalaODBC::ImpalaClient::CheckFetchErrors(buffer); }).at(0));

    const std::vector<std::string> calls = session.Server().Calls();
    // One opening from the connect and one from the recovery. USE also appears twice, because a
    // new session starts without the schema and the driver has to select it again.
    EXPECT_EQ(2u, Count(calls, "OpenSession\tclient_protocol=4"));
    EXPECT_EQ("CloseOperation", calls.back());
    EXPECT_EQ(2u, Count(calls, "ExecuteStatement\tUSE `sales`"));
    EXPECT_EQ("sales", session.Client().GetDefaultSchema());
}

// User name and password inside TLS: the server checks the password, and a certificate the
// driver refuses gets no password at all.
TEST(DriverTlsPlainTest, PasswordOnlyInsideAVerifiedConnection)
{
    TempDir dir;
    std::vector<std::string> options = TlsOptions("server");
    const std::vector<std::string> plain = PlainOptions(dir, "s3cret");
    // The TLS options stay in front, so positions 1 and 3 still hold the certificate and key paths
    // replaced further down.
    options.insert(options.end(), plain.begin(), plain.end());
    const Entries right{ { L"Host", L"localhost" }, { L"AuthMech", L"4" }, { L"UID", L"ada" }, { L"PWD", L"s3cret" },
        { L"TrustedCerts", TrustedCerts() } };

    DriverSession accepted(options);
    accepted.Connect(right);
    EXPECT_TRUE(accepted.Connection().IsConnected());
    EXPECT_EQ(std::vector<std::string>{ "SaslPlain\taccepted ada" }, AuthenticationLines(accepted.Server()));

    DriverSession rejected(options);
    Entries wrong = right;
    // Added behind the right password, and the later entry wins, so "guess" is what reaches the
    // server.
    wrong.push_back({ L"PWD", L"guess" });
    EXPECT_NE("", ThriftErrorOf(rejected, wrong));
    EXPECT_EQ(std::vector<std::string>{ "SaslPlain\trejected ada" }, AuthenticationLines(rejected.Server()));

    options[1] = Certificates() + "/selfsigned.pem";
    options[3] = Certificates() + "/selfsigned.key";
    DriverSession selfSigned(options);
    const std::string text = ThriftErrorOf(selfSigned, right);
    EXPECT_NE(std::string::npos, text.find("certificate verify failed")) << text;
    // No Sasl line at all, not even a rejection: the handshake failed before the SASL exchange
    // began, so the password never left the driver.
    EXPECT_TRUE(AuthenticationLines(selfSigned.Server()).empty());
}

class DriverKerberosTest : public KerberosRealmSuite
{
protected:
    // Only the service name varies. Together with the host name and realm it determines which
    // service the ticket is requested for.
    static Entries Kerberos(const std::wstring& in_service)
    {
        return { { L"AuthMech", L"1" }, { L"KrbServiceName", in_service }, { L"KrbFQDN", L"localhost" },
            { L"KrbRealm", L"ORVEX.TEST" } };
    }
};

TEST_F(DriverKerberosTest, WithATicketTheSessionOpens)
{
    DriverSession session({ "--kerberos-service", "impala" });
    session.Connect(Kerberos(L"impala"));
    EXPECT_TRUE(session.Connection().IsConnected());
    const std::vector<std::string> lines = AuthenticationLines(session.Server());
    ASSERT_EQ(1u, lines.size());
    // The negotiated security layer wraps every frame of the session.
    EXPECT_EQ(0u, lines[0].rfind("SaslGssapi\taccepted tester ssf=", 0)) << lines[0];
    // The check above accepts any strength, and this one rules out a strength starting with 0:
    // "ssf=56" passes both, "ssf=0" fails here.
    EXPECT_NE(0u, lines[0].rfind("SaslGssapi\taccepted tester ssf=0", 0)) << lines[0];
    EXPECT_EQ(1u, Count(session.Server().Calls(), "OpenSession\tclient_protocol=4"));
}

TEST_F(DriverKerberosTest, WithoutATicketOrForAnotherServiceTheConnectFails)
{
    DriverSession otherService({ "--kerberos-service", "impala" });
    // The server runs as "impala" while the driver asks for "hive". Only some error text is
    // required, not a particular wording.
    EXPECT_NE("", ThriftErrorOf(otherService, Kerberos(L"hive")));
    EXPECT_EQ(0u, Count(otherService.Server().Calls(), "OpenSession\tclient_protocol=4"));

    // Copied into a string because setenv may invalidate the pointer getenv returned. The variable
    // must already be set at this point, as a null pointer cannot initialise a string.
    const std::string cache = std::getenv("KRB5CCNAME");
    setenv("KRB5CCNAME", ("FILE:" + Realm().Directory() + "/no-such-cache").c_str(), 1);
    DriverSession noTicket({ "--kerberos-service", "impala" });
    const std::string text = ThriftErrorOf(noTicket, Kerberos(L"impala"));
    // Restored before the checks, so later Kerberos tests find the real ticket cache again even if
    // one of these fails.
    setenv("KRB5CCNAME", cache.c_str(), 1);
    EXPECT_NE(std::string::npos, text.find("GSSAPI")) << text;
    EXPECT_EQ(0u, Count(noTicket.Server().Calls(), "OpenSession\tclient_protocol=4"));
}

} // namespace
} // namespace Orvex::IntegrationTest
