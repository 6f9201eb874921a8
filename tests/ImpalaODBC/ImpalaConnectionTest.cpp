/*
 * Checks how connection string keys become ImpalaSettings, what a connection answers before it has
 * a server, and what a failed connect leaves behind. Two tables drive most of the work:
 * SETTING_CASES go through ApplyConnectionSettings and are judged by the resulting settings,
 * FAILURE_CASES go through Connect and are judged by the error. ImpalaObjects supplies the
 * connection, Settings turns key and value pairs into a request, and ErrorKeyOf gives the raised
 * message key followed by its parameters. The remaining tests cover browsing, property answers, a
 * second attempt on the same connection, and the path from driver to environment to connection.
 */
#include "DriverSupport/Product/DSProductHelper.h"
#include "ImpalaODBC/ImpalaTestObjects.h"
#include "Support/AttributeData.h"
#include "Support/ConnectionSetting.h"

#include <gtest/gtest.h>

#include <functional>

namespace Orvex::ImpalaODBC::Test {
namespace {

using Entries = std::vector<std::pair<std::wstring, std::wstring>>;

// One accepted connection string: the keys to apply and a callback that inspects the settings they
// produce. A callback is used instead of expected values because each case looks at different
// fields.
struct SettingCase
{
    std::string name;
    Entries entries;  // besides Host and Port
    std::function<void(const ImpalaSettings&)> check;
};

const ThriftExtension::TESettings& TE(const ImpalaSettings& in_settings)
{
    return in_settings.m_teSettings;
}

// StringColumnLength is forced into 255 to 32767, with zero as a special case: 100 and -5 give
// 255, 40000 gives 32767, but 0 also gives 32767 instead of the lower bound. Both bounds pass
// through unchanged. UseNativeQuery is on for "1" and stays off for "true".
const std::vector<SettingCase> SETTING_CASES = {
    { "HostAndPortOnly", {},
        [](const ImpalaSettings& s) {
            EXPECT_EQ("impala.example", s.m_host);
            EXPECT_EQ(21050, s.m_port);
            EXPECT_EQ(0, s.m_authMech);
            EXPECT_EQ(10000, s.m_rowsFetchedPerBlock);
            EXPECT_EQ(32767, s.m_stringColumnLength);
            EXPECT_EQ(0, s.m_socketTimeout);
            EXPECT_FALSE(s.m_useNativeQuery);
            EXPECT_EQ(ThriftExtension::PLAIN, TE(s).m_saslAuthMech);
            // The transport buffer size is 1000 here and also in the case that passes
            // TSaslTransportBufSize, so that key is accepted without having an effect.
            EXPECT_EQ(1000u, TE(s).m_saslTransportBufSize);
        } },
    { "StringColumnLengthZero", { { L"StringColumnLength", L"0" } },
        [](const ImpalaSettings& s) { EXPECT_EQ(32767, s.m_stringColumnLength); } },
    { "StringColumnLengthAbove", { { L"StringColumnLength", L"40000" } },
        [](const ImpalaSettings& s) { EXPECT_EQ(32767, s.m_stringColumnLength); } },
    { "StringColumnLengthBelow", { { L"StringColumnLength", L"100" } },
        [](const ImpalaSettings& s) { EXPECT_EQ(255, s.m_stringColumnLength); } },
    { "StringColumnLengthNegative", { { L"StringColumnLength", L"-5" } },
        [](const ImpalaSettings& s) { EXPECT_EQ(255, s.m_stringColumnLength); } },
    { "StringColumnLength255", { { L"StringColumnLength", L"255" } },
        [](const ImpalaSettings& s) { EXPECT_EQ(255, s.m_stringColumnLength); } },
    { "StringColumnLength32767", { { L"StringColumnLength", L"32767" } },
        [](const ImpalaSettings& s) { EXPECT_EQ(32767, s.m_stringColumnLength); } },
    { "NativeQueryOne", { { L"UseNativeQuery", L"1" } }, [](const ImpalaSettings& s) { EXPECT_TRUE(s.m_useNativeQuery); } },
    { "NativeQueryTrueIsNotOne", { { L"UseNativeQuery", L"true" } },
        [](const ImpalaSettings& s) { EXPECT_FALSE(s.m_useNativeQuery); } },
    { "KeysInAnyCase", { { L"rowsfetchedperblock", L"7" }, { L"SOCKETTIMEOUT", L"30" } },
        [](const ImpalaSettings& s) {
            EXPECT_EQ(7, s.m_rowsFetchedPerBlock);
            EXPECT_EQ(30, s.m_socketTimeout);
        } },
    { "SocketTimeoutLargest", { { L"SocketTimeout", L"2147483" } },
        [](const ImpalaSettings& s) { EXPECT_EQ(2147483, s.m_socketTimeout); } },
    { "DelegationUid", { { L"DelegationUID", L"bob" } },
        [](const ImpalaSettings& s) { EXPECT_EQ("bob", s.m_delegationUid); } },
    { "TSaslTransportBufSizeIgnored", { { L"TSaslTransportBufSize", L"8192" } },
        [](const ImpalaSettings& s) { EXPECT_EQ(1000u, TE(s).m_saslTransportBufSize); } },
    { "Kerberos", { { L"AuthMech", L"1" }, { L"KrbServiceName", L"impala" }, { L"KrbFQDN", L"h.example" },
                      { L"KrbRealm", L"EXAMPLE.COM" } },
        [](const ImpalaSettings& s) {
            EXPECT_EQ(1, s.m_authMech);
            EXPECT_EQ(ThriftExtension::KERBEROS, TE(s).m_saslAuthMech);
            EXPECT_EQ("impala", TE(s).m_krbServiceName);
            EXPECT_EQ("h.example", TE(s).m_krbHostFQDN);
            EXPECT_EQ("EXAMPLE.COM", TE(s).m_krbRealm);
        } },
    { "UserNameOnlyGivenUid", { { L"AuthMech", L"2" }, { L"UID", L"alice" }, { L"PWD", L"ignored" } },
        [](const ImpalaSettings& s) {
            EXPECT_EQ(2, s.m_authMech);
            EXPECT_EQ(ThriftExtension::PLAIN, TE(s).m_saslAuthMech);
            EXPECT_EQ("alice", TE(s).m_uid);
            // No placeholder is configured: nothing built in is sent, and PWD stays unused.
            EXPECT_EQ("", TE(s).m_pwd);
        } },
    { "UserAndPassword", { { L"AuthMech", L"3" }, { L"UID", L"alice" }, { L"PWD", L"s3cret" } },
        [](const ImpalaSettings& s) {
            EXPECT_EQ(3, s.m_authMech);
            EXPECT_EQ(ThriftExtension::PLAIN, TE(s).m_saslAuthMech);
            EXPECT_EQ("alice", TE(s).m_uid);
            EXPECT_EQ("s3cret", TE(s).m_pwd);
            // AuthMech 3 uses a password without TLS, so no certificate path is filled in, not
            // even the default one.
            EXPECT_TRUE(TE(s).m_trustedCertsPath.empty());
        } },
    { "SslDefaultCertsFromDriverDirectory", { { L"AuthMech", L"5" }, { L"TrustedCerts", L"" } },
        [](const ImpalaSettings& s) {
            EXPECT_EQ(5, s.m_authMech);
            // An empty TrustedCerts value falls back to the bundled file. The two parts are joined
            // without a separator, so GetDirectoryPath has to end in one for the result to name a
            // file in that directory.
            EXPECT_EQ(DriverSupport::DSProductHelper::GetDirectoryPath() + "cacerts.pem", TE(s).m_trustedCertsPath);
            // The path must be absolute, or the certificates found would depend on the working
            // directory of the application that loaded the driver.
            EXPECT_EQ('/', TE(s).m_trustedCertsPath.front());
            // Both relaxations of certificate checking stay off unless the connection string asks
            // for them with "1".
            EXPECT_FALSE(TE(s).m_isAllowSelfSignedCerts);
            EXPECT_FALSE(TE(s).m_isAllowCommonNameMismatch);
        } },
    { "SslWithPasswordAndOwnCerts",
        { { L"AuthMech", L"4" }, { L"UID", L"alice" }, { L"PWD", L"pw" }, { L"TrustedCerts", L"/etc/ca.pem" },
            { L"CAIssuedCertNamesMismatch", L"1" }, { L"AllowSelfSignedCerts", L"1" } },
        [](const ImpalaSettings& s) {
            EXPECT_EQ(4, s.m_authMech);
            EXPECT_EQ("/etc/ca.pem", TE(s).m_trustedCertsPath);
            EXPECT_TRUE(TE(s).m_isAllowSelfSignedCerts);
            EXPECT_TRUE(TE(s).m_isAllowCommonNameMismatch);
        } },
    { "SslKeysIgnoredWithoutSsl", { { L"TrustedCerts", L"/etc/ca.pem" }, { L"AllowSelfSignedCerts", L"1" } },
        [](const ImpalaSettings& s) {
            // No AuthMech is given, so the mechanism is 0 and TLS is not in use. The certificate
            // keys are then left unread, and a leftover path in the connection string changes
            // nothing.
            EXPECT_TRUE(TE(s).m_trustedCertsPath.empty());
            EXPECT_FALSE(TE(s).m_isAllowSelfSignedCerts);
        } },
};

class ConnectionSettingsTest : public testing::TestWithParam<SettingCase>
{
};

TEST_P(ConnectionSettingsTest, KeysReachTheSettings)
{
    const SettingCase& c = GetParam();
    // The entries are copied because the parameter is const and belongs to the test registry,
    // while Host and Port still have to be added.
    Entries entries = c.entries;
    entries.push_back({ L"Host", L"impala.example" });
    entries.push_back({ L"Port", L"21050" });
    ImpalaObjects objects;
    // Settings are applied without calling Connect, so the cases need no reachable server and the
    // host name is never resolved.
    objects.m_connection.ApplyConnectionSettings(Settings(entries));
    c.check(objects.m_connection.GetSettings());
}

// The case name becomes part of the test name. GoogleTest requires such names to be unique and to
// consist of letters and digits, which a new case must respect.
INSTANTIATE_TEST_SUITE_P(Keys, ConnectionSettingsTest, testing::ValuesIn(SETTING_CASES),
    [](const testing::TestParamInfo<SettingCase>& info) { return info.param.name; });

// One refused connection string. Unlike SettingCase, the entries are complete, because a missing
// Host or Port is itself one of the failures tested.
struct FailureCase
{
    std::string name;
    Entries entries;
    // The message key comes first and its parameters follow in order, for example the setting name
    // and then the rejected text.
    std::vector<std::string> error;
};

// Out-of-range values are reported with the text the user gave. The SocketTimeout limit is pinned
// from both sides: 2147483 is accepted in SETTING_CASES and 2147484 is refused here.
// KerberosWithoutService leaves out all three Kerberos keys and expects KrbServiceName to be
// named, which fixes the key reported first. An empty UID counts as a missing one in mode 2.
const std::vector<FailureCase> FAILURE_CASES = {
    { "PortMissing", { { L"Host", L"h" } }, { "DSIReqSettingNotFound", "Port" } },
    { "HostMissing", { { L"Port", L"1" } }, { "DSIReqSettingNotFound", "Host" } },
    { "KerberosWithoutRealm",
        { { L"Host", L"h" }, { L"Port", L"1" }, { L"AuthMech", L"1" }, { L"KrbServiceName", L"s" }, { L"KrbFQDN", L"f" } },
        { "DSIReqSettingNotFound", "KrbRealm" } },
    { "KerberosWithoutService", { { L"Host", L"h" }, { L"Port", L"1" }, { L"AuthMech", L"1" } },
        { "DSIReqSettingNotFound", "KrbServiceName" } },
    { "PasswordModeWithoutPwd", { { L"Host", L"h" }, { L"Port", L"1" }, { L"AuthMech", L"3" }, { L"UID", L"u" } },
        { "DSIReqSettingNotFound", "PWD" } },
    { "UserNameOnlyWithoutUid", { { L"Host", L"h" }, { L"Port", L"1" }, { L"AuthMech", L"2" } },
        { "DSIReqSettingNotFound", "UID" } },
    { "UserNameOnlyEmptyUid", { { L"Host", L"h" }, { L"Port", L"1" }, { L"AuthMech", L"2" }, { L"UID", L"" } },
        { "DSIReqSettingNotFound", "UID" } },
    { "SslPasswordModeWithoutUid", { { L"Host", L"h" }, { L"Port", L"1" }, { L"AuthMech", L"4" }, { L"PWD", L"p" } },
        { "DSIReqSettingNotFound", "UID" } },
    { "RowsFetchedPerBlockZero", { { L"Host", L"h" }, { L"Port", L"1" }, { L"RowsFetchedPerBlock", L"0" } },
        { "ImpalaInvalidSetting", "RowsFetchedPerBlock", "0" } },
    { "RowsFetchedPerBlockNegative", { { L"Host", L"h" }, { L"Port", L"1" }, { L"RowsFetchedPerBlock", L"-3" } },
        { "ImpalaInvalidSetting", "RowsFetchedPerBlock", "-3" } },
    { "SocketTimeoutTooLarge", { { L"Host", L"h" }, { L"Port", L"1" }, { L"SocketTimeout", L"2147484" } },
        { "ImpalaInvalidSetting", "SocketTimeout", "2147484" } },
    { "SocketTimeoutNegative", { { L"Host", L"h" }, { L"Port", L"1" }, { L"SocketTimeout", L"-1" } },
        { "ImpalaInvalidSetting", "SocketTimeout", "-1" } },
    { "AuthMechSeven", { { L"Host", L"h" }, { L"Port", L"1" }, { L"AuthMech", L"7" } },
        { "ImpalaUnsupportedAuthMech", "7" } },
    { "AuthMechNegative", { { L"Host", L"h" }, { L"Port", L"1" }, { L"AuthMech", L"-1" } },
        { "ImpalaUnsupportedAuthMech", "-1" } },
};

class ConnectionSettingFailureTest : public testing::TestWithParam<FailureCase>
{
};

TEST_P(ConnectionSettingFailureTest, ConnectFailsBeforeAnySocket)
{
    const FailureCase& c = GetParam();
    ImpalaObjects objects;
    // The whole vector is compared, so a right key with a wrong or missing parameter fails too.
    EXPECT_EQ(c.error, ErrorKeyOf([&] { objects.m_connection.Connect(Settings(c.entries)); }));
    // Settings are checked before a client exists, so a refused connection string must leave
    // neither a client nor a connected state.
    EXPECT_EQ(nullptr, objects.m_connection.GetClient());
    EXPECT_FALSE(objects.m_connection.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Keys, ConnectionSettingFailureTest, testing::ValuesIn(FAILURE_CASES),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Numbers that are not numbers fail with the conversion error, not as some default.
TEST(ImpalaConnectionTest, UnreadableNumbersFail)
{
    // Each numeric key gets the text "x1" in turn. For Port the list then holds the key twice, so
    // that round relies on the later entry replacing the valid "1".
    for (const std::wstring key : { L"Port", L"RowsFetchedPerBlock", L"SocketTimeout", L"AuthMech" })
    {
        ImpalaObjects objects;
        Entries entries{ { L"Host", L"h" }, { L"Port", L"1" } };
        entries.push_back({ key, L"x1" });
        // Just the presence of an error is required; the key of the conversion error is left open.
        EXPECT_FALSE(ErrorKeyOf([&] { objects.m_connection.ApplyConnectionSettings(Settings(entries)); }).empty());
    }
}

TEST(ImpalaConnectionTest, BrowseListsHostAndPortRequiredAndSixteenOptionalKeys)
{
    ImpalaObjects objects;
    DSI::DSIConnSettingResponseMap response;
    // An empty request makes the connection list everything it can ask for: 2 required and 16
    // optional keys, 18 in total.
    objects.m_connection.UpdateConnectionSettings(DSI::DSIConnSettingRequestMap(), response);
    ASSERT_EQ(18u, response.size());
    EXPECT_TRUE(response.at(L"Host")->IsRequired());
    EXPECT_TRUE(response.at(L"Port")->IsRequired());
    for (const wchar_t* key : { L"UseNativeQuery", L"EnableSimulatedTransactions", L"RowsFetchedPerBlock", L"UID",
             L"PWD", L"SocketTimeout", L"StringColumnLength", L"Database", L"DelegationUID", L"AuthMech", L"KrbFQDN",
             L"KrbRealm", L"KrbServiceName", L"TSaslTransportBufSize", L"TrustedCerts", L"CAIssuedCertNamesMismatch" })
    {
        // Presence is asserted before at() is used, since at() would throw on a missing key and
        // hide which one it was.
        ASSERT_EQ(1u, response.count(key)) << Support::orvex_wstring(key).GetAsUTF8();
        EXPECT_FALSE(response.at(key)->IsRequired());
    }
    // AllowSelfSignedCerts works when given, as SETTING_CASES shows, but it is not offered while
    // browsing.
    EXPECT_EQ(0u, response.count(L"AllowSelfSignedCerts"));
    // The map holds raw pointers that the caller owns, so each response is deleted here.
    for (auto& entry : response)
    {
        delete entry.second;
    }

    DSI::DSIConnSettingResponseMap none;
    // Once Host and Port are in the request they drop out of the answer, which leaves the 16
    // optional keys.
    objects.m_connection.UpdateConnectionSettings(Settings({ { L"Host", L"h" }, { L"Port", L"1" } }), none);
    EXPECT_EQ(16u, none.size());
    for (auto& entry : none)
    {
        delete entry.second;
    }
}

TEST(ImpalaConnectionTest, InformationAnswers)
{
    ImpalaObjects objects;
    // Keys are written as plain numbers and cast to the property enumeration. This lambda suits
    // text properties; numeric ones are read directly with the getter of their width.
    const auto text = [&](int key) { return objects.m_connection.GetProperty(DSI::DSIConnPropertyKey(key))->GetWStringValue()->GetAsUTF8(); };
    EXPECT_EQ("`", text(58));
    EXPECT_EQ("Apache Hive", text(101));
    EXPECT_EQ("User", text(139));
    EXPECT_EQ("Impala", text(22));
    EXPECT_EQ("N", text(97));
    EXPECT_EQ(0, objects.m_connection.GetProperty(DSI::DSIConnPropertyKey(136))->GetUInt16Value());
    EXPECT_EQ(8388591u, objects.m_connection.GetProperty(DSI::DSIConnPropertyKey(90))->GetUInt32Value());
    EXPECT_EQ(128, objects.m_connection.GetProperty(DSI::DSIConnPropertyKey(81))->GetUInt16Value());

    objects.m_connection.ApplyConnectionSettings(
        Settings({ { L"Host", L"h" }, { L"Port", L"1" }, { L"EnableSimulatedTransactions", L"1" } }));
    // Property 136 follows EnableSimulatedTransactions: 0 before any settings, 2 with "1", and 0
    // again with "yes".
    EXPECT_EQ(2, objects.m_connection.GetProperty(DSI::DSIConnPropertyKey(136))->GetUInt16Value());
    // With simulated transactions on, these three calls must return without raising although no
    // server is connected. An exception here would fail the test.
    objects.m_connection.BeginTransaction();
    objects.m_connection.Commit();
    objects.m_connection.Rollback();
    objects.m_connection.ApplyConnectionSettings(
        Settings({ { L"Host", L"h" }, { L"Port", L"1" }, { L"EnableSimulatedTransactions", L"yes" } }));
    EXPECT_EQ(0, objects.m_connection.GetProperty(DSI::DSIConnPropertyKey(136))->GetUInt16Value());
}

// Every authenticating or TLS mode builds its own transport: with no server there, the
// connect fails as a Thrift error and leaves no client, never connecting some other way.
TEST(ImpalaConnectionTest, EveryModeFailsWithoutAServer)
{
    // Mode 0 is left out; each of the others runs on a fresh connection so that no state is shared
    // between rounds.
    for (const std::wstring mode : { L"1", L"2", L"3", L"4", L"5" })
    {
        ImpalaObjects objects;
        // Every key that one of the modes requires is supplied, so none of them stops early with
        // DSIReqSettingNotFound and each gets as far as opening its transport.
        const Entries entries{ { L"Host", L"127.0.0.1" }, { L"Port", L"1" }, { L"AuthMech", mode }, { L"UID", L"u" },
            { L"PWD", L"p" }, { L"KrbServiceName", L"s" }, { L"KrbFQDN", L"f" }, { L"KrbRealm", L"R" },
            { L"TrustedCerts", L"/nonexistent/ca.pem" } };
        const std::vector<std::string> error = ErrorKeyOf([&] { objects.m_connection.Connect(Settings(entries)); });
        ASSERT_FALSE(error.empty()) << Support::orvex_wstring(mode).GetAsUTF8();
        // Just the key is compared, since the message parameters may carry system-dependent text.
        EXPECT_EQ("ImpalaThriftError", error.front()) << Support::orvex_wstring(mode).GetAsUTF8();
        EXPECT_EQ(nullptr, objects.m_connection.GetClient());
        EXPECT_FALSE(objects.m_connection.IsConnected());
    }
}

// The ODBC layer tries again on the same connection after a failed connect: the new
// attempt starts from the defaults, so no impersonation, certificate opt-in or
// credential of the failed one carries over.
TEST(ImpalaConnectionTest, AFailedConnectLeavesNothingToTheNextAttempt)
{
    ImpalaObjects objects;
    const Entries failing{ { L"Host", L"127.0.0.1" }, { L"Port", L"1" }, { L"AuthMech", L"4" }, { L"UID", L"u" },
        { L"PWD", L"p" }, { L"DelegationUID", L"bob" }, { L"TrustedCerts", L"/nonexistent/ca.pem" },
        { L"CAIssuedCertNamesMismatch", L"1" }, { L"AllowSelfSignedCerts", L"1" } };
    // The first attempt has to fail after its settings were taken over, otherwise there would be
    // nothing that could leak into the second one.
    ASSERT_FALSE(ErrorKeyOf([&] { objects.m_connection.Connect(Settings(failing)); }).empty());

    // The second attempt omits the user, password, delegation and both certificate switches. Any
    // of them found below could have come only from the first attempt.
    objects.m_connection.ApplyConnectionSettings(Settings({ { L"Host", L"127.0.0.1" }, { L"Port", L"1" },
        { L"AuthMech", L"5" }, { L"TrustedCerts", L"/nonexistent/ca.pem" } }));
    const ImpalaSettings& settings = objects.m_connection.GetSettings();
    EXPECT_EQ("", settings.m_delegationUid);
    EXPECT_FALSE(TE(settings).m_isAllowCommonNameMismatch);
    EXPECT_FALSE(TE(settings).m_isAllowSelfSignedCerts);
    EXPECT_EQ("", TE(settings).m_uid);
    EXPECT_EQ("", TE(settings).m_pwd);
}

TEST(ImpalaDriverTest, PropertiesAndEnvironment)
{
    ImpalaDriver driver(L"Orvex", L"Orvex Impala ODBC Driver");
    EXPECT_EQ("Orvex Impala ODBC Driver", driver.GetProperty(DSI::DSIDriverPropertyKey(3))->GetWStringValue()->GetAsUTF8());
    EXPECT_EQ(Support::ENC_UTF_8, driver.GetProperty(DSI::DSIDriverPropertyKey(14))->GetInt16Value());
    EXPECT_EQ(Support::ENC_UTF_16LE, driver.GetProperty(DSI::DSIDriverPropertyKey(15))->GetInt16Value());
    // The value itself is not pinned, just that there is one.
    EXPECT_FALSE(driver.GetProperty(DSI::DSIDriverPropertyKey(5))->GetWStringValue()->IsEmpty());
    // The create calls return raw pointers that the caller owns. Declaration order matters: the
    // connection is destroyed first, then the environment, then the driver.
    std::unique_ptr<DSI::IEnvironment> environment(driver.CreateEnvironment());
    std::unique_ptr<DSI::IConnection> connection(environment->CreateConnection());
    EXPECT_NE(nullptr, dynamic_cast<ImpalaConnection*>(connection.get()));
    // A connection writes to the driver's own log object, not to a separate one, so the pointers
    // are compared.
    EXPECT_EQ(driver.GetDriverLog(), connection->GetLog());
}

} // namespace
} // namespace Orvex::ImpalaODBC::Test
