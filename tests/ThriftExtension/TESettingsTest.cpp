/*
 * Pins down what a fresh TESettings holds, which names its enum values map to, and what
 * LogSettings writes at each log level. The log tests hand LogSettings a LineRecorder built with a
 * level and compare its m_lines with exact strings. DebugLines builds those strings from the bare
 * values, given in the order in which the fields are logged. The last test fills fields that must
 * stay out of the log and searches each recorded line for them.
 */
#include "ThriftExtension/LineRecorder.h"
#include "ThriftExtension/TESettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::ThriftExtension::Test {
namespace {

// The leading blank separates the prefix from the level name put in front of it, as in "DEBUG" +
// PREFIX.
const std::string PREFIX = " Orvex::ThriftExtension|TESettings::LogSettings: ";

std::vector<std::string> DebugLines(const std::vector<std::string>& in_values)
{
    // The order matters: in_values is matched to these names by position, and the tests compare
    // whole vectors, so a field logged elsewhere in the sequence fails them. There is no bounds
    // check, so callers may pass at most ten values.
    static const char* const names[] = { "m_krbServiceName", "m_krbHostFQDN", "m_httpPath", "m_httpUserAgent",
        "m_trustedCertsPath", "m_saslAuthMech", "m_httpAuthType", "m_krbADUserNameCase", "m_isAllowSelfSignedCerts",
        "m_isAllowCommonNameMismatch" };
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < in_values.size(); ++i)
    {
        // With "cliservice" as the third value the line ends in "m_httpPath: cliservice"; an empty
        // value still gives a line, ending in a colon and a blank.
        lines.push_back("DEBUG" + PREFIX + names[i] + ": " + in_values[i]);
    }
    return lines;
}

TEST(TESettingsTest, DefaultsAsConstructedAndCopied)
{
    TESettings settings;
    EXPECT_EQ(10000, settings.m_tcpKeepAliveTime);
    EXPECT_EQ(3000, settings.m_tcpKeepAliveInterval);
    EXPECT_EQ(2048u, settings.m_saslTransportBufSize);
    EXPECT_EQ(UNKNOWN, settings.m_saslAuthMech);
    EXPECT_EQ(NO_AUTHORIZATION, settings.m_httpAuthType);
    EXPECT_EQ(UNCHANGED, settings.m_krbADUserNameCase);
    EXPECT_FALSE(settings.m_isAllowSelfSignedCerts);
    EXPECT_FALSE(settings.m_isAllowCommonNameMismatch);
    EXPECT_FALSE(settings.m_isTcpKeepAliveEnabled);
    EXPECT_TRUE(settings.m_isTwoWaySslShutdown);
    EXPECT_TRUE(settings.m_pwd.empty());

    // Both values differ from the defaults, so a copy that merely starts afresh would fail below.
    settings.m_pwd = "secret";
    settings.m_saslAuthMech = KERBEROS;
    TESettings copy(settings);
    EXPECT_EQ("secret", copy.m_pwd);
    EXPECT_EQ(KERBEROS, copy.m_saslAuthMech);
}

TEST(TESettingsTest, DisplayAndMechanismNames)
{
    EXPECT_STREQ("PLAIN", TESASLAUTHMECH_DISPLAY_NAMES[PLAIN]);
    EXPECT_STREQ("NEGOTIATE", TEHTTPAUTHORIZATIONTYPE_DISPLAY_NAMES[NEGOTIATE]);
    EXPECT_STREQ("LOWER_CASE", TEKRBADUSERNAMECASE_DISPLAY_NAMES[LOWER_CASE]);
    // The mechanism name can differ from the display name: KERBEROS is announced as GSSAPI, while
    // PLAIN reads the same in both tables.
    EXPECT_STREQ("GSSAPI", AUTH_MECH_NAMES[KERBEROS]);
    EXPECT_STREQ("PLAIN", AUTH_MECH_NAMES[PLAIN]);
    EXPECT_STREQ("SaslPlugDir", TE_SASL_PLUGDIR_KEY);
}

TEST(TESettingsTest, DefaultRecordLogsTenDebugLinesInOrder)
{
    LineRecorder log(Support::LOG_DEBUG);
    TESettings().LogSettings(log);
    EXPECT_EQ(DebugLines({ "", "", "", "", "", "UNKNOWN", "NO_AUTHORIZATION", "UNCHANGED", "false", "false" }),
        log.m_lines);
}

TEST(TESettingsTest, TraceAddsTheEntranceLineFirst)
{
    LineRecorder log(Support::LOG_TRACE);
    TESettings settings;
    settings.m_krbServiceName = "impala";
    settings.m_krbHostFQDN = "host.example";
    settings.m_httpPath = "cliservice";
    settings.m_httpUserAgent = "agent";
    settings.m_trustedCertsPath = "/etc/ca.pem";
    settings.m_saslAuthMech = PLAIN;
    settings.m_httpAuthType = BASIC;
    settings.m_krbADUserNameCase = LOWER_CASE;
    settings.m_isAllowSelfSignedCerts = true;
    settings.m_isAllowCommonNameMismatch = true;
    settings.LogSettings(log);

    // The entrance line is the only addition at trace level, which makes eleven lines with the ten
    // debug ones.
    std::vector<std::string> expected{ "TRACE" + PREFIX + "+++++ enter +++++" };
    for (const std::string& line : DebugLines({ "impala", "host.example", "cliservice", "agent", "/etc/ca.pem",
             "PLAIN", "BASIC", "LOWER_CASE", "true", "true" }))
    {
        expected.push_back(line);
    }
    EXPECT_EQ(expected, log.m_lines);
}

TEST(TESettingsTest, InfoAndBelowWriteNothing)
{
    for (const Support::LogLevel level : { Support::LOG_OFF, Support::LOG_ERROR, Support::LOG_INFO })
    {
        LineRecorder log(level);
        TESettings().LogSettings(log);
        EXPECT_TRUE(log.m_lines.empty()) << level;
    }
}

// The secrets never reach the log, whatever they hold: also when one of them spells
// like a logged field's value or holds format directives.
TEST(TESettingsTest, SecretsAreNeverLogged)
{
    for (const std::string secret : { "Pa55w0rd!", "PWD=hunter2;", "%s%n%x", "pwd", "P W D", "päßwörd" })
    {
        LineRecorder log(Support::LOG_TRACE);
        TESettings settings;
        // One stem goes into all five fields, so a single search for it finds a leak from
        // whichever field; the suffixes keep the values distinct.
        settings.m_pwd = secret + "-pwd";
        settings.m_uid = secret + "-uid";
        settings.m_krbRealm = secret + "-realm";
        settings.m_httpBasicCredentials = secret + "-basic";
        settings.m_saslPluginPath = secret + "-plugins";
        settings.LogSettings(log);
        // One trace line and ten debug lines. Without this check an empty log would pass the loop
        // below without testing anything.
        ASSERT_EQ(11u, log.m_lines.size());
        for (const std::string& line : log.m_lines)
        {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
            EXPECT_EQ(std::string::npos, line.find("m_pwd")) << line;
            EXPECT_EQ(std::string::npos, line.find("m_uid")) << line;
        }
    }
}

} // namespace
} // namespace Orvex::ThriftExtension::Test
