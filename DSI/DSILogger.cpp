/*
 * Supplies what the log classes share: the level and namespace tests, conversion between levels
 * and text, and the standard line layout. A line is built as a printf format: time, level, thread
 * id, class and function go in as literal text, and the caller's format follows unescaped, to be
 * expanded with its arguments later. DSILog and DSIFileLogger both build lines through
 * AppendLogLine, so their layouts agree. LogLineVarArgs goes straight to LogLine without running
 * either test.
 */
#include "DSI/DSILogger.h"

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Thread.h"

#include <cstring>
#include <ctime>
#include <strings.h>

using namespace Orvex::DSI;
using namespace Orvex::Support;

namespace
{
    // Indexed by level, so the order must follow LogLevel. Each word is padded to five characters
    // to keep the columns aligned.
    const char* const LEVEL_WORDS[] = { "OFF  ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE" };

    // The row number is the level that a match returns, so rows must stay in level order; either
    // the name or the digit matches.
    const char* const LEVEL_SETTING_TEXTS[][2] = {
        { "Off", "0" },
        { "Fatal", "1" },
        { "Error", "2" },
        { "Warning", "3" },
        { "Info", "4" },
        { "Debug", "5" },
        { "Trace", "6" }
    };

    const size_t LINE_RESERVE = 256;
}

std::string Orvex::DSI::LoadLogExceptionText(const ErrorException& in_exception, const std::string& in_locale)
{
    IDriver* driver = DSIDriverSingleton::GetDSIDriver();
    // Until a driver is set, a null message source is passed on to the text lookup.
    IMessageSource* messageSource = (nullptr == driver) ? nullptr : driver->GetMessageSource();
    // Working on a copy keeps the text lookup from touching the caller's exception.
    ErrorException exception(in_exception);
    return exception.GetMessageText(messageSource, in_locale).GetAsAnsiString(ENC_UTF_8);
}

DSILogger::DSILogger() :
    m_level(ConvertStringToLogLevel(OrvexSettingReader::GetLogLevel())),
    m_namespace(OrvexSettingReader::GetLogNamespace()),
    m_locale(OrvexSettingReader::GetDriverLocale())
{
}

DSILogger::DSILogger(LogLevel in_level, const std::string& in_namespace) :
    m_level(in_level),
    m_namespace(in_namespace),
    m_locale(OrvexSettingReader::GetDriverLocale())
{
}

DSILogger::DSILogger(LogLevel in_level, const std::string& in_namespace, const std::string& in_locale) :
    m_level(in_level),
    m_namespace(in_namespace),
    m_locale(in_locale)
{
}

const std::string& DSILogger::GetLocale()
{
    return m_locale;
}

LogLevel DSILogger::GetLogLevel()
{
    return m_level;
}

void DSILogger::SetLocale(const std::string& in_locale)
{
    m_locale = in_locale;
}

void DSILogger::SetLogLevel(LogLevel in_level)
{
    m_level = in_level;
}

void DSILogger::LogLineVarArgs(
    LogLevel in_level,
    const char* in_namespace,
    const char* in_className,
    const char* in_functionName,
    const char* in_format,
    ...)
{
    va_list args;
    va_start(args, in_format);
    LogLine(in_level, in_namespace, in_className, in_functionName, in_format, args);
    va_end(args);
}

bool DSILogger::IsInLevel(LogLevel in_level) const
{
    // Severer levels have lower numbers: with level 3 set, 2 passes and 4 does not. The LOG_OFF
    // test matters for an in_level of 0, which would otherwise pass as 0 >= 0.
    return (LOG_OFF != m_level) && (m_level >= in_level);
}

bool DSILogger::IsInNamespace(const char* in_namespace) const
{
    return NamespaceMatches(m_namespace, in_namespace);
}

bool DSILogger::NamespaceMatches(const std::string& in_filter, const char* in_namespace)
{
    // Only the filter's length is compared, so it acts as a prefix: "Orvex::DSI" accepts
    // "Orvex::DSI::Core". An empty filter compares nothing and accepts every namespace, a null one
    // included.
    return 0 == strncmp(in_filter.c_str(), (nullptr == in_namespace) ? "" : in_namespace, in_filter.size());
}

const char* DSILogger::ConvertLogLevelToCString(LogLevel in_level)
{
    if ((in_level < LOG_OFF) || (in_level > LOG_TRACE))
    {
        return "UNKWN";
    }
    return LEVEL_WORDS[in_level];
}

std::string DSILogger::ConvertLogLevelToString(LogLevel in_level)
{
    return ConvertLogLevelToCString(in_level);
}

LogLevel DSILogger::ConvertStringToLogLevel(const std::string& in_text)
{
    const char* text = in_text.c_str();
    // Drops the prefix in either case, so "log_debug" is matched as "debug" and gives 5. The size
    // test keeps a bare "LOG_" from being cut to an empty string.
    if ((in_text.size() > 4) && (0 == strncasecmp(text, "LOG_", 4)))
    {
        text += 4;
    }
    for (int level = LOG_OFF; level <= LOG_TRACE; ++level)
    {
        if ((0 == strcasecmp(text, LEVEL_SETTING_TEXTS[level][0])) ||
            (0 == strcasecmp(text, LEVEL_SETTING_TEXTS[level][1])))
        {
            return static_cast<LogLevel>(level);
        }
    }
    if (in_text.empty())
    {
        return LOG_OFF;
    }
    try
    {
        // Reached by text that matched no row. Numbers outside 0 to 6 are clamped: 9 gives 6 and
        // -2 gives 0. Text whose conversion throws an ErrorException ends as off, so such a
        // setting silences the log instead of failing the logger's constructor.
        const std::int32_t number = NumberConverter::ConvertStringToInt32(in_text, true);
        if (number > LOG_TRACE)
        {
            return LOG_TRACE;
        }
        return (number < LOG_OFF) ? LOG_OFF : static_cast<LogLevel>(number);
    }
    catch (ErrorException&)
    {
        return LOG_OFF;
    }
}

LogLevel DSILogger::ConvertStringToLogLevel(const orvex_wstring& in_text)
{
    return ConvertStringToLogLevel(in_text.GetAsAnsiString(ENC_UTF_8));
}

void DSILogger::AppendLogLine(
    LogLevel in_level,
    const char* in_className,
    const char* in_functionName,
    const char* in_format,
    std::string& io_line)
{
    io_line.reserve(io_line.size() + LINE_RESERVE);

    AppendLocalTime("%b %d %H:%M:%S ", io_line);
    io_line += ConvertLogLevelToCString(in_level);
    io_line += ' ';
    io_line += std::to_string(Thread::GetThreadId());
    io_line += ' ';
    AppendLiteral(in_className, io_line);
    io_line += "::";
    AppendLiteral(in_functionName, io_line);
    io_line += ": ";
    // Appended unescaped because its conversions must match the caller's arguments. The prefix
    // before it contains no live conversion, so it consumes none of them.
    io_line += in_format;
}

void DSILogger::AppendLiteral(const char* in_text, std::string& io_line)
{
    for (const char* c = in_text; '\0' != *c; ++c)
    {
        // Doubles each percent sign so that the later printf call prints it as text: "50%" becomes
        // "50%%".
        if ('%' == *c)
        {
            io_line.push_back('%');
        }
        io_line.push_back(*c);
    }
}

void DSILogger::AppendLocalTime(const char* in_pattern, std::string& io_line)
{
    char timeText[32];
    const time_t now = time(nullptr);
    struct tm localTime;
    // The reentrant form fills a local struct, so threads logging at once do not share a result
    // buffer.
    localtime_r(&now, &localTime);
    // A return of 0 means the text did not fit and the buffer is unspecified, so it is emptied.
    // The pattern used above needs 16 characters in the C locale, as in "Mar 05 14:07:09 ", plus
    // the terminator.
    if (0 == strftime(timeText, sizeof(timeText), in_pattern, &localTime))
    {
        timeText[0] = '\0';
    }
    AppendLiteral(timeText, io_line);
}
