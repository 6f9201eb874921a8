#ifndef ORVEX_DSI_DSILOGGERCALLST_H
#define ORVEX_DSI_DSILOGGERCALLST_H

#include "Support/ILogger.h"

#include <cstdarg>
#include <string>

namespace Orvex {
namespace DSI {

// The exception's message text in the given locale, from the driver's message source, as UTF-8.
std::string LoadLogExceptionText(const Support::ErrorException& in_exception, const std::string& in_locale);

// The logging calls of ILogger, shared by the loggers: each call is filtered by level and
// namespace before anything is formatted, then handed to T::LogLine with its argument
// list. T provides IsInLevel, IsInNamespace and LogLine.
template <class T>
class DSILoggerCallsT : public Support::ILogger
{
public:
#define ORVEX_DSI_LOG_CALL(name, level)                                                          \
    void name(const char* in_namespace, const char* in_className, const char* in_functionName,   \
        const char* in_format, ...) override ORVEX_LOG_FORMAT(5)                                 \
    {                                                                                            \
        T& self = static_cast<T&>(*this);                                                        \
        if (self.IsInLevel(level) && self.IsInNamespace(in_namespace))                           \
        {                                                                                        \
            va_list args;                                                                        \
            va_start(args, in_format);                                                           \
            self.LogLine(level, in_namespace, in_className, in_functionName, in_format, args);   \
            va_end(args);                                                                        \
        }                                                                                        \
    }

    ORVEX_DSI_LOG_CALL(LogDebug, Support::LOG_DEBUG)
    ORVEX_DSI_LOG_CALL(LogError, Support::LOG_ERROR)
    ORVEX_DSI_LOG_CALL(LogFatal, Support::LOG_FATAL)
    ORVEX_DSI_LOG_CALL(LogInfo, Support::LOG_INFO)
    ORVEX_DSI_LOG_CALL(LogTrace, Support::LOG_TRACE)
    ORVEX_DSI_LOG_CALL(LogWarning, Support::LOG_WARNING)
#undef ORVEX_DSI_LOG_CALL

    void LogFunctionEntrance(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName) override
    {
        LogTrace(in_namespace, in_className, in_functionName, "+++++ enter +++++");
    }

    // The text goes in as an argument of "%s", so a "%" in a message is printed as it is.
    // Every logger, DSILog included, tests level and namespace before loading the text:
    // a call that is filtered out must not parse message files or take the message lock.
    void LogError(
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const Support::ErrorException& in_exception) override
    {
        T& self = static_cast<T&>(*this);
        if (self.IsInLevel(Support::LOG_ERROR) && self.IsInNamespace(in_namespace))
        {
            const std::string text = LoadLogExceptionText(in_exception, self.GetLocale());
            LogError(in_namespace, in_className, in_functionName, "%s", text.c_str());
        }
    }
};

} // namespace DSI
} // namespace Orvex

#endif
