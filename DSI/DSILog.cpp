/*
 * Writes formatted log lines to one stream, either a file opened for appending or standard error.
 * Level and stream move together: a stream is held while the level is not off, and switching to
 * off releases it. Opening, closing, renaming and writing happen under m_lock, whereas the line is
 * formatted before the lock is taken. The level and namespace tests are separate calls that
 * LogLine does not repeat.
 */
#include "DSI/DSILog.h"

#include "DSI/DSILogger.h"
#include "Support/CriticalSectionLock.h"
#include "Support/FileUtils.h"
#include "Support/OrvexSettingReader.h"

using namespace Orvex::DSI;
using namespace Orvex::Support;

DSILog::DSILog(const orvex_wstring& in_fileName) :
    m_stream(nullptr),
    m_level(DSILogger::ConvertStringToLogLevel(OrvexSettingReader::GetLogLevel())),
    m_fileName(orvex_wstring(OrvexSettingReader::GetLogPath()) + in_fileName),
    m_namespace(OrvexSettingReader::GetLogNamespace()),
    m_ownsStream(false),
    m_locale(OrvexSettingReader::GetDriverLocale())
{
    // With the level off, m_stream stays null and no file is created until SetLogLevel turns
    // logging on.
    if (LOG_OFF != m_level)
    {
        CriticalSectionLock lock(m_lock);
        OpenStream();
    }
}

DSILog::DSILog(const std::string& in_filePath, LogLevel in_level, const std::string& in_namespace) :
    m_stream(nullptr),
    m_level(in_level),
    m_fileName(orvex_wstring(in_filePath)),
    m_namespace(in_namespace),
    m_ownsStream(false),
    m_locale(OrvexSettingReader::GetDriverLocale())
{
    if (LOG_OFF != m_level)
    {
        CriticalSectionLock lock(m_lock);
        OpenStream();
    }
}

DSILog::~DSILog()
{
    CriticalSectionLock lock(m_lock);
    CloseStream();
}

const std::string& DSILog::GetLocale()
{
    return m_locale;
}

LogLevel DSILog::GetLogLevel()
{
    return m_level;
}

void DSILog::SetLocale(const std::string& in_locale)
{
    m_locale = in_locale;
}

void DSILog::SetLogLevel(LogLevel in_level)
{
    CriticalSectionLock lock(m_lock);
    // Stored under the lock so that SetFilename, which reads the level and then acts on the
    // stream, sees the two in step.
    m_level = in_level;
    if (LOG_OFF == in_level)
    {
        CloseStream();
    }
    else
    {
        // Moving between two levels that are not off keeps the current stream, because OpenStream
        // returns early when one is set.
        OpenStream();
    }
}

void DSILog::SetLogNamespace(const std::string& in_namespace)
{
    m_namespace = in_namespace;
}

void DSILog::SetFilename(const orvex_wstring& in_fileName)
{
    CriticalSectionLock lock(m_lock);
    const bool isOn = (LOG_OFF != m_level);
    if (isOn)
    {
        // The old stream must go first, since OpenStream does nothing while m_stream is set. With
        // logging off only the name changes, and a later SetLogLevel opens the new file.
        CloseStream();
    }
    m_fileName = in_fileName;
    if (isOn)
    {
        OpenStream();
    }
}

void DSILog::FormatLogLine(
    LogLevel in_level,
    const char* /* in_namespace */,
    const char* in_className,
    const char* in_functionName,
    const char* in_format,
    std::string& io_line)
{
    DSILogger::AppendLogLine(in_level, in_className, in_functionName, in_format, io_line);
    // The line feed is part of the format, so the text and its line end go out in one vfprintf
    // call.
    io_line += '\n';
}

void DSILog::LogLine(
    LogLevel in_level,
    const char* in_namespace,
    const char* in_className,
    const char* in_functionName,
    const char* in_format,
    va_list& in_args)
{
    std::string line;
    FormatLogLine(in_level, in_namespace, in_className, in_functionName, in_format, line);

    CriticalSectionLock lock(m_lock);
    // A null stream means logging is off, perhaps switched off after the caller tested the level;
    // the line is then dropped.
    if (nullptr != m_stream)
    {
        vfprintf(m_stream, line.c_str(), in_args);
        fflush(m_stream);
    }
}

bool DSILog::IsInLevel(LogLevel in_level) const
{
    // Loads the atomic once, so both comparisons use the same level even if another thread stores
    // a new one in between.
    const LogLevel level = m_level;
    return (LOG_OFF != level) && (level >= in_level);
}

bool DSILog::IsInNamespace(const char* in_namespace) const
{
    return DSILogger::NamespaceMatches(m_namespace, in_namespace);
}

const char* DSILog::ConvertLogLevelToCString(LogLevel in_level)
{
    return DSILogger::ConvertLogLevelToCString(in_level);
}

std::string DSILog::ConvertLogLevelToString(LogLevel in_level)
{
    return DSILogger::ConvertLogLevelToString(in_level);
}

LogLevel DSILog::ConvertStringToLogLevel(const std::string& in_text)
{
    return DSILogger::ConvertStringToLogLevel(in_text);
}

LogLevel DSILog::ConvertStringToLogLevel(const orvex_wstring& in_text)
{
    return DSILogger::ConvertStringToLogLevel(in_text);
}

void DSILog::OpenStream()
{
    if (nullptr != m_stream)
    {
        return;
    }
    if (!m_fileName.IsEmpty())
    {
        m_stream = FileUtils::OpenStream(
            m_fileName.GetAsAnsiString(orvex_wstring::s_appCharEncoding), OPEN_APPEND_UPDATE);
    }
    // Ownership must be recorded before stderr is substituted below; otherwise CloseStream would
    // close the process's standard error.
    m_ownsStream = (nullptr != m_stream);
    if (nullptr == m_stream)
    {
        m_stream = stderr;
    }
}

void DSILog::CloseStream()
{
    if ((nullptr != m_stream) && m_ownsStream)
    {
        fflush(m_stream);
        fclose(m_stream);
    }
    // Clearing both fields lets the next OpenStream open a file again and makes a repeated
    // CloseStream do nothing.
    m_stream = nullptr;
    m_ownsStream = false;
}
