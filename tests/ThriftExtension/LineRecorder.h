/*
 * A logger that collects its formatted lines in a public vector, in the order they arrive, so that
 * a test can compare them with the text it expects.
 */
#pragma once

#include "DSI/DSILogger.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace Orvex::ThriftExtension::Test {

// Keeps every line that passes the level as "LEVEL namespace|Class::Function: text".
class LineRecorder : public DSI::DSILogger
{
public:
    explicit LineRecorder(Support::LogLevel in_level) : DSILogger(in_level, "", "en-US") {}

    void LogLine(
        Support::LogLevel in_level,
        const char* in_namespace,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        va_list& in_args) override
    {
        // vsnprintf cuts longer messages to 2047 characters plus the terminator, so such a line is
        // kept shortened.
        char text[2048];
        vsnprintf(text, sizeof(text), in_format, in_args);
        m_lines.push_back(std::string(ConvertLogLevelToCString(in_level)) + " " + in_namespace + "|" + in_className +
            "::" + in_functionName + ": " + text);
    }

    std::vector<std::string> m_lines;
};

} // namespace Orvex::ThriftExtension::Test
