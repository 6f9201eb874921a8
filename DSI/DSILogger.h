#ifndef ORVEX_DSI_DSILOGGER_H
#define ORVEX_DSI_DSILOGGER_H

#include "DSI/DSILoggerCallsT.h"
#include "Support/orvex_wstring.h"

#include <cstdarg>
#include <string>

namespace Orvex {
namespace DSI {

// An abstract logger: holds the level, the namespace filter and the locale, decides what
// is logged, and leaves writing the line to its subclasses.
class DSILogger : public DSILoggerCallsT<DSILogger>
{
public:
    // Level, namespace filter and locale from the settings reader.
    DSILogger();

    // The locale from the settings reader.
    DSILogger(Support::LogLevel in_level, const std::string& in_namespace);

    DSILogger(Support::LogLevel in_level, const std::string& in_namespace, const std::string& in_locale);

    ~DSILogger() override = default;

    const std::string& GetLocale() override;

    Support::LogLevel GetLogLevel() override;

    void SetLocale(const std::string& in_locale) override;

    void SetLogLevel(Support::LogLevel in_level) override;

    // Writes one line that has passed the filters.
    virtual void LogLine(
        Support::LogLevel in_level,
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        va_list& in_args) = 0;

    void LogLineVarArgs(
        Support::LogLevel in_level,
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        ...) ORVEX_LOG_FORMAT(6);

    bool IsInLevel(Support::LogLevel in_level) const;

    bool IsInNamespace(const char* in_namespace) const;

    // The five-character word of a level ("WARN ", "UNKWN" for an unknown value).
    static const char* ConvertLogLevelToCString(Support::LogLevel in_level);

    static std::string ConvertLogLevelToString(Support::LogLevel in_level);

    // "Trace", "LOG_Trace" and "6" in any case give LOG_TRACE; numbers are clamped to
    // 0..6; anything else gives LOG_OFF.
    static Support::LogLevel ConvertStringToLogLevel(const std::string& in_text);

    static Support::LogLevel ConvertStringToLogLevel(const Support::orvex_wstring& in_text);

    // Appends the standard log line without its line end: local time, level word, thread
    // id, class::function, ": " and the caller's format. Only the caller's format acts as
    // a printf format: a '%' in the other pieces is escaped.
    static void AppendLogLine(
        Support::LogLevel in_level,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        std::string& io_line);

    // Appends text that must print as it is through a printf format ('%' doubled).
    static void AppendLiteral(const char* in_text, std::string& io_line);

    // Appends the local time in the strftime pattern, as a literal.
    static void AppendLocalTime(const char* in_pattern, std::string& io_line);

    // True when the filter is a byte-wise prefix of the namespace.
    static bool NamespaceMatches(const std::string& in_filter, const char* in_namespace);

private:
    Support::LogLevel m_level;

    std::string m_namespace;

    std::string m_locale;
};

} // namespace DSI
} // namespace Orvex

#endif
