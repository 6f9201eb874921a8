/*
 * Exercises a settings reader that is reached through static calls, so its cache and its loaded
 * state are shared by the whole process. The fixture therefore drops and recreates the instance
 * around each test, and points HOME and the configuration variable at temporary directories. A
 * typical test writes a configuration file or sets a value, then calls a getter; the first name
 * not found in the cache loads the file. Later tests cover validation of single settings, use
 * without an instance, the Platform values and access from several threads.
 */
#include "Support/OrvexSettingReader.h"
#include "Support/INotifiable.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/ProductException.h"
#include "Support/ScopedEnvironment.h"
#include "Support/StartupInitException.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Orvex::Support;
using Orvex::Test::ScopedEnvironment;
using Orvex::Test::TestTempDirectory;

namespace
{
    // The variable and names the ODBC layer initializes the reader with.
    const char* const ENV_VARIABLE = "ORVEXINI";

    // A settings reader over a configuration file in a temporary home directory, named
    // through the environment variable unless the test says otherwise.
    class OrvexSettingReaderTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // An instance may be left from an earlier test, with its cache filled and its file
            // already read. Dropping it first makes the load start afresh here.
            OrvexSettingReader::Finalize();
            OrvexSettingReader::InitializeInstance(
                orvex_wstring("orvex.ini"), orvex_wstring(ENV_VARIABLE), orvex_wstring("Driver"));
        }

        void TearDown() override
        {
            OrvexSettingReader::Finalize();
        }

        void WriteConfiguration(const std::string& in_content)
        {
            TestTempDirectory::WriteFile(m_configDir.File("settings.ini"), in_content);
        }

        // The directories are declared before the variables because the initializers below use
        // their paths. Destruction runs the other way round, so the environment is restored before
        // the directory objects go away.
        TestTempDirectory m_home;
        TestTempDirectory m_configDir;
        ScopedEnvironment m_homeVariable{ "HOME", m_home.Path().c_str() };
        ScopedEnvironment m_iniVariable{ ENV_VARIABLE, (m_configDir.Path() + "/settings.ini").c_str() };
        // Unset for each test, since a value inherited from the shell would win over the
        // ANSIENCODING setting.
        ScopedEnvironment m_ansiVariable{ "ORVEX_APP_ANSI_ENCODING", nullptr };
    };

    class CountingListener : public INotifiable
    {
    public:
        void Notify() override { ++m_count; }
        int m_count = 0;
    };
}

TEST_F(OrvexSettingReaderTest, DefaultsOfTheGettersWithoutAFile)
{
    // An absent text setting reads as an empty string, while the locale, path and encoding getters
    // have defaults of their own. The path defaults differ from one another: "./" for the log, "/"
    // for the messages and "." for the swap files.
    EXPECT_EQ("", OrvexSettingReader::GetLogLevel());
    EXPECT_EQ("./", OrvexSettingReader::GetLogPath());
    EXPECT_EQ("", OrvexSettingReader::GetLogNamespace());
    EXPECT_EQ("", OrvexSettingReader::GetLogFileSize());
    EXPECT_EQ("", OrvexSettingReader::GetLogFileCount());
    EXPECT_EQ("en-US", OrvexSettingReader::GetDriverLocale());
    EXPECT_EQ("/", OrvexSettingReader::GetErrorMessagesPath());
    EXPECT_EQ("/", OrvexSettingReader::GetConfigErrorMessagesPath());
    EXPECT_EQ(".", OrvexSettingReader::GetSwapFilePath());
    EXPECT_EQ("", OrvexSettingReader::GetODBCInstLib());
    EXPECT_FALSE(OrvexSettingReader::GetTraceToStdErr());
    EXPECT_EQ("", OrvexSettingReader::GetMemoryStrategy());
    EXPECT_EQ("", OrvexSettingReader::GetMemoryLimit());
    EXPECT_EQ("", OrvexSettingReader::GetMemoryThresholdPercent());
    // -1 means that no application encoding is configured. The driver manager encoding instead
    // falls back to 3, the same code that the name "UTF-32" gives.
    EXPECT_EQ(-1, OrvexSettingReader::GetAppCharEncoding());
    EXPECT_EQ(3, OrvexSettingReader::GetDriverManagerEncoding());
}

TEST_F(OrvexSettingReaderTest, ValuesFromTheFileNamedByTheEnvironment)
{
    // The entry under [Other] must not leak into the result: only the section given at
    // initialization counts, so the log level is "Trace" and not "1". The keys are written in
    // mixed case on purpose, because names are matched without regard to case.
    WriteConfiguration(
        "[Other]\nloglevel=1\n"
        "[Driver]\n"
        "loglevel=Trace\n"
        "LogPath=/var/log/orvex\n"
        "DriverLocale=de-DE\n"
        "ERRORMESSAGESPATH=/opt/orvex/Messages\n"
        "SWAPFILEPATH=/tmp/swap\n"
        "MemoryManagerMemoryLimit=\"1000\"\n");
    EXPECT_EQ("Trace", OrvexSettingReader::GetLogLevel());
    EXPECT_EQ("Trace", OrvexSettingReader::ReadSetting("LOGLEVEL"));
    // The path getters add the closing '/': "/var/log/orvex" in the file comes back as
    // "/var/log/orvex/".
    EXPECT_EQ("/var/log/orvex/", OrvexSettingReader::GetLogPath());
    EXPECT_EQ("de-DE", OrvexSettingReader::GetDriverLocale());
    EXPECT_EQ("/opt/orvex/Messages/", OrvexSettingReader::GetErrorMessagesPath());
    EXPECT_EQ("/tmp/swap/", OrvexSettingReader::GetSwapFilePath());
    // The quotes around the value in the file are not part of the setting.
    EXPECT_EQ("1000", OrvexSettingReader::GetMemoryLimit());
}

TEST_F(OrvexSettingReaderTest, EnvironmentPathSelectsDirectoryAndName)
{
    // The name after the last '/' is also the name of the home step.
    TestTempDirectory::WriteFile(m_home.File(".settings.ini"), "[Driver]\nLogNamespace=from home\n");
    // The variable names settings.ini in the configuration directory, where nothing was written.
    // The search then takes the last part of that path, puts a dot before it and finds
    // .settings.ini in the home directory.
    EXPECT_EQ("from home", OrvexSettingReader::GetLogNamespace());
}

// "/orvex.ini" names a file at the root: the working directory is never
// searched for it. Nothing is written at the root: it holds no such file, so
// the search goes on to the home directory.
TEST_F(OrvexSettingReaderTest, AbsolutePathAtTheRootIsReadAsGiven)
{
    // Guards the premise of the test: a real file of this name at the root would be found first
    // and the home directory would never be reached.
    ASSERT_FALSE(TestTempDirectory::Exists("/orvex_settings_test.ini"));
    ScopedEnvironment atRoot(ENV_VARIABLE, "/orvex_settings_test.ini");
    TestTempDirectory workingDirectory;
    // This file is the decoy. If the leading '/' were lost, the bare name would match it and the
    // value would be "working directory".
    TestTempDirectory::WriteFile(workingDirectory.File("orvex_settings_test.ini"), "[Driver]\nLogNamespace=working directory\n");
    TestTempDirectory::WriteFile(m_home.File(".orvex_settings_test.ini"), "[Driver]\nLogNamespace=from home\n");
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
    ASSERT_EQ(0, chdir(workingDirectory.Path().c_str()));
    // The value is kept and compared only after the old working directory is back, so a failed
    // comparison cannot leave later tests in a directory that is about to be destroyed.
    const std::string value = OrvexSettingReader::GetLogNamespace();
    ASSERT_EQ(0, chdir(previous));
    EXPECT_EQ("from home", value);
}

TEST_F(OrvexSettingReaderTest, BareEnvironmentValueIsTheFileName)
{
    // Without a '/' there is no directory part, so the whole value serves as the file name and the
    // home step looks for .bare_settings.ini.
    ScopedEnvironment bare(ENV_VARIABLE, "bare_settings.ini");
    TestTempDirectory::WriteFile(m_home.File(".bare_settings.ini"), "[Driver]\nLogNamespace=bare\n");
    EXPECT_EQ("bare", OrvexSettingReader::GetLogNamespace());
}

TEST_F(OrvexSettingReaderTest, BrandingRenamesTheFileAndNotifies)
{
    // With the variable set, the file name would come from it; unsetting it lets the branding
    // decide the name.
    ScopedEnvironment unset(ENV_VARIABLE, nullptr);
    CountingListener listener;
    OrvexSettingReader::SetConfigurationListener(&listener);
    OrvexSettingReader::SetConfigurationBranding(orvex_wstring("orvex.impalaodbc.ini"));
    // The listener is called during the branding call itself, before any setting has been read.
    EXPECT_EQ(1, listener.m_count);
    // The file can still be written at this point because no getter has run yet, so nothing has
    // been loaded.
    TestTempDirectory::WriteFile(m_home.File(".orvex.impalaodbc.ini"), "[Driver]\nLogFileCount=7\n");
    EXPECT_EQ("7", OrvexSettingReader::GetLogFileCount());
}

TEST_F(OrvexSettingReaderTest, FileIsReadOnceAndReplacesEarlierSetters)
{
    WriteConfiguration("[Driver]\nLogLevel=4\n");
    OrvexSettingReader::SetLogLevel("1");
    OrvexSettingReader::SetLogNamespace("set before load");
    // The set value is a cache hit; the first miss loads the file over it.
    EXPECT_EQ("1", OrvexSettingReader::GetLogLevel());
    // LogFileSize is not in the cache, so this call reads the file, although the file has no such
    // entry. That load replaces the level "1" with "4" but leaves the namespace alone, since the
    // file does not mention it.
    EXPECT_EQ("", OrvexSettingReader::GetLogFileSize());
    EXPECT_EQ("4", OrvexSettingReader::GetLogLevel());
    EXPECT_EQ("set before load", OrvexSettingReader::GetLogNamespace());

    WriteConfiguration("[Driver]\nLogFileSize=10M\n");
    EXPECT_EQ("", OrvexSettingReader::GetLogFileSize()) << "the file is never read again";
    // Setters keep working after the load; only the reading of the file is over.
    OrvexSettingReader::SetLogFileSize("5M");
    EXPECT_EQ("5M", OrvexSettingReader::GetLogFileSize());
}

TEST_F(OrvexSettingReaderTest, ParseErrorThrowsOnceThenEverythingIsEmpty)
{
    WriteConfiguration("[Driver]\nDriverLocale=de-DE\nnot an entry\n");
    // The first getter triggers the load and passes the parse error on. The load counts as done
    // from then on, so the next call returns an empty value instead of throwing again.
    EXPECT_THROW(OrvexSettingReader::GetLogLevel(), ProductException);
    EXPECT_EQ("", OrvexSettingReader::GetLogLevel());
    // The de-DE line stands before the bad line, yet it is not kept: a file that fails to parse
    // contributes nothing, and the default locale is returned.
    EXPECT_EQ("en-US", OrvexSettingReader::GetDriverLocale());
}

TEST_F(OrvexSettingReaderTest, DriverLocaleSurvivesAFailedFirstLoad)
{
    WriteConfiguration("broken\n");
    // Here the locale getter itself causes the failing load. Unlike GetLogLevel it does not let
    // the exception out but answers with its default.
    EXPECT_EQ("en-US", OrvexSettingReader::GetDriverLocale());
}

TEST_F(OrvexSettingReaderTest, TraceToStdErrOnlyForOne)
{
    // The two arrays run in parallel. The text must be exactly "1": "01" has the same numeric
    // value but does not switch tracing on.
    const char* const texts[] = { "1", "true", "01", "yes", "" };
    const bool expected[] = { true, false, false, false, false };
    for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i)
    {
        OrvexSettingReader::SetSetting("TRACETOSTDERR", texts[i]);
        EXPECT_EQ(expected[i], OrvexSettingReader::GetTraceToStdErr()) << "'" << texts[i] << "'";
    }
}

TEST_F(OrvexSettingReaderTest, ODBCInstLibMustBeAbsoluteOrABareName)
{
    struct Case
    {
        const char* value;
        const char* returned;
    };
    // A value containing a '/' must begin with one; otherwise the getter returns an empty string.
    // So "lib/libodbcinst.so" is refused although it does not start with a dot, while a bare name
    // passes unchanged.
    const Case cases[] = {
        { "/usr/lib/x86_64-linux-gnu/libodbcinst.so.2", "/usr/lib/x86_64-linux-gnu/libodbcinst.so.2" },
        { "libodbcinst.so.2", "libodbcinst.so.2" },
        { "./libodbcinst.so", "" },
        { "lib/libodbcinst.so", "" },
        { "../evil.so", "" },
    };
    for (const Case& c : cases)
    {
        OrvexSettingReader::SetODBCInstLib(c.value);
        EXPECT_EQ(c.returned, OrvexSettingReader::GetODBCInstLib()) << c.value;
    }
}

TEST_F(OrvexSettingReaderTest, DriverManagerEncodings)
{
    struct Case
    {
        const char* name;
        int encoding;
    };
    const Case cases[] = { { "UTF-8", 0 }, { "UTF-16", 1 }, { "UTF-32", 3 } };
    for (const Case& c : cases)
    {
        OrvexSettingReader::SetSetting("DRIVERMANAGERENCODING", c.name);
        EXPECT_EQ(c.encoding, OrvexSettingReader::GetDriverManagerEncoding()) << c.name;
    }
    // The names are matched exactly, so lower case and a byte order suffix are both refused.
    for (const char* illegal : { "utf-8", "UTF-16LE", "latin1" })
    {
        OrvexSettingReader::SetSetting("DRIVERMANAGERENCODING", illegal);
        try
        {
            OrvexSettingReader::GetDriverManagerEncoding();
            // Reached only when the getter returns normally, which would otherwise let the test
            // pass without checking the exception.
            ADD_FAILURE() << illegal << " was accepted";
        }
        catch (const StartupInitException& e)
        {
            EXPECT_EQ("DriverManagerEncoding setting is not a legal encoding.", e.GetMessageKeyOrText().GetAsUTF8());
        }
    }
}

TEST_F(OrvexSettingReaderTest, AppCharEncodings)
{
    OrvexSettingReader::SetSetting("ANSIENCODING", "UTF-16");
    EXPECT_EQ(1, OrvexSettingReader::GetAppCharEncoding());
    OrvexSettingReader::SetSetting("ANSIENCODING", "UTF-32");
    EXPECT_EQ(3, OrvexSettingReader::GetAppCharEncoding());
    // Lower case is accepted here, unlike in the driver manager setting, because other names are
    // looked up in the encoding table.
    OrvexSettingReader::SetSetting("ANSIENCODING", "utf-8");
    EXPECT_EQ(0, OrvexSettingReader::GetAppCharEncoding()) << "names the encoding table knows";
    OrvexSettingReader::SetSetting("ANSIENCODING", "no-such-encoding");
    try
    {
        OrvexSettingReader::GetAppCharEncoding();
        ADD_FAILURE() << "an unknown encoding was accepted";
    }
    catch (const StartupInitException& e)
    {
        EXPECT_EQ("ANSIEncoding setting is not a legal encoding.", e.GetMessageKeyOrText().GetAsUTF8());
    }
    {
        // The environment wins, even when it is empty.
        ScopedEnvironment empty("ORVEX_APP_ANSI_ENCODING", "");
        // The setting still holds "no-such-encoding", which would throw if it were consulted. The
        // empty variable hides it and reads as not configured.
        EXPECT_EQ(-1, OrvexSettingReader::GetAppCharEncoding());
    }
    ScopedEnvironment fromEnvironment("ORVEX_APP_ANSI_ENCODING", "UTF-8");
    // The bad setting is still in place, so 0 can only have come from the environment.
    EXPECT_EQ(0, OrvexSettingReader::GetAppCharEncoding());
}

TEST_F(OrvexSettingReaderTest, StartupLinesGoToStandardErrorWhenTracing)
{
    Platform::SetLogToStdErr(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(3, OrvexSettingReader::GetDriverManagerEncoding());
    const std::string captured = testing::internal::GetCapturedStderr();
    // The switch is static and would affect later tests, so it is turned off before the comparison
    // that may fail.
    Platform::SetLogToStdErr(false);
    EXPECT_EQ("OrvexSettingReader::GetDriverManagerEncoding()\n"
              "DriverManagerEncoding setting not loaded, using default: UTF-32_LE.\n",
        captured);
}

TEST(OrvexSettingReaderWithoutInstanceTest, ReadsEmptyAndIgnoresSetters)
{
    // This test does not use the fixture, so no instance is created; the call removes one that
    // might remain. Setters then have no effect, and getters return empty text or their built-in
    // default.
    OrvexSettingReader::Finalize();
    OrvexSettingReader::SetLogLevel("6");
    EXPECT_EQ("", OrvexSettingReader::GetLogLevel());
    EXPECT_EQ("en-US", OrvexSettingReader::GetDriverLocale());
}

TEST(PlatformTest, LocaleEncodingAndStaticValues)
{
    {
        // The string converter exists only as long as this object: it is available inside the
        // block and null again after it.
        Platform platform(false);
        EXPECT_FALSE(platform.GetLocaleName().IsEmpty());
        EXPECT_EQ(ENC_UTF_16LE, platform.GetWStringEncoding());
        EXPECT_NE(nullptr, orvex_wstring::GetStringConverter());
        EXPECT_EQ("text", orvex_wstring("text").GetAsUTF8());
        EXPECT_NE(nullptr, platform.GetWStreamConverterFactory());
        IODBCStringConverter* converter = platform.GetODBCStringConverter();
        ASSERT_NE(nullptr, converter);
        EXPECT_EQ(converter, platform.GetODBCStringConverter()) << "created once";
    }
    EXPECT_EQ(nullptr, orvex_wstring::GetStringConverter());
    EXPECT_EQ("Unknown", Platform::GetApplicationName().GetAsUTF8());

    ScopedEnvironment home("HOME", "/home/someone");
    EXPECT_EQ("/home/someone", Platform::GetInitialValue().GetAsUTF8());
    // Destroyed before the object above it, so HOME first returns to "/home/someone" and then to
    // its real value. An unset HOME gives a null string, not an empty one.
    ScopedEnvironment noHome("HOME", nullptr);
    EXPECT_TRUE(Platform::GetInitialValue().IsNull());

    testing::internal::CaptureStderr();
    Platform::LogToStdErr("not shown");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(OrvexSettingReaderTest, ConcurrentReadsAndSetters)
{
    WriteConfiguration("[Driver]\nLogLevel=3\n");
    std::vector<std::thread> threads;
    // Each thread writes only to its own element, so the counters need no lock; they are read
    // after the joins. Gtest checks are left to the main thread.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&wrong, t]() {
            for (int i = 0; i < 200; ++i)
            {
                // Reads of absent names insert into the cache while setters replace entries.
                wrong[t] += ("3" != OrvexSettingReader::GetLogLevel()) ? 1 : 0;
                // The numbers do not overlap between threads: thread 2 asks for Absent2000 to
                // Absent2199, for example. Each read is therefore a miss.
                OrvexSettingReader::ReadSetting("Absent" + std::to_string(t * 1000 + i));
                OrvexSettingReader::SetSetting("Thread" + std::to_string(t), std::to_string(i));
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(std::vector<int>(8, 0), wrong);
    // The last round of each thread stores 199. The lower-case name also shows that lookups ignore
    // case for values put in by SetSetting.
    EXPECT_EQ("199", OrvexSettingReader::ReadSetting("thread5"));
}
