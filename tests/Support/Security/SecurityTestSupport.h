/*
 * Gives the security tests a log that can be searched, a way to catch an expected error as a
 * value, and conversions between strings and token arrays. Tests typically pass a call to
 * CatchError and the result to KeyOf or FirstParamOf.
 */
#pragma once

#include "DSI/DSILogger.h"
#include "Support/AutoArrayPtr.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex::Support::Test {

// Keeps every line as "LEVEL Class::Function: text".
class RecordingLog : public DSI::DSILogger
{
public:
    // Created at trace level because tests look for TRACE lines as well.
    RecordingLog() : DSILogger(LOG_TRACE, "", "en-US") {}

    void LogLine(
        LogLevel in_level,
        const char*,
        const char* in_className,
        const char* in_functionName,
        const char* in_format,
        va_list& in_args) override
    {
        // Longer messages are cut to 2047 characters plus the terminator.
        char text[2048];
        vsnprintf(text, sizeof(text), in_format, in_args);
        m_lines.push_back(
            std::string(ConvertLogLevelToCString(in_level)) + " " + in_className + "::" + in_functionName + ": " + text);
    }

    bool Has(const std::string& in_part) const
    {
        return std::any_of(m_lines.begin(), m_lines.end(), [&](const std::string& line) {
            return std::string::npos != line.find(in_part);
        });
    }

    std::vector<std::string> m_lines;
};

// The error the call throws; fails the test when it throws none.
template <typename Call>
ErrorException CatchError(Call in_call)
{
    try
    {
        in_call();
    }
    catch (const ErrorException& e)
    {
        return e;
    }
    ADD_FAILURE() << "no error was thrown";
    // Lets the test go on after the recorded failure; its key \"none\" matches no expected key.
    // Exceptions of other types are not caught here and pass through.
    return ErrorException(DIAG_HY000, 0, orvex_wstring(L"none"), -1, -1);
}

inline std::string KeyOf(const ErrorException& in_error)
{
    return in_error.GetMessageKeyOrText().GetAsUTF8();
}

inline std::string FirstParamOf(const ErrorException& in_error)
{
    // An error without parameters gives an empty string instead of an invalid index.
    return in_error.GetMessageParams().empty() ? std::string() : in_error.GetMessageParams()[0].GetAsUTF8();
}

inline AutoArrayPtr<unsigned char> Bytes(const std::string& in_text)
{
    AutoArrayPtr<unsigned char> bytes(in_text.size());
    std::memcpy(bytes.Get(), in_text.data(), in_text.size());
    return bytes;
}

inline std::string Text(const AutoArrayPtr<unsigned char>& in_bytes)
{
    return std::string(reinterpret_cast<const char*>(in_bytes.Get()), in_bytes.GetLength());
}

} // namespace Orvex::Support::Test
