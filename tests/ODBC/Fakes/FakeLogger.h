/*
 * Collects formatted log lines in memory so that a test can inspect them. The logging calls all
 * end in Record, which drops lines above the current level and appends the rest under a mutex.
 * Lines hands out a copy taken under that same mutex, so a test can read while other threads log.
 */
#pragma once

#include "Support/ErrorException.h"
#include "Support/ILogger.h"

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex::ODBC::Test
{
// Keeps the lines written at or below its level, formatted.
class FakeLogger : public Support::ILogger
{
public:
    const std::string& GetLocale() override { return m_locale; }
    Support::LogLevel GetLogLevel() override { return m_level; }
    void SetLogLevel(Support::LogLevel level) override { m_level = level; }
    void SetLocale(const std::string&) override {}

    void LogFunctionEntrance(const char*, const char* className, const char* function) override
    {
        // Runs before the level check and without the mutex held, so the hook may call Lines
        // itself. An exception from it leaves the entrance unrecorded.
        if (onEntrance)
        {
            onEntrance(className, function);
        }
        Record(Support::LOG_TRACE, std::string("enter ") + className + "::" + function);
    }
    void LogError(const char*, const char*, const char* function, const Support::ErrorException& error) override
    {
        // Stores the message key or the text the exception carries, after the function name; no
        // message lookup happens here.
        Record(Support::LOG_ERROR, std::string(function) + ": " + error.GetMessageKeyOrText().GetAsUTF8());
    }

// Defines one printf-style override per level. Formatting happens before Record checks the level,
// so the arguments must match the format even when the line is dropped. The buffer holds 511
// characters and a terminator, and longer lines are cut there.
#define ORVEX_FAKE_LOG(name, level)                                                 \
    void name(const char*, const char*, const char*, const char* format, ...) override \
    {                                                                               \
        char line[512];                                                             \
        va_list args;                                                               \
        va_start(args, format);                                                     \
        std::vsnprintf(line, sizeof(line), format, args);                           \
        va_end(args);                                                               \
        Record(level, line);                                                        \
    }
    ORVEX_FAKE_LOG(LogDebug, Support::LOG_DEBUG)
    ORVEX_FAKE_LOG(LogError, Support::LOG_ERROR)
    ORVEX_FAKE_LOG(LogFatal, Support::LOG_FATAL)
    ORVEX_FAKE_LOG(LogInfo, Support::LOG_INFO)
    ORVEX_FAKE_LOG(LogTrace, Support::LOG_TRACE)
    ORVEX_FAKE_LOG(LogWarning, Support::LOG_WARNING)
#undef ORVEX_FAKE_LOG

    // Called at every entrance, whatever the level.
    std::function<void(const char* className, const char* function)> onEntrance;

    std::vector<std::string> Lines()
    {
        // Held until the returned copy is made; handing out a reference would let a concurrent
        // append move the strings under the reader.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    void Record(Support::LogLevel level, const std::string& line)
    {
        // A line is kept when its level value is not greater than the logger's, so raising the
        // level value lets more lines through.
        if (level <= m_level)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        }
    }

    std::string m_locale = "en-US";
    Support::LogLevel m_level = Support::LOG_OFF;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
}
