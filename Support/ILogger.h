#ifndef ORVEX_SUPPORT_ILOGGER_H
#define ORVEX_SUPPORT_ILOGGER_H

#include "Support/LogLevel.h"

#include <string>

// Format checking for the printf-style log calls (the implicit "this" counts as argument 1).
#define ORVEX_LOG_FORMAT(fmtIndex) __attribute__((format(printf, fmtIndex, fmtIndex + 1)))

namespace Orvex {
namespace Support {

class ErrorException;

// The one logging interface of every layer. Each call names a namespace (used by the
// namespace filter), a class and a function; the format is the caller's own printf
// format. Outside text (SQL, server messages, settings) must travel as an argument of
// a "%s", never as the format.
class ILogger
{
public:
    virtual ~ILogger() = default;

    virtual const std::string& GetLocale() = 0;

    virtual LogLevel GetLogLevel() = 0;

    virtual void LogDebug(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        ...) ORVEX_LOG_FORMAT(5) = 0;

    // Logs the exception's message text, loaded in the logger's locale, as a level-2 line.
    virtual void LogError(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const ErrorException& in_exception) = 0;

    virtual void LogError(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        ...) ORVEX_LOG_FORMAT(5) = 0;

    virtual void LogFatal(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        ...) ORVEX_LOG_FORMAT(5) = 0;

    virtual void LogFunctionEntrance(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName) = 0;

    virtual void LogInfo(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        ...) ORVEX_LOG_FORMAT(5) = 0;

    virtual void LogTrace(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        ...) ORVEX_LOG_FORMAT(5) = 0;

    virtual void LogWarning(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        ...) ORVEX_LOG_FORMAT(5) = 0;

    virtual void SetLocale(const std::string& in_locale) = 0;

    virtual void SetLogLevel(LogLevel in_level) = 0;
};

} // namespace Support
} // namespace Orvex

#endif
