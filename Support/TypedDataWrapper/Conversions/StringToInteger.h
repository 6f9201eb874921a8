#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NarrowText.h"
#include "Support/TypedDataWrapper/Conversions/TextScan.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <charconv>
#include <limits>
#include <type_traits>

namespace Orvex
{
namespace Support
{

namespace StringToIntegerDetail
{

inline signed char Get(const TDWExactNumericType& v, bool& o, signed char*)
{
    return v.GetInt8(o);
}
inline char Get(const TDWExactNumericType& v, bool& o, char*)
{
    return static_cast<char>(v.GetInt8(o));
}
inline unsigned char Get(const TDWExactNumericType& v, bool& o, unsigned char*)
{
    return v.GetUInt8(o);
}
inline short Get(const TDWExactNumericType& v, bool& o, short*)
{
    return v.GetInt16(o);
}
inline unsigned short Get(const TDWExactNumericType& v, bool& o, unsigned short*)
{
    return v.GetUInt16(o);
}
inline int Get(const TDWExactNumericType& v, bool& o, int*)
{
    return v.GetInt32(o);
}
inline unsigned int Get(const TDWExactNumericType& v, bool& o, unsigned int*)
{
    return v.GetUInt32(o);
}
inline long long Get(const TDWExactNumericType& v, bool& o, long long*)
{
    return v.GetInt64(o);
}
inline unsigned long long Get(const TDWExactNumericType& v, bool& o, unsigned long long*)
{
    return v.GetUInt64(o);
}
// A long is read as the fixed-width integer of its own width: 64 bits on
// 64-bit Linux, 32 bits on 32-bit targets.
inline long Get(const TDWExactNumericType& v, bool& o, long*)
{
    using Same = std::conditional_t<sizeof(long) == sizeof(long long), long long, int>;
    static_assert(sizeof(Same) == sizeof(long), "a long has the width of int or of long long");
    return static_cast<long>(Get(v, o, static_cast<Same*>(nullptr)));
}
inline unsigned long Get(const TDWExactNumericType& v, bool& o, unsigned long*)
{
    using Same = std::conditional_t<sizeof(long) == sizeof(long long), unsigned long long, unsigned int>;
    static_assert(sizeof(Same) == sizeof(unsigned long), "a long has the width of int or of long long");
    return static_cast<unsigned long>(Get(v, o, static_cast<Same*>(nullptr)));
}

// Plain decimal text, an optional sign and digits that fit 64 bits, read
// by the standard reader; anything else is left to the exact-numeric
// parser. The results are those the exact parser gives for the same text.
template <typename T>
bool ParsePlain(const char* text, unsigned int length, T& value, ConversionResult*& result)
{
    const bool negative = ('-' == *text);
    const unsigned int start = (negative || ('+' == *text)) ? 1 : 0;
    unsigned long long magnitude = 0;
    const std::from_chars_result read = std::from_chars(text + start, text + length, magnitude);
    if ((std::errc() != read.ec) || (read.ptr != text + length) || (start == length))
    {
        return false;
    }
    if (negative && (0 != magnitude))
    {
        const unsigned long long limit =
            0ULL - static_cast<unsigned long long>(static_cast<long long>(std::numeric_limits<T>::min()));
        if (std::is_unsigned<T>::value || (magnitude > limit))
        {
            result = ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
            return true;
        }
        value = static_cast<T>(0ULL - magnitude);
    }
    else
    {
        if (magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        {
            result = ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
            return true;
        }
        value = static_cast<T>(magnitude);
    }
    result = nullptr;
    return true;
}

} // namespace StringToIntegerDetail

// The special words have no exact value: "NumericValOutOfRange" above for
// infinity, below for minus infinity, without a side for NaN; null for
// any other text.
inline ConversionResult* SpecialWordOutOfRange(const char* text, unsigned int length)
{
    switch (TextScan::SpecialWord(text, length))
    {
    case TextScan::Word::PositiveInfinity:
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
    case TextScan::Word::NegativeInfinity:
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
    case TextScan::Word::NotANumber:
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    case TextScan::Word::None:
        break;
    }
    return nullptr;
}

// Parses exactly `length` bytes of text into an integer; null on success,
// else the result of the failure. Blanks around the number are spaces only;
// the special words give "NumericValOutOfRange"; a dropped non-zero fraction
// is an error for an application parameter (`fromApplication`) and a
// warning otherwise. `value` is written only when no error is returned.
template <typename T>
ConversionResult* StringToInteger(const char* text, unsigned int length, bool fromApplication, T& value)
{
    if (!TextScan::Trim(text, length, true))
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    ConversionResult* result = nullptr;
    if (StringToIntegerDetail::ParsePlain(text, length, value, result))
    {
        return result;
    }
    if (ConversionResult* refused = SpecialWordOutOfRange(text, length))
    {
        return refused;
    }
    const TDWExactNumericType number(text, length, false);
    if (!number.IsValid())
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    const bool negative = number < 0;
    bool outOfRange = false;
    const T whole = StringToIntegerDetail::Get(number, outOfRange, static_cast<T*>(nullptr));
    if (outOfRange)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(negative ? TCOS_BELOW_MINIMUM
                                                                           : TCOS_ABOVE_MAXIMUM);
    }
    value = whole;
    if (!number.HasFraction())
    {
        return nullptr;
    }
    return fromApplication ? ConversionResult::STRING_TRUNCATION_ERR_CONV_RESULT()
                           : ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(negative ? TCFTS_NEGATIVE
                                                                                          : TCFTS_POSITIVE);
}

// The kernel of the text-to-integer families; `Text` is char* or wchar_t*.
template <typename T, typename Text, typename Source, typename Target>
ConversionResult* TextToInteger(Source& source, Target& target, bool fromApplication)
{
    return ConvertToFixed<T>(source, target,
                             [&](T& value)
                             {
                                 ConversionResult* result = ParseText<Text>(
                                     source, [&](const char* text, unsigned int length)
                                     { return StringToInteger<T>(text, length, fromApplication, value); });
                                 return result;
                             });
}

} // namespace Support
} // namespace Orvex
