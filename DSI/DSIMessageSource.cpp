/*
 * Fetches texts from the message manager and fills their placeholders with parameters. The
 * LoadMessage overloads differ in whether they take parameters and report the native code;
 * substitution runs only on texts that were found. GetParameterizedMessage wraps the work with
 * logging and error handling, Substitute builds the result from left to right, and
 * GetParameterIndex finds and decodes one placeholder at a time. A failed substitution is logged
 * if a log is available, and the caller gets the text as it was loaded.
 */
#include "DSI/DSIMessageSource.h"

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"

#include <exception>
#include <limits>

using namespace Orvex::DSI;
using namespace Orvex::Support;

namespace
{
    const char* const LOG_NAMESPACE = "Orvex::DSI";
    const char* const LOG_CLASS = "DSIMessageSource";
    // Substitute logs under this name too, so its warnings appear as those of its caller.
    const char* const LOG_FUNCTION = "GetParameterizedMessage";

    // Null when there is no driver; the callers test for it before each write.
    ILogger* GetDriverLog()
    {
        IDriver* driver = DSIDriverSingleton::GetDSIDriver();
        return (nullptr == driver) ? nullptr : driver->GetDriverLog();
    }

    std::string ToAnsi(const orvex_wstring& in_text)
    {
        return in_text.GetAsAnsiString(orvex_wstring::s_appCharEncoding);
    }

    // Separates the values with ", " for the log; an empty list gives an empty string.
    std::string JoinParameters(const std::vector<orvex_wstring>& in_params)
    {
        std::string joined;
        for (size_t i = 0; i < in_params.size(); ++i)
        {
            if (0 != i)
            {
                joined += ", ";
            }
            joined += ToAnsi(in_params[i]);
        }
        return joined;
    }
}

DSIMessageSource::DSIMessageSource(bool in_addVendor) : m_manager(new DSIMessageManager(in_addVendor))
{
    m_manager->SetVendorName(orvex_wstring("Orvex"));
}

void DSIMessageSource::LoadMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    orvex_wstring& out_text)
{
    // The code is dropped here, so a caller of this overload can tell a failure only by the text.
    std::int32_t nativeErrorCode = 0;
    LoadMessage(in_locale, in_key, in_componentId, out_text, nativeErrorCode);
}

void DSIMessageSource::LoadMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    orvex_wstring& out_text,
    std::int32_t& out_nativeErrorCode)
{
    m_manager->GetErrorMessage(in_locale, in_key, in_componentId, out_text, out_nativeErrorCode);
}

void DSIMessageSource::LoadMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    const std::vector<orvex_wstring>& in_params,
    orvex_wstring& out_text)
{
    std::int32_t nativeErrorCode = 0;
    LoadMessage(in_locale, in_key, in_componentId, in_params, out_text, nativeErrorCode);
}

void DSIMessageSource::LoadMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    const std::vector<orvex_wstring>& in_params,
    orvex_wstring& out_text,
    std::int32_t& out_nativeErrorCode)
{
    m_manager->GetErrorMessage(in_locale, in_key, in_componentId, out_text, out_nativeErrorCode);
    // With -1 the text describes the failed lookup and is no template, so it is passed on
    // unchanged.
    if (-1 != out_nativeErrorCode)
    {
        out_text = GetParameterizedMessage(out_text, in_params);
    }
}

void DSIMessageSource::RegisterMessages(const std::string& in_fileName, const std::vector<std::int32_t>& in_componentIds)
{
    m_manager->RegisterMessages(in_fileName, in_componentIds);
}

void DSIMessageSource::RegisterMessages(const std::string& in_fileName, std::int32_t in_componentId)
{
    RegisterMessages(in_fileName, std::vector<std::int32_t>(1, in_componentId));
}

void DSIMessageSource::SetVendorName(const orvex_wstring& in_vendorName)
{
    m_manager->SetVendorName(in_vendorName);
}

std::int64_t DSIMessageSource::GetParameterIndex(
    const orvex_wstring& in_text,
    std::int64_t in_start,
    std::int64_t& out_first,
    std::int64_t& out_second)
{
    // In "Column %2% is" the signs are at 7 and 9, the text between them is "2", and the result is
    // 1.
    const orvex_wstring percent("%");
    const auto first = in_text.Find(percent, static_cast<int>(in_start));
    if (-1 == first)
    {
        out_first = -1;
        out_second = -1;
        return -1;
    }
    out_first = static_cast<std::int64_t>(first);
    const auto second = in_text.Find(percent, first + 1);
    if (-1 == second)
    {
        // A lone '%' is no placeholder. Substitute ends its loop on a missing second sign and
        // copies the rest as it stands.
        out_second = -1;
        return -1;
    }
    out_second = static_cast<std::int64_t>(second);

    NumberConverter::IntNative number = 0;
    try
    {
        number = NumberConverter::ConvertStringToIntNative(ToAnsi(in_text.Substr(first + 1, second - first - 1)), true);
    }
    catch (ErrorException&)
    {
        // Both positions are already set, so the caller can tell "no number between two signs"
        // from "no further pair".
        return -1;
    }
    // The smallest value is returned as it is because subtracting 1 would overflow. "%0%" gives -1
    // and is therefore handled like text that is no number.
    return (std::numeric_limits<NumberConverter::IntNative>::min() == number) ? number : number - 1;
}

orvex_wstring DSIMessageSource::GetParameterizedMessage(
    const orvex_wstring& in_text,
    const std::vector<orvex_wstring>& in_params)
{
    // Reaching the log may fail too (the driver creates it at the first call): that is
    // a failure of the substitution like any other, and the text is returned as loaded.
    ILogger* log = nullptr;
    std::string messageId;
    try
    {
        log = GetDriverLog();
        // The message id only appears in warnings: not built when none can be written.
        if ((nullptr != log) && (log->GetLogLevel() >= LOG_WARNING))
        {
            // The id is the start of the text up to and including the first ")": "[DSI] (20) Text"
            // gives "[DSI] (20)". Without a ")" it stays empty.
            const auto paren = in_text.Find(orvex_wstring(")"), 0);
            if (-1 != paren)
            {
                messageId = ToAnsi(in_text.Substr(0, paren + 1));
            }
        }
        return Substitute(in_text, in_params, messageId, log);
    }
    catch (ErrorException& e)
    {
        // Still null if there is no driver or if fetching the log was what failed.
        if (nullptr != log)
        {
            log->LogError(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION, "ErrorException thrown: \"%s\".",
                ToAnsi(e.GetMessageKeyOrText()).c_str());
            log->LogError(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION,
                "Previous error occurred while generating the parameterized error message for error message "
                "\"%s\" with arguments [%s].",
                ToAnsi(in_text).c_str(), JoinParameters(in_params).c_str());
        }
    }
    catch (std::exception& e)
    {
        if (nullptr != log)
        {
            // Passed through "%s" so that a '%' in the exception text is not read as a format.
            log->LogError(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION, "%s", e.what());
            log->LogError(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION,
                "Previous error occurred while generating the parameterized error message for error message "
                "\"%s\" with arguments [%s].",
                ToAnsi(in_text).c_str(), JoinParameters(in_params).c_str());
        }
    }
    catch (...)
    {
        if (nullptr != log)
        {
            log->LogError(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION,
                "Unknown error occurred while generating the parameterized error message for error message "
                "\"%s\" with arguments [%s].",
                ToAnsi(in_text).c_str(), JoinParameters(in_params).c_str());
        }
    }
    // Reached only after one of the handlers above.
    return in_text;
}

orvex_wstring DSIMessageSource::Substitute(
    const orvex_wstring& in_text,
    const std::vector<orvex_wstring>& in_params,
    const std::string& in_messageId,
    ILogger* in_log)
{
    // One flag per parameter, set at its first use; it serves the warnings about repeated and
    // unused parameters.
    std::vector<bool> used(in_params.size(), false);
    orvex_wstring result("");
    const std::int64_t length = static_cast<std::int64_t>(in_text.GetLength());
    std::int64_t position = 0;
    while (true)
    {
        std::int64_t first = -1;
        std::int64_t second = -1;
        // The search runs over in_text while the output grows in result, so inserted values are
        // never searched. Each branch below either ends the loop or moves position forward,
        // because second lies beyond position.
        const std::int64_t index = GetParameterIndex(in_text, position, first, second);
        if (-1 == second)
        {
            result += in_text.Substr(static_cast<int>(position));
            break;
        }
        // The upper bound is the number of parameters: with two of them, "%2%" gives index 1 and
        // is replaced, while "%3%" gives 2 and is not.
        if ((index >= 0) && (index < static_cast<std::int64_t>(in_params.size())))
        {
            result += in_text.Substr(position, first - position);
            result += in_params[index];
            // Tested before the flag is set, so the first use is silent. A repeated parameter is
            // still inserted each time.
            if (used[index] && (nullptr != in_log))
            {
                in_log->LogWarning(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION,
                    "The parameter with index = %i has been used multiple times in error"
                    "                             message %s\n.",
                    static_cast<int>(index), in_messageId.c_str());
            }
            used[index] = true;
            position = second + 1;
        }
        else if (-1 == index)
        {
            // Only the text before the second sign is copied, since that sign may open the next
            // placeholder. In "50% of %1%" the signs at 2 and 7 enclose " of ", so "50% of " is
            // copied and the search resumes at 7, where "%1%" is found.
            result += in_text.Substr(position, second - position);
            position = second;
        }
        else
        {
            // The placeholder stays in the text with both its signs. The index in the warning
            // counts from 0, so "%5%" is reported as 4.
            result += in_text.Substr(position, second + 1 - position);
            position = second + 1;
            if (nullptr != in_log)
            {
                in_log->LogWarning(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION,
                    "The parameter with index = %i is out of range in error message %s\n.",
                    static_cast<int>(index), in_messageId.c_str());
            }
        }
        // A placeholder at the very end leaves nothing to copy, so the loop stops before another
        // search or Substr starts at the end of the text.
        if (position >= length)
        {
            break;
        }
    }
    // Parameters left over do not change the result; they are only reported.
    for (size_t i = 0; i < used.size(); ++i)
    {
        if (!used[i] && (nullptr != in_log))
        {
            in_log->LogWarning(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION,
                "The parameter with index = %i has not been used in error message %s\n.",
                static_cast<int>(i), in_messageId.c_str());
        }
    }
    return result;
}
