#pragma once

#include "DSI/DSILogger.h"
#include "Support/FileHandler.h"

#include <memory>

namespace Orvex::DSI {

// Several loggers on one rotating log file, each marking its lines with its own tag:
// tag, time, level, thread id, class::function and text, joined by the separator.
// The handler is shared: the last logger that lets it go deletes it.
class SharedFileLogger : public DSILogger
{
public:
    SharedFileLogger(const Support::orvex_wstring& in_fileName, const std::string& in_tag, const std::string& in_separator);

    SharedFileLogger(
        const Support::orvex_wstring& in_fileName,
        const std::string& in_tag,
        Support::LogLevel in_level,
        const std::string& in_namespace,
        const std::string& in_separator);

    // Shares the other logger's file handler and separator.
    SharedFileLogger(SharedFileLogger& in_other, const std::string& in_tag);

    SharedFileLogger(
        SharedFileLogger& in_other,
        const std::string& in_tag,
        Support::LogLevel in_level,
        const std::string& in_namespace);

    ~SharedFileLogger() override = default;

    SharedFileLogger(const SharedFileLogger&) = delete;
    SharedFileLogger& operator=(const SharedFileLogger&) = delete;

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

private:
    static std::shared_ptr<Support::FileHandler> CreateHandler(const Support::orvex_wstring& in_fileName);

    std::string m_tag;

    std::string m_separator;

    std::shared_ptr<Support::FileHandler> m_fileHandler;
};

} // namespace Orvex::DSI
