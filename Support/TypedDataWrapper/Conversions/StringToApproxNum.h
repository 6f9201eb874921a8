#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ScratchBuffer.h"
#include "Support/TypedDataWrapper/Conversions/TextScan.h"
#include "Support/orvex_strtod.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Orvex
{
namespace Support
{

namespace StringToApproxNumDetail
{

// Reads the number at the start of the text as the nearest double and sets
// `used` to the characters it took. Texts that begin with a digit, a point
// or a minus sign take the standard reader, which rounds exactly as
// orvex_strtod does; what it cannot finish (no digits, an overflow or
// underflow, leading white space) is read by orvex_strtod itself.
inline double ReadDouble(const char* text, unsigned int length, unsigned int& used)
{
    double value = 0.0;
    const char first = *text;
    if (TextScan::IsDigit(first) || ('.' == first) || ('-' == first))
    {
        const std::from_chars_result read =
            std::from_chars(text, text + length, value, std::chars_format::general);
        // The standard reader also takes "-nan" and "-inf" followed by
        // blanks, which are not numbers here.
        if ((std::errc() == read.ec) && std::isfinite(value))
        {
            used = static_cast<unsigned int>(read.ptr - text);
            return value;
        }
    }
    ScratchBuffer scratch(length + 1);
    char* copy = scratch.Get();
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    char* end = copy;
    value = orvex_strtod(copy, &end);
    used = static_cast<unsigned int>(end - copy);
    return value;
}

} // namespace StringToApproxNumDetail

// Parses exactly `length` bytes of text into a float or double; null on
// success, else the result of the failure. The special words give the
// infinities and NaN; a magnitude below the smallest normal value gives +0;
// one beyond the type's range gives "NumericValOutOfRange". `value` is
// written only on success.
template <typename F> ConversionResult* StringToApproxNum(const char* text, unsigned int length, F* value)
{
    static_assert(std::is_floating_point<F>::value, "float or double");
    if (!TextScan::Trim(text, length, false))
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    if (TextScan::IsPrefixOf(text, length, POS_INF_STR, 3))
    {
        *value = std::numeric_limits<F>::infinity();
        return nullptr;
    }
    if (TextScan::IsPrefixOf(text, length, NEG_INF_STR, 4))
    {
        *value = -std::numeric_limits<F>::infinity();
        return nullptr;
    }
    if (TextScan::IsPrefixOf(text, length, NAN_STR, 3))
    {
        *value = std::numeric_limits<F>::quiet_NaN();
        return nullptr;
    }
    unsigned int used = 0;
    const double number = StringToApproxNumDetail::ReadDouble(text, length, used);
    if (0 == used)
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    for (unsigned int i = used; i < length; ++i)
    {
        if (' ' != text[i])
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
    }
    const double smallest = std::numeric_limits<F>::min();
    if ((number > -smallest) && (number < smallest))
    {
        *value = 0;
        return nullptr;
    }
    const bool overflow = std::is_same<F, float>::value
                              ? !(std::fabs(number) < static_cast<double>(std::numeric_limits<float>::max()))
                              : std::isinf(number);
    if (overflow)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(('-' == *text) ? TCOS_BELOW_MINIMUM
                                                                                 : TCOS_ABOVE_MAXIMUM);
    }
    *value = static_cast<F>(number);
    return nullptr;
}

} // namespace Support
} // namespace Orvex
