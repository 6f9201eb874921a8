/*
 * Formats log lines for several loggers that can write to one file. LogLine builds a format string
 * whose prefix is already filled in and whose tail is the caller's format, then passes it with the
 * arguments to DSIFileLogger for writing. Two constructors create a file handler from the log
 * settings; the other two take a share in an existing logger's handler.
 */
#include "DSI/SharedFileLogger.h"

#include "DSI/DSIFileLogger.h"
#include "Support/Thread.h"

using namespace Orvex::DSI;
using namespace Orvex::Support;

SharedFileLogger::SharedFileLogger(
    const orvex_wstring& in_fileName,
    const std::string& in_tag,
    const std::string& in_separator) :
    m_tag(in_tag),
    m_separator(in_separator),
    m_fileHandler(CreateHandler(in_fileName))
{
}

SharedFileLogger::SharedFileLogger(
    const orvex_wstring& in_fileName,
    const std::string& in_tag,
    LogLevel in_level,
    const std::string& in_namespace,
    const std::string& in_separator) :
    DSILogger(in_level, in_namespace),
    m_tag(in_tag),
    m_separator(in_separator),
    m_fileHandler(CreateHandler(in_fileName))
{
}

// The base is default-constructed here, so the other logger's level and namespace are not taken
// over.
SharedFileLogger::SharedFileLogger(SharedFileLogger& in_other, const std::string& in_tag) :
    m_tag(in_tag),
    m_separator(in_other.m_separator),
    m_fileHandler(in_other.m_fileHandler)
{
}

SharedFileLogger::SharedFileLogger(
    SharedFileLogger& in_other,
    const std::string& in_tag,
    LogLevel in_level,
    const std::string& in_namespace) :
    DSILogger(in_level, in_namespace),
    m_tag(in_tag),
    m_separator(in_other.m_separator),
    m_fileHandler(in_other.m_fileHandler)
{
}

std::shared_ptr<FileHandler> SharedFileLogger::CreateHandler(const orvex_wstring& in_fileName)
{
    return std::make_shared<FileHandler>(
        DSIFileLogger::GetLogDirectoryPath(in_fileName),
        DSIFileLogger::GetMaxFileSizeSetting(),
        DSIFileLogger::GetMaxFileCountSetting());
}

void SharedFileLogger::LogLine(
    LogLevel in_level,
    const char* in_namespace,
    const char* in_className,
    const char* in_functionName,
    const char* in_format,
    va_list& in_args)
{
    std::string line;
    CreateFormatString(in_level, in_namespace, in_className, in_functionName, in_format, line);
    DSIFileLogger::WriteFormattedLine(*m_fileHandler, line, in_args);
}

void SharedFileLogger::CreateFormatString(
    LogLevel in_level,
    const char* /* in_namespace */,
    const char* in_className,
    const char* in_functionName,
    const char* in_format,
    std::string& io_line)
{
    // This is a starting capacity to save regrowth while the pieces are appended, not a limit on
    // the line.
    io_line.reserve(256);
    AppendLiteral(m_tag.c_str(), io_line);
    AppendLiteral(m_separator.c_str(), io_line);
    AppendLocalTime("%b %d %H:%M:%S", io_line);
    AppendLiteral(m_separator.c_str(), io_line);
    io_line += ConvertLogLevelToCString(in_level);
    AppendLiteral(m_separator.c_str(), io_line);
    io_line += std::to_string(Thread::GetThreadId());
    AppendLiteral(m_separator.c_str(), io_line);
    AppendLiteral(in_className, io_line);
    io_line += "::";
    AppendLiteral(in_functionName, io_line);
    AppendLiteral(m_separator.c_str(), io_line);
    // The caller's format goes in as it stands, because its conversions must still match in_args.
    // The text before it must add no conversions of its own, or the arguments would be taken by
    // the wrong ones.
    io_line += in_format;
}
