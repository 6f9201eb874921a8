/*
 * Turns each log call into one printf format string and writes it through a FileHandler, with
 * standard error as the fallback. LogLine builds the string with the prefix from the base class,
 * then WriteFormattedLine expands the caller's arguments into it. LogLine applies no level or
 * namespace filter, so that test belongs before the call.
 */
#include "DSI/DSIFileLogger.h"

#include "Support/OrvexSettingReader.h"

#include <cstdio>

using namespace Orvex::DSI;
using namespace Orvex::Support;

DSIFileLogger::DSIFileLogger(const orvex_wstring& in_fileName) :
    m_fileHandler(new FileHandler(GetLogDirectoryPath(in_fileName), GetMaxFileSizeSetting(), GetMaxFileCountSetting()))
{
}

DSIFileLogger::DSIFileLogger(const orvex_wstring& in_filePath, LogLevel in_level, const std::string& in_namespace) :
    DSILogger(in_level, in_namespace),
    m_fileHandler(new FileHandler(in_filePath, GetMaxFileSizeSetting(), GetMaxFileCountSetting()))
{
}

DSIFileLogger::DSIFileLogger(
    const orvex_wstring& in_filePath,
    LogLevel in_level,
    const std::string& in_namespace,
    std::uint32_t in_maxFileSize,
    std::uint32_t in_maxFileCount) :
    DSILogger(in_level, in_namespace),
    m_fileHandler(new FileHandler(in_filePath, in_maxFileSize, in_maxFileCount))
{
}

void DSIFileLogger::SetFilename(const orvex_wstring& in_filePath)
{
    // The handler is kept rather than rebuilt, so the size and count limits are not read from the
    // settings again.
    m_fileHandler->SetFilepath(in_filePath);
}

void DSIFileLogger::LogLine(
    LogLevel in_level,
    const char* in_namespace,
    const char* in_className,
    const char* in_functionName,
    const char* in_format,
    va_list& in_args)
{
    std::string line;
    CreateFormatString(in_level, in_namespace, in_className, in_functionName, in_format, line);
    WriteFormattedLine(*m_fileHandler, line, in_args);
}

void DSIFileLogger::CreateFormatString(
    LogLevel in_level,
    const char* /* in_namespace */,
    const char* in_className,
    const char* in_functionName,
    const char* in_format,
    std::string& io_line)
{
    // The namespace does not appear in the line. No line feed is added either, which is why the
    // standard error fallback writes its own.
    AppendLogLine(in_level, in_className, in_functionName, in_format, io_line);
}

void DSIFileLogger::WriteFormattedLine(FileHandler& io_handler, const std::string& in_line, va_list& in_args)
{
    // The write may consume the arguments before it fails; standard error gets a fresh copy.
    va_list fallbackArgs;
    va_copy(fallbackArgs, in_args);
    bool isWritten = false;
    try
    {
        if (io_handler.CanWrite())
        {
            io_handler.WriteFormattedLine(in_line.c_str(), in_args);
            // Set only after the write returns: a handler that cannot write, or one that throws
            // midway, leaves the flag false and the whole line goes to standard error.
            isWritten = true;
        }
    }
    catch (...)
    {
        isWritten = false;
    }
    if (!isWritten)
    {
        vfprintf(stderr, in_line.c_str(), fallbackArgs);
        fputc('\n', stderr);
        fflush(stderr);
    }
    // Reached on both paths because the catch above swallows every exception; each va_copy needs
    // its own va_end.
    va_end(fallbackArgs);
}

orvex_wstring DSIFileLogger::GetLogDirectoryPath(const orvex_wstring& in_fileName)
{
    const std::string directory = OrvexSettingReader::GetLogPath();
    // No separator is inserted, so the directory must already end in one: "./" and "a.log" give
    // "./a.log".
    return orvex_wstring(reinterpret_cast<const unsigned char*>(directory.data()),
               static_cast<int>(directory.size()), ENC_UTF_8) + in_fileName;
}

// Static, like the count getter below, so the constructors can call it in their initializer lists
// while the object is still being built.
std::uint32_t DSIFileLogger::GetMaxFileSizeSetting()
{
    return FileHandler::ConvertStringToMaxFileSize(
        OrvexSettingReader::GetLogFileSize(), FileHandler::DEFAULT_MAX_FILE_SIZE);
}

std::uint32_t DSIFileLogger::GetMaxFileCountSetting()
{
    return FileHandler::ConvertStringToMaxFileCount(
        OrvexSettingReader::GetLogFileCount(), FileHandler::DEFAULT_MAX_FILE_COUNT);
}
