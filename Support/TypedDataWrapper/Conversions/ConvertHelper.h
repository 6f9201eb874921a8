#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/TextTarget.h"

#include <charconv>
#include <cstring>
#include <type_traits>

namespace Orvex
{
namespace Support
{

// Room for the longest integer text, -9223372036854775808 or
// 18446744073709551615, and its NUL.
constexpr unsigned int INTEGER_TEXT_SIZE = 21;

// The decimal text of an integer: an optional "-", no leading zeros.
template <typename T> inline unsigned int FormatInteger(T value, char* text)
{
    static_assert(std::is_integral<T>::value, "integers only");
    // Character-typed values are numbers here, not characters.
    using Number =
        typename std::conditional<(sizeof(T) < sizeof(int)),
                                  typename std::conditional<std::is_signed<T>::value, int, unsigned>::type,
                                  T>::type;
    return static_cast<unsigned int>(
        std::to_chars(text, text + INTEGER_TEXT_SIZE, static_cast<Number>(value)).ptr - text);
}

// Places the text of the source's integer and a NUL into the buffer, never
// beyond its capacity, and sets `length` to the characters that fit. Texts
// are never cut: when the text and its NUL do not both fit, nothing is
// written and the result is "NumericValOutOfRange".
template <typename T, typename Source>
inline ConversionResult* ConvertHelper(Source& source, char* buffer, unsigned int capacity,
                                       unsigned int& length)
{
    if ((0 == capacity) || (nullptr == buffer))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    char text[INTEGER_TEXT_SIZE];
    const unsigned int n = FormatInteger(ReadValue<T>(source), text);
    if (n >= capacity)
    {
        length = capacity;
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    length = n;
    return nullptr;
}

// The same for an unsigned integer.
template <typename T, typename Source>
inline ConversionResult* UConvertHelper(Source& source, char* buffer, unsigned int capacity,
                                        unsigned int& length)
{
    static_assert(std::is_unsigned<T>::value, "unsigned integers only");
    return ConvertHelper<T>(source, buffer, capacity, length);
}

// The one-byte families: an SQL target always gets room for the whole text.
template <typename T, typename Source>
inline ConversionResult* IntegerToCharText(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    char text[INTEGER_TEXT_SIZE];
    const unsigned int n = FormatInteger(ReadValue<T>(source), text);
    return TextTarget::Put(target, text, n, EncodingOf(target), false)
               ? nullptr
               : ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
}

// An application buffer too short keeps the characters that fitted as its
// converted length, and its data length.
template <typename T, typename Source>
inline ConversionResult* IntegerToCharText(Source& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    unsigned int length = 0;
    const SQLULEN capacity = CapacityOf(target);
    ConversionResult* result = ConvertHelper<T>(
        source, reinterpret_cast<char*>(ValueBytes(target)),
        static_cast<unsigned int>(capacity < INTEGER_TEXT_SIZE ? capacity : INTEGER_TEXT_SIZE), length);
    target.SetConvertedLength(length);
    return result;
}

// The code-unit families widen the one-byte text into the target encoding.
template <typename T, typename Source, typename Target>
inline ConversionResult* IntegerToWCharText(Source& source, Target& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    char text[INTEGER_TEXT_SIZE];
    const unsigned int n = FormatInteger(ReadValue<T>(source), text);
    return TextTarget::Put(target, text, n, EncodingOf(target), true)
               ? nullptr
               : ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
}

} // namespace Support
} // namespace Orvex
