#pragma once

#include "Support/orvex_wstring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Orvex {
namespace Support {

extern const std::string POS_INF_STR;
extern const std::string NEG_INF_STR;
extern const std::string NAN_STR;
extern const orvex_wstring POS_INF_WSTR;
extern const orvex_wstring NEG_INF_WSTR;
extern const orvex_wstring NAN_WSTR;

// The characters "00" to "99" end to end: the two digits of n start at 2n.
extern const char s_digitPairs[201];

// Outcome of an integer parse, turned into the exception of its kind by the throwing forms.
enum class IntegerParseResult
{
    OK,
    INVALID,
    OVERFLOW_MAX,
    UNDERFLOW_MIN,
    UNSIGNED_SIGN
};

// Non-throwing integer cores: counted (exactly length characters, a NUL is just a non-digit) and
// terminated (up to the NUL). out is set only for IntegerParseResult::OK.
template <typename T>
IntegerParseResult ParseInteger(const char* text, std::size_t length, bool strict, T& out);
template <typename T>
IntegerParseResult ParseInteger(const char* text, bool strict, T& out);

// Throws the exception of a failed parse with the given text as its parameter.
[[noreturn]] void ThrowIntegerParseError(IntegerParseResult result, const orvex_wstring& text);

// The throwing integer cores; the message parameter is the input decoded in the application
// encoding.
template <typename T>
T StringToInteger(const char* text, std::size_t length, bool strict);
template <typename T>
T StringToInteger(const char* text, bool strict);

// Writes the decimal text of a double with at most precision (up to 15) significant digits and a
// NUL; fixed notation from 10^-precision to 2147483647, "%g" form outside, independent of the
// process locale. The buffer holds 25 characters; returns the length without the NUL.
std::size_t modp_dtoa3(double value, char* buffer, std::uint16_t precision);

// Decimal text to numbers and back; static operations only.
class NumberConverter
{
public:
    NumberConverter() = delete;

    using IntNative = std::conditional<sizeof(void*) == 8, long long, int>::type;
    using UIntNative = std::conditional<sizeof(void*) == 8, unsigned long long, unsigned int>::type;

    // Integer parsing. The standard-string and wide forms use the terminated core for the widths
    // up to 32 bits and the native widths, the counted core for the 64-bit widths.
#define ORVEX_NUMBER_PARSERS(Name, Type, WideCounted)                                                   \
    static Type ConvertStringTo##Name(const char* text, std::size_t length, bool strict)               \
    {                                                                                                  \
        return StringToInteger<Type>(text, length, strict);                                            \
    }                                                                                                  \
    static Type ConvertStringTo##Name(const std::string& text, bool strict)                            \
    {                                                                                                  \
        return WideCounted ? StringToInteger<Type>(text.data(), text.size(), strict)                   \
                           : StringToInteger<Type>(text.c_str(), strict);                              \
    }                                                                                                  \
    static Type ConvertStringTo##Name(const char* text, bool strict)                                   \
    {                                                                                                  \
        return StringToInteger<Type>(text, strict);                                                    \
    }                                                                                                  \
    static Type ConvertWStringTo##Name(const orvex_wstring& text, bool strict)                         \
    {                                                                                                  \
        return WideToInteger<Type>(text, strict, WideCounted);                                         \
    }

    ORVEX_NUMBER_PARSERS(Int8, char, false)
    ORVEX_NUMBER_PARSERS(UInt8, unsigned char, false)
    ORVEX_NUMBER_PARSERS(Int16, short, false)
    ORVEX_NUMBER_PARSERS(UInt16, unsigned short, false)
    ORVEX_NUMBER_PARSERS(Int32, int, false)
    ORVEX_NUMBER_PARSERS(UInt32, unsigned int, false)
    ORVEX_NUMBER_PARSERS(IntNative, IntNative, false)
    ORVEX_NUMBER_PARSERS(UIntNative, UIntNative, false)
    ORVEX_NUMBER_PARSERS(Int64, long long, true)
    ORVEX_NUMBER_PARSERS(UInt64, unsigned long long, true)
#undef ORVEX_NUMBER_PARSERS

    // Floating-point parsing: the words "INFINITY" (any prefix of at least three letters, any
    // case), "-INFINITY" and "NaN", else decimal text; strict parsing rejects trailing characters.
    static double ConvertStringToDouble(const char* text, bool strict);
    static double ConvertStringToDouble(const std::string& text, bool strict);
    static double ConvertStringToDouble(const char* text, std::size_t length, bool strict);
    static double ConvertWStringToDouble(const orvex_wstring& text, bool strict);
    static float ConvertStringToSingle(const char* text, bool strict);
    static float ConvertStringToSingle(const std::string& text, bool strict);
    static float ConvertStringToSingle(const char* text, std::size_t length, bool strict);
    static float ConvertWStringToSingle(const orvex_wstring& text, bool strict);

    template <typename T>
    static T ConvertStringToType(const char* text, bool strict)
    {
        static_assert(std::is_floating_point<T>::value, "float or double");
        return std::is_same<T, float>::value ? ConvertStringToSingle(text, strict)
                                             : ConvertStringToDouble(text, strict);
    }

    template <typename T>
    static T ConvertStringToType(const char* text, std::size_t length, bool strict)
    {
        static_assert(std::is_floating_point<T>::value, "float or double");
        return std::is_same<T, float>::value ? ConvertStringToSingle(text, length, strict)
                                             : ConvertStringToDouble(text, length, strict);
    }

    template <typename T>
    static T ConvertWStringToType(const orvex_wstring& text, bool strict);

    template <typename T>
    static std::uint8_t GetNumberOfDigits(T value);

    static bool IsNan(const double& value);
    static bool IsNan(const float& value);

    // Integer formatting: a standard string, a wide string, or right-aligned into a caller's
    // buffer of bufferLength characters (NUL included), returning the first character.
#define ORVEX_NUMBER_FORMATTERS(Name, Type)                                                             \
    static std::string Convert##Name##ToString(Type value)                                             \
    {                                                                                                  \
        return ConvertToString<Type>(value);                                                           \
    }                                                                                                  \
    static orvex_wstring Convert##Name##ToWString(Type value)                                          \
    {                                                                                                  \
        return ConvertToWString<Type>(value);                                                          \
    }

#define ORVEX_NUMBER_BUFFER_FORMATTER(Name, Type)                                                       \
    static char* Convert##Name##ToString(Type value, std::uint16_t bufferLength, char* buffer)         \
    {                                                                                                  \
        return ConvertToString<Type>(value, bufferLength, buffer);                                     \
    }

    ORVEX_NUMBER_FORMATTERS(Int8, char)
    ORVEX_NUMBER_FORMATTERS(UInt8, unsigned char)
    ORVEX_NUMBER_FORMATTERS(Int16, short)
    ORVEX_NUMBER_FORMATTERS(UInt16, unsigned short)
    ORVEX_NUMBER_FORMATTERS(Int32, int)
    ORVEX_NUMBER_FORMATTERS(UInt32, unsigned int)
    ORVEX_NUMBER_FORMATTERS(IntNative, IntNative)
    ORVEX_NUMBER_FORMATTERS(UIntNative, UIntNative)
    ORVEX_NUMBER_FORMATTERS(Int64, long long)
    ORVEX_NUMBER_FORMATTERS(UInt64, unsigned long long)
    ORVEX_NUMBER_BUFFER_FORMATTER(Int8, char)
    ORVEX_NUMBER_BUFFER_FORMATTER(UInt8, unsigned char)
    ORVEX_NUMBER_BUFFER_FORMATTER(Int16, short)
    ORVEX_NUMBER_BUFFER_FORMATTER(UInt16, unsigned short)
    ORVEX_NUMBER_BUFFER_FORMATTER(Int32, int)
    ORVEX_NUMBER_BUFFER_FORMATTER(UInt32, unsigned int)
    ORVEX_NUMBER_BUFFER_FORMATTER(Int64, long long)
    ORVEX_NUMBER_BUFFER_FORMATTER(UInt64, unsigned long long)
#undef ORVEX_NUMBER_FORMATTERS
#undef ORVEX_NUMBER_BUFFER_FORMATTER

    // Floating-point formatting: 7 (float) or 15 (double) significant digits, at least three
    // exponent digits, "NaN", "INFINITY" and "-INFINITY"; the decimal point is always '.'.
    // The character-array forms need 25 characters and return the length without the NUL.
    static std::string ConvertDouble32ToString(float value);
    static orvex_wstring ConvertDouble32ToWString(float value);
    static std::size_t ConvertDouble32ToCharArray(float value, char* buffer);
    static std::string ConvertDouble64ToString(double value);
    static orvex_wstring ConvertDouble64ToWString(double value);
    static std::size_t ConvertDouble64ToCharArray(double value, char* buffer);

    template <typename T>
    static std::string ConvertToString(T value);
    template <typename T>
    static char* ConvertToString(T value, std::uint16_t bufferLength, char* buffer);
    template <typename T>
    static orvex_wstring ConvertToWString(T value);

private:
    template <typename T>
    static T WideToInteger(const orvex_wstring& text, bool strict, bool counted);
};

} // namespace Support
} // namespace Orvex
