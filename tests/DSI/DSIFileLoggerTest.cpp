/*
 * Checks the file loggers from the outside: each test logs through the public calls, then reads
 * the files or captured standard error and compares whole lines. DSIFileLogger is tested for its
 * line layout, filters, rotation, change of file and fallback to standard error. SharedFileLogger
 * is tested for several tagged loggers that append to one file, whose location depends on the
 * settings being initialised first.
 */
#include "DSI/DSIFileLogger.h"
#include "DSI/SharedFileLogger.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TestLines.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::Support;
using Orvex::Test::LinesOf;
using Orvex::Test::TestTempDirectory;

namespace
{
    // Three-letter month, two-digit day and a time in whole seconds, for example "Mar 07
    // 14:05:09". There is no year.
    const std::string TIME = "[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}";
    // A thread id must not start with 0, so a line with an id of 0 fails the match.
    const std::string THREAD = "[1-9][0-9]*";
}

TEST(DSIFileLoggerTest, StandardLineWithTheLineEndFromTheFile)
{
    TestTempDirectory dir;
    const std::string path = dir.File("rotating.log");
    {
        // With a size limit of 0 the log doesn't rotate, so both accepted lines are found in
        // rotating.log itself. LOG_INFO drops the debug call, and the namespace filter drops the
        // Orvex::DSI one.
        DSIFileLogger logger(orvex_wstring(path), LOG_INFO, "Orvex::ODBC", 0, 2);
        logger.LogInfo("Orvex::ODBC::Statement", "Statement", "Execute", "rows %d, %s", 3, "100% done");
        logger.LogDebug("Orvex::ODBC", "Statement", "Execute", "dropped by level");
        logger.LogInfo("Orvex::DSI", "Statement", "Execute", "dropped by namespace");
        // The exception text holds "%s" and a lone "%". Both must reach the file as they are, so
        // the text can't be used as a format string.
        logger.LogError("Orvex::ODBC", "Statement", "Execute",
            ErrorException(true, DIAG_HY000, 1, orvex_wstring("Loaded %s text 50%"), -1, -1));
    }
    const std::vector<std::string> lines = LinesOf(TestTempDirectory::ReadFile(path));
    ASSERT_EQ(2u, lines.size());
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(TIME + " INFO  " + THREAD + " Statement::Execute: rows 3, 100% done")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(TIME + " ERROR " + THREAD + " Statement::Execute: Loaded %s text 50%")))
        << lines[1];
}

TEST(DSIFileLoggerTest, RotatesAndSwitchesFiles)
{
    TestTempDirectory dir;
    DSIFileLogger logger(orvex_wstring(dir.File("rot.log")), LOG_TRACE, "", 10, 2);
    // The limit is 10 bytes. A timestamp alone takes 15, so even the line with "x" exceeds it.
    // Each write is followed by a rotation, which leaves rot.log empty and a single line in
    // rot.1.log.
    logger.LogTrace("n", "C", "F", "a line longer than ten bytes");
    logger.LogTrace("n", "C", "F", "x");
    EXPECT_EQ(1u, LinesOf(TestTempDirectory::ReadFile(dir.File("rot.1.log"))).size());
    EXPECT_EQ("", TestTempDirectory::ReadFile(dir.File("rot.log"))) << "the short line also reached the limit";

    // After the switch the rotated name follows the new file: the line ends up in other.1.log
    // because the limit of 10 still applies.
    logger.SetFilename(orvex_wstring(dir.File("other.log")));
    logger.LogFunctionEntrance("n", "C", "F");
    const std::vector<std::string> lines = LinesOf(TestTempDirectory::ReadFile(dir.File("other.1.log")));
    ASSERT_EQ(1u, lines.size());
    // This is a plain substring search, so the plus signs need no escaping as they would in a
    // regex.
    EXPECT_NE(std::string::npos, lines[0].find("C::F: +++++ enter +++++"));
}

TEST(DSIFileLoggerTest, UnwritableFileGoesToStandardError)
{
    TestTempDirectory dir;
    DSIFileLogger logger(orvex_wstring(dir.File("missing/x.log")), LOG_WARNING, "", 0, 2);
    // Capture starts after the logger is built and covers the one call. The regex has to match
    // everything captured, so any extra output would fail the test.
    testing::internal::CaptureStderr();
    logger.LogWarning("n", "Cls", "Fn", "to %s", "stderr");
    const std::string captured = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(captured, std::regex(TIME + " WARN  " + THREAD + " Cls::Fn: to stderr\n"))) << captured;
}

TEST(SharedFileLoggerTest, TaggedLinesOnOneFile)
{
    TestTempDirectory dir;
    const std::string path = dir.File("shared.log");
    // The shared loggers' files live in the log directory of the settings.
    OrvexSettingReader::Finalize();
    OrvexSettingReader::InitializeInstance(orvex_wstring("orvex_shared_logger_test_none.ini"),
        orvex_wstring("ORVEX_SHARED_LOGGER_TEST_NONE"), orvex_wstring("Driver"));
    // The path has to be set before the first shared logger is built, since that logger receives a
    // bare file name.
    OrvexSettingReader::SetLogPath(dir.Path());
    {
        // Held by pointer so that the test can destroy the first logger while another one is still
        // using the file.
        std::unique_ptr<SharedFileLogger> first(
            new SharedFileLogger(orvex_wstring("shared.log"), "first", LOG_INFO, "", " | "));
        {
            // Built from the first logger, this one joins its file and also its " | " separator,
            // which isn't passed again. The "%n" in the tag must be written literally.
            SharedFileLogger second(*first, "sec%nd", LOG_INFO, "");
            first->LogInfo("n", "A", "One", "from %s", "first");
            second.LogWarning("n", "B", "Two", "from second");
        }
        first->LogError("n", "A", "Three", "still writing");
        SharedFileLogger third(*first, "third", LOG_INFO, "");
        // The file must outlive the logger that opened it: third was built from first and still
        // has a line to write.
        first.reset();
        third.LogInfo("n", "C", "Four", "after the first is gone");
    }
    OrvexSettingReader::Finalize();
    const std::vector<std::string> lines = LinesOf(TestTempDirectory::ReadFile(path));
    ASSERT_EQ(4u, lines.size());
    // The bar is escaped because an unescaped one means alternation in a regex.
    const std::string sep = " \\| ";
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("first" + sep + TIME + sep + "INFO " + sep + THREAD + sep + "A::One" + sep + "from first")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("sec%nd" + sep + TIME + sep + "WARN " + sep + THREAD + sep + "B::Two" + sep + "from second")))
        << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("first" + sep + ".*" + sep + "still writing"))) << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("third" + sep + ".*" + sep + "after the first is gone"))) << lines[3];
}
