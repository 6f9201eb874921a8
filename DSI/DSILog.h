#ifndef ORVEX_DSI_DSILOG_H
#define ORVEX_DSI_DSILOG_H

#include "DSI/DSILoggerCallsT.h"
#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace Orvex {
namespace DSI {

// The driver's log: one file opened once for appending (created readable by the owner
// only), standard error when the file cannot be opened. Lines of different threads never
// interleave.
class DSILog : public DSILoggerCallsT<DSILog>
{
public:
    // The file is the settings reader's log directory followed by the name; level,
    // namespace filter and locale come from the settings reader.
    explicit DSILog(const Support::orvex_wstring& in_fileName);

    // The file name is the whole path; the locale comes from the settings reader.
    DSILog(const std::string& in_filePath, Support::LogLevel in_level, const std::string& in_namespace);

    ~DSILog() override;

    DSILog(const DSILog&) = delete;
    DSILog& operator=(const DSILog&) = delete;

    const std::string& GetLocale() override;

    Support::LogLevel GetLogLevel() override;

    void SetLocale(const std::string& in_locale) override;

    // A non-zero level opens the file when none is open; level 0 closes it.
    void SetLogLevel(Support::LogLevel in_level) override;

    virtual void SetLogNamespace(const std::string& in_namespace);

    virtual void SetFilename(const Support::orvex_wstring& in_fileName);

    // Appends the line, with its line feed, that LogLine uses as the printf format.
    virtual void FormatLogLine(
        Support::LogLevel in_level,
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        std::string& io_line);

    // Formats and writes one line without filtering.
    void LogLine(
        Support::LogLevel in_level,
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        va_list& in_args);

    bool IsInLevel(Support::LogLevel in_level) const;

    bool IsInNamespace(const char* in_namespace) const;

    static const char* ConvertLogLevelToCString(Support::LogLevel in_level);

    static std::string ConvertLogLevelToString(Support::LogLevel in_level);

    static Support::LogLevel ConvertStringToLogLevel(const std::string& in_text);

    static Support::LogLevel ConvertStringToLogLevel(const Support::orvex_wstring& in_text);

private:
    // Both called under m_lock.
    void OpenStream();

    void CloseStream();

    FILE* m_stream;

    // Read by every logging thread while SetLogLevel may store it.
    std::atomic<Support::LogLevel> m_level;

    Support::orvex_wstring m_fileName;

    std::string m_namespace;

    Support::CriticalSection m_lock;

    bool m_ownsStream;

    std::string m_locale;
};

} // namespace DSI
} // namespace Orvex

#endif
