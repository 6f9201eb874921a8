/*
 * Tests the helpers that describe the product, find the driver's directory, log connection
 * settings and scan strings. The product name and version are recorded for the whole process, so
 * tests that need them set them first, and a test that changes them puts the usual ones back.
 * Logging is checked through a LineRecorder, which keeps the lines that pass its level. The last
 * test also changes an environment variable and a file beside the loaded object, and removes both.
 */
#include "DriverSupport/Core/DSConnectionUtils.h"
#include "DriverSupport/Core/DSDirectoryUtils.h"
#include "DriverSupport/Core/DSStringUtils.h"
#include "DriverSupport/Product/DSProductHelper.h"
#include "Support/ErrorException.h"
#include "ThriftExtension/LineRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Orvex::DriverSupport::Test {
namespace {

using ThriftExtension::Test::LineRecorder;

TEST(DSProductHelperTest, VersionParts)
{
    EXPECT_EQ(1u, DSProductHelper::GetMajorVersion(L"1.0.21.1022"));
    EXPECT_EQ(0u, DSProductHelper::GetMinorVersion(L"1.0.21.1022"));
    EXPECT_EQ(12u, DSProductHelper::GetMajorVersion(L"12.34"));
    EXPECT_EQ(34u, DSProductHelper::GetMinorVersion(L"12.34"));
    EXPECT_THROW(DSProductHelper::GetMajorVersion(L"x.1"), Support::ErrorException);
    // 4294967296 is 2^32, one more than a 32-bit unsigned number holds, so it must be refused and
    // not wrap to 0.
    EXPECT_THROW(DSProductHelper::GetMinorVersion(L"1.4294967296"), Support::ErrorException);
}

TEST(DSProductHelperTest, RecordedInformationAndBranding)
{
    DSProductHelper::SetProductInfo(L"Orvex Impala ODBC Driver", L"1.0.21.1022");
    EXPECT_EQ(Support::orvex_wstring(L"Orvex Impala ODBC Driver"), DSProductHelper::GetDriverName());
    EXPECT_EQ(Support::orvex_wstring(L"1.0.21.1022"), DSProductHelper::GetVersionNumber());
    EXPECT_EQ(1u, DSProductHelper::GetOrvexMajorVersion());
    EXPECT_EQ(0u, DSProductHelper::GetOrvexMinorVersion());
    EXPECT_EQ(Support::orvex_wstring(L"Orvex"), DSProductHelper::GetVendorName());
    // The vendor name is put in front in lower case for file names and in upper case for
    // environment variables. In the latter the suffix is raised too, so "_a b" ends up as "_A B"
    // with its space kept.
    EXPECT_EQ(Support::orvex_wstring(L"orvex.impalaodbc.ini"), DSProductHelper::GetConfigBranding(L".impalaodbc.ini"));
    EXPECT_EQ(Support::orvex_wstring(L"ORVEXINI"), DSProductHelper::GetUnixEnvBranding(L"INI"));
    EXPECT_EQ(Support::orvex_wstring(L"ORVEX_A B"), DSProductHelper::GetUnixEnvBranding(L"_a b"));
}

// The file name is computed once: the unsafe characters go, spaces stay, and a later
// change of the driver name does not change it.
TEST(DSProductHelperTest, DriverLogFilenameIsComputedOnce)
{
    // Without its unsafe characters this name equals the usual driver name. The check therefore
    // holds even if an earlier test in the process has already had the file name computed.
    DSProductHelper::SetProductInfo(L"Orvex: \"Impala\" /ODBC 'Driver'#%&{}\\<>*?$!@+`|=", L"1.0.21.1022");
    EXPECT_EQ("Orvex Impala ODBC Driver", DSProductHelper::GetDriverLogFilename());
    DSProductHelper::SetProductInfo(L"Another", L"2.0");
    EXPECT_EQ("Orvex Impala ODBC Driver", DSProductHelper::GetDriverLogFilename());
    // Restores the name, which the rest of the process shares.
    DSProductHelper::SetProductInfo(L"Orvex Impala ODBC Driver", L"1.0.21.1022");
}

TEST(DSProductHelperTest, ProductBannerAboveInfoOnly)
{
    DSProductHelper::SetProductInfo(L"Orvex Impala ODBC Driver", L"1.0.21.1022");
    // The banner is written at debug level, so a recorder at info level must stay empty.
    LineRecorder info(Support::LOG_INFO);
    DSProductHelper::LogProductInfo(info);
    EXPECT_TRUE(info.m_lines.empty());

    LineRecorder debug(Support::LOG_DEBUG);
    DSProductHelper::LogProductInfo(debug);
    ASSERT_EQ(4u, debug.m_lines.size());
    const std::string prefix = "DEBUG Orvex::DriverSupport|DSProductHelper::LogProductInfo: ";
    EXPECT_EQ(prefix + "Vendor name: Orvex", debug.m_lines[0]);
    EXPECT_EQ(prefix + "Driver name: Orvex Impala ODBC Driver", debug.m_lines[1]);
    EXPECT_EQ(prefix + "Driver version: 1.0.21.1022", debug.m_lines[2]);
    // Only the fixed end of the line is looked for, and the pointer size tells which of the two
    // wordings applies.
    EXPECT_NE(std::string::npos,
              debug.m_lines[3].find(8 == sizeof(void*) ? " loaded this 64-bit driver" : " loaded this 32-bit driver"));
}

TEST(DSDirectoryUtilsTest, DirectoryOfTheLoadedObjectEndsInSlash)
{
    const std::string& directory = DSDirectoryUtils::GetDirectoryPath();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ('/', directory.front());
    EXPECT_EQ('/', directory.back());
    // Comparing addresses shows that both methods return the same string object and not equal
    // copies.
    EXPECT_EQ(&directory, &DSProductHelper::GetDirectoryPath());
}

TEST(DSConnectionUtilsTest, PasswordIsNeverLogged)
{
    const std::string prefix = "DEBUG Orvex::DriverSupport|DSConnectionUtils::LogConnectionSettings: ";
    // The password key must be recognised in any mix of cases. Each pass builds a new map, so just
    // one spelling is present at a time.
    for (const wchar_t* spelling : { L"PWD", L"pwd", L"Pwd", L"pWd" })
    {
        DSI::DSIConnSettingRequestMap settings;
        settings[L"Host"] = Support::Variant(std::string("server"));
        settings[L"UID"] = Support::Variant(std::string("alice"));
        settings[spelling] = Support::Variant(std::string("s3cret"));

        LineRecorder defaults(Support::LOG_DEBUG);
        DSConnectionUtils::LogConnectionSettings(defaults, settings, nullptr);
        // The whole list is compared, so any extra line would fail the test, whatever its text.
        EXPECT_EQ((std::vector<std::string>{ prefix + "Host: server", prefix + "UID: alice" }), defaults.m_lines);

        // A list of the caller's own that does not name it still leaves the password out.
        const std::vector<std::string> own = { "uid" };
        LineRecorder custom(Support::LOG_TRACE);
        // The lower-case entry hides the key UID, so names in the list match regardless of case.
        DSConnectionUtils::LogConnectionSettings(custom, settings, &own);
        EXPECT_EQ((std::vector<std::string>{ prefix + "Host: server" }), custom.m_lines);
    }

    DSI::DSIConnSettingRequestMap settings;
    settings[L"Host"] = Support::Variant(std::string("server"));

    LineRecorder quiet(Support::LOG_INFO);
    DSConnectionUtils::LogConnectionSettings(quiet, settings, nullptr);
    EXPECT_TRUE(quiet.m_lines.empty());
}

TEST(DSStringUtilsTest, PrefixInEitherCase)
{
    EXPECT_TRUE(DSStringUtils::IsStringBeginsWith("SELECT", "select", "SeLeCt 1", 8));
    EXPECT_TRUE(DSStringUtils::IsStringBeginsWith("SELECT", "select", "select", 6));
    // The last argument is the number of characters available. Five cannot hold a prefix of six,
    // so the answer is false even though all five match.
    EXPECT_FALSE(DSStringUtils::IsStringBeginsWith("SELECT", "select", "SELEC", 5));
    EXPECT_FALSE(DSStringUtils::IsStringBeginsWith("SELECT", "select", "SELEKT", 6));
    EXPECT_TRUE(DSStringUtils::IsStringBeginsWith("", "", "", 0));
}

TEST(DSStringUtilsTest, TrimStopsAtTheFirstOtherCharacterOrOnePastTheEnd)
{
    const char text[] = " \t\r\nX";
    const char* cursor = text;
    // The end argument points at the last character, not one past it: text + 4 is the X itself.
    DSStringUtils::TrimLeadingWhiteSpace(cursor, text + 4);
    EXPECT_EQ(text + 4, cursor);

    const char blanks[] = "   ";
    cursor = blanks;
    DSStringUtils::TrimLeadingWhiteSpace(cursor, blanks + 2);
    // When all is blank the cursor ends one past the last character, so callers must compare it
    // with the end before reading.
    EXPECT_EQ(blanks + 3, cursor);
}

TEST(DSProductHelperTest, IniOverrideOnlyWhenUnsetAndPresent)
{
    const std::string directory = DSDirectoryUtils::GetDirectoryPath();
    // The directory already ends in a slash, so this path holds two in a row. The final check
    // compares the exact text, so the spelling matters.
    const std::string file = directory + "/" + "orvex.i15test.ini";
    ::unsetenv("ORVEXI15TEST");
    // Clears what an interrupted run may have left, since the first step needs the file to be
    // absent.
    std::remove(file.c_str());
    DSProductHelper::OverrideIniFileLocation(L"I15TEST", L".i15test.ini");
    EXPECT_EQ(nullptr, std::getenv("ORVEXI15TEST"));

    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before the next call looks for it.
    std::ofstream(file) << "[Driver]\n";
    ::setenv("ORVEXI15TEST", "/kept.ini", 1);
    // The file exists now, but a value that is already set wins over it.
    DSProductHelper::OverrideIniFileLocation(L"I15TEST", L".i15test.ini");
    EXPECT_STREQ("/kept.ini", std::getenv("ORVEXI15TEST"));

    ::setenv("ORVEXI15TEST", "", 1);
    // An empty value counts as unset, so this time the path of the file is stored.
    DSProductHelper::OverrideIniFileLocation(L"I15TEST", L".i15test.ini");
    EXPECT_EQ(file, std::getenv("ORVEXI15TEST"));
    std::remove(file.c_str());
    ::unsetenv("ORVEXI15TEST");
}

} // namespace
} // namespace Orvex::DriverSupport::Test
