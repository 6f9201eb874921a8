#pragma once

#include "DSI/DSILogger.h"
#include "Support/FileHandler.h"

#include <memory>

namespace Orvex::DSI {

// A logger that writes the standard log line to a rotating log file of its own, and to
// standard error when the file cannot be written.
class DSIFileLogger : public DSILogger
{
public:
    // The path is the settings reader's log directory followed by the name; level,
    // namespace, locale, size and count from the settings.
    explicit DSIFileLogger(const Support::orvex_wstring& in_fileName);

    // The name is the whole path; size and count from the settings.
    DSIFileLogger(const Support::orvex_wstring& in_filePath, Support::LogLevel in_level, const std::string& in_namespace);

    DSIFileLogger(
        const Support::orvex_wstring& in_filePath,
        Support::LogLevel in_level,
        const std::string& in_namespace,
        std::uint32_t in_maxFileSize,
        std::uint32_t in_maxFileCount);

    ~DSIFileLogger() override = default;

    void SetFilename(const Support::orvex_wstring& in_filePath);

    void LogLine(
        Support::LogLevel in_level,
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        va_list& in_args) override;

    void CreateFormatString(
        Support::LogLevel in_level,
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        std::string& io_line);

    // Writes through the handler; on any failure the line goes to standard error.
    static void WriteFormattedLine(Support::FileHandler& io_handler, const std::string& in_line, va_list& in_args);

    // The settings reader's log directory, "./" when unset, followed by the name.
    static Support::orvex_wstring GetLogDirectoryPath(const Support::orvex_wstring& in_fileName);

    static std::uint32_t GetMaxFileSizeSetting();

    static std::uint32_t GetMaxFileCountSetting();

private:
    std::unique_ptr<Support::FileHandler> m_fileHandler;
};

} // namespace Orvex::DSI
