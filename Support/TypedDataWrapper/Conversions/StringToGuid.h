#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/TextScan.h"
#include "Support/TypedDataWrapper/TDWGuid.h"

#include <cstring>

namespace Orvex
{
namespace Support
{

// Parses the canonical GUID text, braced or not, or the escape form
// {guid '...'}, with blanks around it. A bad text is an invalid character
// value for an application parameter and out of range otherwise.
inline ConversionResult* StringToGuid(const char* text, unsigned int length, bool fromApplication,
                                      TDWGuid& guid)
{
    static const char ESCAPE_START[] = "{guid '";
    static const char ESCAPE_END[] = "'}";
    bool parsed = TextScan::Trim(text, length, true);
    if (parsed && ('{' == *text) && (length > 44))
    {
        parsed = (0 == std::strncmp(text, ESCAPE_START, 7)) &&
                 (0 == std::strncmp(text + length - 2, ESCAPE_END, 2));
        text += 7;
        length -= 9;
    }
    if (parsed)
    {
        guid.Set(text, length, false);
        parsed = guid.m_isSet;
    }
    if (parsed)
    {
        return nullptr;
    }
    return fromApplication ? ConversionResult::INVALID_CHAR_VAL_FOR_CAST()
                           : ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
}

} // namespace Support
} // namespace Orvex
