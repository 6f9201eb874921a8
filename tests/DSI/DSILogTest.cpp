/*
 * Tests DSILog, which writes filtered lines to a file, and the DSILogger helpers that convert
 * between levels and text. Most log tests write inside an inner block, so the log is destroyed
 * before its file is read back and compared by regex or line count. The concurrency test shares
 * one log between threads and checks that lines stay whole. The conversion tests at the end run
 * tables of inputs and touch no files.
 */
#include "DSI/DSILog.h"
#include "DSI/DSILogger.h"
#include "Support/ErrorException.h"
#include "Support/TestLines.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::Support;
using Orvex::Test::LinesOf;
using Orvex::Test::TestTempDirectory;

namespace
{
    // Month, day, time, a blank, the five-character level word, thread id, class::function.
    std::regex LineRegex(const std::string& in_levelWord, const std::string& in_rest)
    {
        // Both arguments are pasted in as regex source, so callers must escape special characters
        // themselves. The level word must include its padding, as in "WARN " with a trailing
        // blank, because another blank follows it here.
        return std::regex("[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} " + in_levelWord +
            " [1-9][0-9]* " + in_rest);
    }

    // Makes one call per severity plus a function entrance, seven in all, with the same namespace,
    // so that the number of lines in the file shows which calls passed the filter.
    void LogAtEveryLevel(ILogger& io_logger, const char* in_namespace)
    {
        io_logger.LogFatal(in_namespace, "C", "F", "fatal");
        io_logger.LogError(in_namespace, "C", "F", "error");
        io_logger.LogWarning(in_namespace, "C", "F", "warning");
        io_logger.LogInfo(in_namespace, "C", "F", "info");
        io_logger.LogDebug(in_namespace, "C", "F", "debug");
        io_logger.LogTrace(in_namespace, "C", "F", "trace");
        io_logger.LogFunctionEntrance(in_namespace, "C", "F");
    }
}

TEST(DSILogTest, LineLayout)
{
    TestTempDirectory dir;
    const std::string path = dir.File("driver.log");
    {
        DSILog log(path, LOG_TRACE, "");
        log.LogWarning("Orvex::ODBC", "Connection", "Connect", "value %d of %s", 42, "text");
        log.LogFunctionEntrance("Orvex::ODBC", "Statement", "Execute");
    }
    const std::string content = TestTempDirectory::ReadFile(path);
    const std::vector<std::string> lines = LinesOf(content);
    ASSERT_EQ(2u, lines.size()) << content;
    EXPECT_TRUE(std::regex_match(lines[0], LineRegex("WARN ", "Connection::Connect: value 42 of text"))) << lines[0];
    // The plus signs are escaped because this text becomes part of a regex; the file holds plain
    // "+++++ enter +++++".
    EXPECT_TRUE(std::regex_match(lines[1], LineRegex("TRACE", "Statement::Execute: \\+\\+\\+\\+\\+ enter \\+\\+\\+\\+\\+")))
        << lines[1];
    EXPECT_EQ('\n', content.back());
    // 077 masks the group and other permission bits, so the log must be accessible to its owner
    // alone.
    EXPECT_EQ(0u, TestTempDirectory::PermissionBits(path) & 077u);
}

TEST(DSILogTest, LevelFilter)
{
    // Lines written for a logger of each level out of the seven calls.
    const int expected[] = { 0, 1, 2, 3, 4, 5, 7 };
    // The level doubles as the index into expected, so the enum values must run from 0 without
    // gaps. The table jumps from 5 to 7 at LOG_TRACE because that level admits both the trace call
    // and the function entrance.
    for (int level = LOG_OFF; level <= LOG_TRACE; ++level)
    {
        // A new directory for each level keeps lines of an earlier round out of the count.
        TestTempDirectory dir;
        const std::string path = dir.File("level.log");
        {
            DSILog log(path, static_cast<LogLevel>(level), "");
            LogAtEveryLevel(log, "Orvex::ODBC");
        }
        EXPECT_EQ(static_cast<size_t>(expected[level]), LinesOf(TestTempDirectory::ReadFile(path)).size())
            << "level " << level;
        if (LOG_OFF == level)
        {
            EXPECT_FALSE(TestTempDirectory::Exists(path)) << "level 0 opens no file";
        }
    }
}

TEST(DSILogTest, NamespaceFilter)
{
    struct Case
    {
        const char* filter;
        const char* callNamespace;
        bool isWritten;
    };
    // The filter is a case-sensitive prefix of the call's namespace. "Orvex::ODBC" accepts
    // "Orvex::ODBC::Statement", but not "Orvex::", which is shorter than the filter, nor the
    // lower-case spelling. An empty filter accepts the namespace it is tried with.
    const Case cases[] = {
        { "", "Orvex::DSI", true },
        { "Orvex::ODBC", "Orvex::ODBC", true },
        { "Orvex::ODBC", "Orvex::ODBC::Statement", true },
        { "Orvex::ODBC", "Orvex::DSI", false },
        { "Orvex::ODBC", "Orvex::", false },
        { "Orvex::ODBC", "orvex::odbc", false },
    };
    for (const Case& c : cases)
    {
        TestTempDirectory dir;
        const std::string path = dir.File("ns.log");
        {
            // LOG_TRACE lets the info call through, which leaves the namespace as the only reason
            // for a missing line.
            DSILog log(path, LOG_TRACE, c.filter);
            log.LogInfo(c.callNamespace, "C", "F", "x");
        }
        EXPECT_EQ(c.isWritten ? 1u : 0u, LinesOf(TestTempDirectory::ReadFile(path)).size())
            << "filter '" << c.filter << "', namespace '" << c.callNamespace << "'";
    }
}

TEST(DSILogTest, OnlyTheCallersFormatIsAFormat)
{
    TestTempDirectory dir;
    const std::string path = dir.File("format.log");
    {
        DSILog log(path, LOG_TRACE, "");
        // Of the five texts only "%s" is a format. The class name, function name and argument also
        // contain percent signs, and interpreting those would read arguments that were not passed,
        // or write through one in the case of "%n".
        log.LogInfo("Orvex::ODBC", "Class%s%n", "Func%d", "%s", "100% literal %n");
        // A preformatted exception text takes another route into the line, so it gets its own
        // check for literal percent signs.
        log.LogError("Orvex::ODBC", "C", "F",
            ErrorException(true, DIAG_HY000, 7, orvex_wstring("Disk 100% full %s %n"), -1, -1));
    }
    const std::vector<std::string> lines = LinesOf(TestTempDirectory::ReadFile(path));
    ASSERT_EQ(2u, lines.size());
    EXPECT_TRUE(std::regex_match(lines[0], LineRegex("INFO ", "Class%s%n::Func%d: 100% literal %n"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], LineRegex("ERROR", "C::F: Disk 100% full %s %n"))) << lines[1];
}

TEST(DSILogTest, LevelAndFileChanges)
{
    TestTempDirectory dir;
    const std::string first = dir.File("first.log");
    const std::string second = dir.File("second.log");
    DSILog log(first, LOG_OFF, "");
    log.SetFilename(orvex_wstring(second));
    EXPECT_FALSE(TestTempDirectory::Exists(second)) << "a name set at level 0 is only stored";
    // Raising the level from off makes the stored name count: the next line goes to second.log,
    // not to the name given at construction.
    log.SetLogLevel(LOG_INFO);
    EXPECT_EQ(LOG_INFO, log.GetLogLevel());
    log.LogInfo("n", "C", "F", "to second");
    // At an active level a new name takes effect for the next line, and what was already written
    // to second.log stays there.
    log.SetFilename(orvex_wstring(first));
    log.LogInfo("n", "C", "F", "to first");
    // Switching off again must silence even fatal calls. That is why both files are expected to
    // hold exactly one line.
    log.SetLogLevel(LOG_OFF);
    log.LogFatal("n", "C", "F", "dropped");
    EXPECT_EQ(1u, LinesOf(TestTempDirectory::ReadFile(second)).size());
    EXPECT_EQ(1u, LinesOf(TestTempDirectory::ReadFile(first)).size());

    log.SetLocale("de-DE");
    EXPECT_EQ("de-DE", log.GetLocale());
}

TEST(DSILogTest, UnopenableFileFallsBackToStandardError)
{
    TestTempDirectory dir;
    testing::internal::CaptureStderr();
    {
        // The parent directories don't exist and the log doesn't create them, so opening the file
        // fails and the line goes to standard error in the same layout.
        DSILog log(dir.File("missing/dir/driver.log"), LOG_ERROR, "");
        log.LogError("n", "Cls", "Fn", "sent to %s", "stderr");
    }
    const std::string captured = testing::internal::GetCapturedStderr();
    const std::vector<std::string> lines = LinesOf(captured);
    ASSERT_EQ(1u, lines.size()) << captured;
    EXPECT_TRUE(std::regex_match(lines[0], LineRegex("ERROR", "Cls::Fn: sent to stderr"))) << lines[0];
}

TEST(DSILogTest, SixteenThreadsNeverInterleaveLines)
{
    TestTempDirectory dir;
    const std::string path = dir.File("threads.log");
    const int THREADS = 16;
    const int LINES_PER_THREAD = 200;
    {
        DSILog log(path, LOG_INFO, "");
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t)
        {
            // The log is captured by reference because all threads must share it. The counter is
            // captured by value, since the loop changes it while threads are running.
            // LINES_PER_THREAD needs no capture, being a constant known at compile time.
            threads.emplace_back([&log, t]() {
                for (int i = 0; i < LINES_PER_THREAD; ++i)
                {
                    // The long padding makes each line bigger, which gives unsynchronised writes
                    // more room to mix. It is the word "padding" eight times, matched below as
                    // seven with a hyphen and one without.
                    log.LogInfo("Orvex::ODBC", "Worker", "Run", "thread %d line %d %s", t, i,
                        "padding-padding-padding-padding-padding-padding-padding-padding");
                }
            });
        }
        for (std::thread& thread : threads)
        {
            // Every thread must be joined before the block ends, because they hold a reference to
            // the log, and destroying a joinable std::thread terminates the program.
            thread.join();
        }
    }
    const std::vector<std::string> lines = LinesOf(TestTempDirectory::ReadFile(path));
    // 16 threads with 200 lines each must give 3200 lines. The count reveals lost or split lines,
    // and the regex below reveals mixed ones.
    ASSERT_EQ(static_cast<size_t>(THREADS * LINES_PER_THREAD), lines.size());
    const std::regex line = LineRegex("INFO ", "Worker::Run: thread [0-9]+ line [0-9]+ (padding-){7}padding");
    for (const std::string& text : lines)
    {
        // ASSERT stops at the first damaged line rather than reporting possibly thousands.
        ASSERT_TRUE(std::regex_match(text, line)) << text;
    }
}

TEST(DSILoggerTest, SettingTextsToLevels)
{
    struct Case
    {
        const char* text;
        LogLevel level;
    };
    // Case is ignored and the prefix "LOG_" is optional, before a word or a number: "log_3" gives
    // LOG_WARNING. A bare number above the range is capped, so "99" gives LOG_TRACE, but "LOG_99"
    // gives LOG_OFF. Negative, unknown and empty texts also give LOG_OFF.
    const Case cases[] = {
        { "trace", LOG_TRACE }, { "TRACE", LOG_TRACE }, { "6", LOG_TRACE }, { "LOG_Trace", LOG_TRACE },
        { "99", LOG_TRACE }, { "LOG_99", LOG_OFF }, { "loudest", LOG_OFF }, { "", LOG_OFF },
        { "-1", LOG_OFF }, { "log_3", LOG_WARNING }, { "Warning", LOG_WARNING }, { "off", LOG_OFF },
        { "Fatal", LOG_FATAL }, { "error", LOG_ERROR }, { "INFO", LOG_INFO }, { "Debug", LOG_DEBUG },
        { "LOG_", LOG_OFF }, { "4", LOG_INFO },
    };
    for (const Case& c : cases)
    {
        // The narrow and wide overloads run over the same table, so they can't drift apart
        // unnoticed.
        EXPECT_EQ(c.level, DSILogger::ConvertStringToLogLevel(std::string(c.text))) << "'" << c.text << "'";
        EXPECT_EQ(c.level, DSILog::ConvertStringToLogLevel(orvex_wstring(c.text))) << "'" << c.text << "'";
    }
}

TEST(DSILoggerTest, LevelWords)
{
    // Indexed by level. Each word is padded to five characters, which keeps the columns of a log
    // line aligned.
    const char* const words[] = { "OFF  ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE" };
    for (int level = LOG_OFF; level <= LOG_TRACE; ++level)
    {
        EXPECT_STREQ(words[level], DSILogger::ConvertLogLevelToCString(static_cast<LogLevel>(level)));
        EXPECT_EQ(words[level], DSILog::ConvertLogLevelToString(static_cast<LogLevel>(level)));
    }
    // Values just outside the enum, 7 above and -1 below, must give a placeholder of the same
    // width instead of reading past a table.
    EXPECT_STREQ("UNKWN", DSILogger::ConvertLogLevelToCString(static_cast<LogLevel>(7)));
    EXPECT_STREQ("UNKWN", DSILog::ConvertLogLevelToCString(static_cast<LogLevel>(-1)));
}
