/*
 * Converts numbers to text and back for narrow and wide strings. Parsing first narrows wide text,
 * then runs one shared integer or double parser; integer parsers return a result code, which the
 * throwing wrappers turn into an exception carrying the input text. Formatting writes integers
 * from right to left with a digit-pair table, and sends finite floating values through modp_dtoa3
 * and then WidenExponent. Strict mode rejects trailing characters, while non-strict mode keeps
 * what was read before them. The templates are defined here, so the explicit instantiations at the
 * end decide which types can be linked.
 */
#include "Support/NumberConverter.h"

#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/orvex_strtod.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex {
namespace Support {

// FormatFloat copies these words as the text for non-finite values. The wide versions carry
// explicit lengths, which have to change together with the literals.
const std::string POS_INF_STR = "INFINITY";
const std::string NEG_INF_STR = "-INFINITY";
const std::string NAN_STR = "NaN";
const orvex_wstring POS_INF_WSTR(reinterpret_cast<const unsigned char*>("INFINITY"), 8, ENC_UTF_8);
const orvex_wstring NEG_INF_WSTR(reinterpret_cast<const unsigned char*>("-INFINITY"), 9, ENC_UTF_8);
const orvex_wstring NAN_WSTR(reinterpret_cast<const unsigned char*>("NaN"), 3, ENC_UTF_8);

// The two digits of n (0 to 99) sit at offsets 2n and 2n+1: 47 is read from 94 and 95. The last
// element holds the terminating NUL.
const char s_digitPairs[201] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

namespace {

// Indexed by a count of decimal digits, so modp_dtoa3 has to cap its precision at 15 before using
// this table or the next one.
constexpr double powers10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr double inverse_powers10[16] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                         1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

// Entry i is 10 to the power i. The last one, 10^19, is the largest power of ten that fits in 64
// unsigned bits.
constexpr unsigned long long DECIMAL_POWERS[20] = {1ull,
                                                   10ull,
                                                   100ull,
                                                   1000ull,
                                                   10000ull,
                                                   100000ull,
                                                   1000000ull,
                                                   10000000ull,
                                                   100000000ull,
                                                   1000000000ull,
                                                   10000000000ull,
                                                   100000000000ull,
                                                   1000000000000ull,
                                                   10000000000000ull,
                                                   100000000000000ull,
                                                   1000000000000000ull,
                                                   10000000000000000ull,
                                                   100000000000000000ull,
                                                   1000000000000000000ull,
                                                   10000000000000000000ull};

// Longest integer text: the signed 64-bit minimum and its NUL.
constexpr std::size_t INTEGER_BUFFER = 21;
// Room for sign, 15 digits, point, a three-digit exponent and the NUL. Buffers that callers pass
// for floating text need this size too, since modp_dtoa3 uses it as its bound.
constexpr std::size_t FLOAT_BUFFER = 25;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ASCII text (number text, message keys) as a wide string in any application encoding.
orvex_wstring WideFromAscii(const char* text, std::size_t length)
{
    // The encoding is named explicitly because ASCII bytes are valid UTF-8 as they stand.
    return orvex_wstring(reinterpret_cast<const unsigned char*>(text), static_cast<int>(length), ENC_UTF_8);
}

orvex_wstring WideFromAscii(const char* text)
{
    return WideFromAscii(text, std::strlen(text));
}

// The magnitude in the unsigned type of the same width, so that the minimum needs no wider type.
template <typename T>
typename std::make_unsigned<T>::type Magnitude(T value, bool& negative)
{
    using U = typename std::make_unsigned<T>::type;
    negative = false;
    if constexpr (std::is_signed<T>::value)
    {
        if (value < 0)
        {
            negative = true;
            // Unsigned arithmetic wraps instead of overflowing: for a 32-bit -5 the cast gives
            // 4294967291, and 0 minus that is 5. Negating the signed minimum directly would be
            // undefined.
            return static_cast<U>(U(0) - static_cast<U>(value));
        }
    }
    return static_cast<U>(value);
}

// Reads digits up to the first other character, with any sign already consumed by the caller. out
// is written only when the result is OK, so a failed parse leaves the caller's value as it was.
template <typename T>
IntegerParseResult ParseDigits(const char* p, const char* end, bool negative, bool strict, T& out)
{
    T value = 0;
    bool overflow = false;
    bool underflow = false;
    const bool unsignedNegative = std::is_unsigned<T>::value && negative;
    for (; p != end && IsDigit(*p); ++p)
    {
        const T digit = static_cast<T>(*p - '0');
        if (unsignedNegative || overflow || underflow)
        {
            // The scan goes on after the result is settled, so that p still reaches the first
            // non-digit and the strict check below can find trailing characters.
            continue;
        }
        if (!negative)
        {
            constexpr T max = std::numeric_limits<T>::max();
            // The first test keeps value * 10 in range for the second. For a 32-bit int at
            // 214748364, digit 7 is accepted because 2147483640 is not above 2147483640; digit 8
            // lowers the limit to 2147483639 and overflows.
            if (value > max / 10 || static_cast<T>(value * 10) > max - digit)
            {
                overflow = true;
                continue;
            }
            value = static_cast<T>(value * 10 + digit);
        }
        else
        {
            // Built negative so that the minimum itself is reached.
            constexpr T min = std::numeric_limits<T>::min();
            // The mirror image of the upper check. For a 32-bit int at -214748364, digit 8 gives
            // exactly the minimum -2147483648, while digit 9 is reported as underflow.
            if (value < min / 10 || static_cast<T>(value * 10) < min + digit)
            {
                underflow = true;
                continue;
            }
            value = static_cast<T>(value * 10 - digit);
        }
    }
    // Malformed text takes precedence over a range error: in strict mode "99999999999x" is INVALID
    // for an int, not OVERFLOW_MAX.
    if (p != end && strict)
    {
        return IntegerParseResult::INVALID;
    }
    if (overflow)
    {
        return IntegerParseResult::OVERFLOW_MAX;
    }
    if (underflow)
    {
        return IntegerParseResult::UNDERFLOW_MIN;
    }
    if (unsignedNegative)
    {
        return IntegerParseResult::UNSIGNED_SIGN;
    }
    out = value;
    return IntegerParseResult::OK;
}

// True when the whole text matches the start of word, so a shortened spelling passes. Only ASCII
// letters are folded, which keeps the result independent of the locale. A text longer than word
// fails at word's NUL.
bool EqualsPrefixIgnoringCase(const char* text, std::size_t length, const char* word)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
        char w = word[i];
        if (w >= 'a' && w <= 'z')
        {
            w = static_cast<char>(w - 'a' + 'A');
        }
        if (w == '\0' || c != w)
        {
            return false;
        }
    }
    return true;
}

// original, when given, is the caller's wide text, reported in place of the narrowed one.
double ParseDouble(const char* text, bool strict, const orvex_wstring* original = nullptr)
{
    const std::size_t length = std::strlen(text);
    // Accepts each prefix of INFINITY from three letters up, such as "inf" or "Infini", in strict
    // and non-strict mode alike. The negative form below allows one more character for its sign.
    if (length >= 3 && length <= 8 && EqualsPrefixIgnoringCase(text, length, "INFINITY"))
    {
        return HUGE_VAL;
    }
    if (length >= 4 && length <= 9 && EqualsPrefixIgnoringCase(text, length, "-INFINITY"))
    {
        return -HUGE_VAL;
    }
    if (length == 3 && EqualsPrefixIgnoringCase(text, length, "NaN"))
    {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!strict)
    {
        return orvex_strtod(text, nullptr);
    }
    char* end = nullptr;
    const double value = orvex_strtod(text, &end);
    // Strict mode requires the parser to stop exactly at the terminating NUL; anything left over,
    // as in "1.5abc", is rejected.
    if (end != text + length)
    {
        throw NumberConversionInvalidDataException(
            WideFromAscii("StrToNumConvFailed"),
            {original != nullptr ? *original : orvex_wstring(text, static_cast<int>(length))});
    }
    return value;
}

float NarrowToFloat(double value)
{
    // Doubles from FLT_MAX plus half an ulp upward round to infinity.
    if (std::fabs(value) >= 0x1.ffffffp127)
    {
        // A value too large for float becomes a signed infinity rather than an exception, so
        // "1e39" converts to infinity. Testing first also avoids an out-of-range cast, which is
        // undefined in C++.
        return value < 0 ? -HUGE_VALF : HUGE_VALF;
    }
    // NaN also arrives here, because its comparison above is false, and it stays NaN.
    return static_cast<float>(value);
}

// Number text is ASCII: wide text is narrowed unit by unit when it is ASCII and encoded as
// UTF-8 otherwise, whatever the application encoding (an ASCII-incompatible application
// encoding would otherwise turn '12' into bytes the parser cannot read).
std::string NarrowForParsing(const orvex_wstring& text)
{
    const int length = text.GetLength();
    const UChar* units = text.GetConstBuffer();
    std::string narrow;
    narrow.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
    {
        // One non-ASCII unit switches the entire text to UTF-8. Its bytes are not digits, so the
        // integer parser stops at them instead of misreading a truncated unit.
        if (units[i] >= 0x80)
        {
            return text.GetAsUTF8();
        }
        narrow.push_back(static_cast<char>(units[i]));
    }
    return narrow;
}


// Writes the digits of value ending just before end; returns the first character.
template <typename T>
char* WriteInteger(T value, char* end)
{
    using U = typename std::make_unsigned<T>::type;
    bool negative = false;
    U magnitude = Magnitude(value, negative);
    char* p = end;
    // Takes two digits per division: 12345 writes "45", then "23", and leaves 1 for the step
    // below.
    while (magnitude > 9)
    {
        const unsigned pair = static_cast<unsigned>(magnitude % 100) * 2;
        magnitude = static_cast<U>(magnitude / 100);
        *--p = s_digitPairs[pair + 1];
        *--p = s_digitPairs[pair];
    }
    // A remaining zero is skipped unless nothing has been written yet. So 10 does not become
    // "010", while 0 still gives "0". No NUL is added, and callers work out the length from the
    // returned pointer.
    if (magnitude != 0 || p == end)
    {
        *--p = static_cast<char>('0' + magnitude);
    }
    if (negative)
    {
        *--p = '-';
    }
    return p;
}

// The exponent of "%g" text gets at least three digits: 'e+05' becomes 'e+005'.
std::size_t WidenExponent(char* text, std::size_t length)
{
    // Only a two-digit exponent has its 'e' four places from the end, so "1e+100" is left alone.
    // The move shifts both digits and the NUL one place right, which needs one spare character in
    // the buffer.
    if (length > 4 && text[length - 4] == 'e')
    {
        std::memmove(text + length - 1, text + length - 2, 3);
        text[length - 2] = '0';
        ++length;
    }
    return length;
}

// Writes NUL-terminated text and returns its length without the NUL. Non-finite values are
// replaced by words here, so modp_dtoa3 receives finite numbers from this path.
template <typename T>
std::size_t FormatFloat(T value, char* buffer)
{
    const double wide = static_cast<double>(value);
    const char* word = nullptr;
    if (std::isnan(wide))
    {
        word = NAN_STR.c_str();
    }
    else if (value > std::numeric_limits<T>::max())
    {
        word = POS_INF_STR.c_str();
    }
    else if (value < -std::numeric_limits<T>::max())
    {
        word = NEG_INF_STR.c_str();
    }
    if (word != nullptr)
    {
        const std::size_t length = std::strlen(word);
        std::memcpy(buffer, word, length + 1);
        return length;
    }
    // Seven significant digits for float and fifteen for double; a float widened to double would
    // otherwise show digits beyond its own precision.
    const std::uint16_t precision = std::is_same<T, float>::value ? 7 : 15;
    return WidenExponent(buffer, modp_dtoa3(wide, buffer, precision));
}

} // namespace

// Parses exactly length characters and needs no NUL. Empty text is INVALID even in non-strict
// mode, unlike in the NUL-terminated overload.
template <typename T>
IntegerParseResult ParseInteger(const char* text, std::size_t length, bool strict, T& out)
{
    if (length == 0)
    {
        return IntegerParseResult::INVALID;
    }
    const char* p = text;
    const char* end = text + length;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    // A sign with no digits is an error in strict mode and zero otherwise, except that a lone '-'
    // is still refused for an unsigned type.
    if (p == end)
    {
        if (strict)
        {
            return IntegerParseResult::INVALID;
        }
        if (std::is_unsigned<T>::value && negative)
        {
            return IntegerParseResult::UNSIGNED_SIGN;
        }
        out = 0;
        return IntegerParseResult::OK;
    }
    return ParseDigits<T>(p, end, negative, strict, out);
}

template <typename T>
IntegerParseResult ParseInteger(const char* text, bool strict, T& out)
{
    // For unsigned types a leading '-' settles the result before anything else is read. Strict
    // "-x" is therefore UNSIGNED_SIGN here but INVALID in the counted overload.
    if (std::is_unsigned<T>::value && *text == '-')
    {
        return IntegerParseResult::UNSIGNED_SIGN;
    }
    const std::size_t length = std::strlen(text);
    const char* p = text;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    // Empty text also ends up here, because no sign was skipped; non-strict mode reads it as zero.
    if (p == text + length)
    {
        if (strict)
        {
            return IntegerParseResult::INVALID;
        }
        out = 0;
        return IntegerParseResult::OK;
    }
    return ParseDigits<T>(p, text + length, negative, strict, out);
}

// Does not return: each branch throws, so it must be called only after a failed parse. Range and
// sign failures share the out-of-range type and differ by message key, while the remaining results
// become invalid data.
void ThrowIntegerParseError(IntegerParseResult result, const orvex_wstring& text)
{
    const std::vector<orvex_wstring> params = {text};
    switch (result)
    {
    case IntegerParseResult::OVERFLOW_MAX:
        throw NumberConversionOutOfRangeException(WideFromAscii("StrToNumConvFailedOverflow"), params);
    case IntegerParseResult::UNDERFLOW_MIN:
        throw NumberConversionOutOfRangeException(WideFromAscii("StrToNumConvFailedUnderflow"), params);
    case IntegerParseResult::UNSIGNED_SIGN:
        throw NumberConversionOutOfRangeException(WideFromAscii("StrToNumConvFailedUnsigned"), params);
    default:
        throw NumberConversionInvalidDataException(WideFromAscii("StrToNumConvFailed"), params);
    }
}

template <typename T>
T StringToInteger(const char* text, std::size_t length, bool strict)
{
    T value = 0;
    const IntegerParseResult result = ParseInteger<T>(text, length, strict, value);
    if (result != IntegerParseResult::OK)
    {
        ThrowIntegerParseError(result, orvex_wstring(text, static_cast<int>(length)));
    }
    return value;
}

template <typename T>
T StringToInteger(const char* text, bool strict)
{
    T value = 0;
    const IntegerParseResult result = ParseInteger<T>(text, strict, value);
    if (result != IntegerParseResult::OK)
    {
        ThrowIntegerParseError(result, orvex_wstring(text, static_cast<int>(std::strlen(text))));
    }
    return value;
}

// counted selects the overload, and with it the rule for empty text: counted parsing rejects it in
// both modes, the other reads it as zero when not strict. Uncounted parsing also stops at an
// embedded NUL.
template <typename T>
T NumberConverter::WideToInteger(const orvex_wstring& text, bool strict, bool counted)
{
    const std::string narrow = NarrowForParsing(text);
    T value = 0;
    const IntegerParseResult result = counted ? ParseInteger<T>(narrow.data(), narrow.size(), strict, value)
                                              : ParseInteger<T>(narrow.c_str(), strict, value);
    if (result != IntegerParseResult::OK)
    {
        // The parameter is the text as the caller gave it.
        ThrowIntegerParseError(result, text.IsNull() ? WideFromAscii("") : text);
    }
    return value;
}

template <typename T>
T NumberConverter::ConvertWStringToType(const orvex_wstring& text, bool strict)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        // The temporary narrow string lives until the end of this full expression, so the pointer
        // stays valid while ParseDouble runs. The wide original is passed along for the error
        // message.
        const double value = ParseDouble(NarrowForParsing(text).c_str(), strict, &text);
        if constexpr (std::is_same<T, float>::value)
        {
            return NarrowToFloat(value);
        }
        else
        {
            return value;
        }
    }
    else
    {
        // Uses the counted rules, so an empty wide string throws for integer types even when
        // strict is false.
        return WideToInteger<T>(text, strict, true);
    }
}

double NumberConverter::ConvertStringToDouble(const char* text, bool strict)
{
    return ParseDouble(text, strict);
}

double NumberConverter::ConvertStringToDouble(const std::string& text, bool strict)
{
    return ParseDouble(text.c_str(), strict);
}

double NumberConverter::ConvertStringToDouble(const char* text, std::size_t length, bool strict)
{
    // The copy supplies the NUL that ParseDouble depends on, so the caller's text need not be
    // terminated. Characters after an embedded NUL are ignored.
    return ParseDouble(std::string(text, length).c_str(), strict);
}

double NumberConverter::ConvertWStringToDouble(const orvex_wstring& text, bool strict)
{
    return ParseDouble(NarrowForParsing(text).c_str(), strict, &text);
}

float NumberConverter::ConvertStringToSingle(const char* text, bool strict)
{
    return NarrowToFloat(ParseDouble(text, strict));
}

float NumberConverter::ConvertStringToSingle(const std::string& text, bool strict)
{
    return NarrowToFloat(ParseDouble(text.c_str(), strict));
}

float NumberConverter::ConvertStringToSingle(const char* text, std::size_t length, bool strict)
{
    return NarrowToFloat(ParseDouble(std::string(text, length).c_str(), strict));
}

float NumberConverter::ConvertWStringToSingle(const orvex_wstring& text, bool strict)
{
    return NarrowToFloat(ParseDouble(NarrowForParsing(text).c_str(), strict, &text));
}

// Counts decimal digits without the sign, so -45 gives 2 and 0 gives 1. For 1000 the loop passes
// 10, 100 and 1000 and stops at 10000 with 4. Testing digits < 20 first keeps the index inside the
// table.
template <typename T>
std::uint8_t NumberConverter::GetNumberOfDigits(T value)
{
    bool negative = false;
    const unsigned long long magnitude = Magnitude(value, negative);
    std::uint8_t digits = 1;
    while (digits < 20 && magnitude >= DECIMAL_POWERS[digits])
    {
        ++digits;
    }
    return digits;
}

bool NumberConverter::IsNan(const double& value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    // All eleven exponent bits set means NaN or infinity, and a non-zero mantissa singles out NaN.
    return ((bits >> 52) & 0x7FF) == 0x7FF && (bits & ((std::uint64_t(1) << 52) - 1)) != 0;
}

bool NumberConverter::IsNan(const float& value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    // With the sign bit removed, 0x7F800000 is infinity, and larger patterns are NaN.
    return (bits & 0x7FFFFFFFu) > 0x7F800000u;
}

template <typename T>
std::string NumberConverter::ConvertToString(T value)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        char buffer[FLOAT_BUFFER];
        // Both constructor arguments are evaluated before the constructor runs, so the buffer is
        // already filled when its characters are copied.
        return std::string(buffer, FormatFloat(value, buffer));
    }
    else
    {
        char buffer[INTEGER_BUFFER];
        char* end = buffer + sizeof(buffer);
        const char* first = WriteInteger(value, end);
        return std::string(first, static_cast<std::size_t>(end - first));
    }
}

// Right-aligns the text in the caller's buffer and returns its first character, which is usually
// not the start of the buffer. With bufferLength 10, -42 begins at offset 6 and its NUL is at
// offset 9; the bytes before it are left untouched.
template <typename T>
char* NumberConverter::ConvertToString(T value, std::uint16_t bufferLength, char* buffer)
{
    // Formatted aside first so that nothing is written outside the caller's buffer.
    char local[INTEGER_BUFFER];
    char* end = local + sizeof(local);
    const char* first = WriteInteger(value, end);
    const std::size_t length = static_cast<std::size_t>(end - first);
    // One extra character is needed for the NUL. A bufferLength of zero fails here too, before the
    // subtraction below could go wrong.
    if (bufferLength < length + 1)
    {
        throw NumberConversionInvalidDataException(WideFromAscii("NumToStrConvFailed"));
    }
    char* start = buffer + (bufferLength - 1 - length);
    std::memcpy(start, first, length);
    buffer[bufferLength - 1] = '\0';
    return start;
}

template <typename T>
orvex_wstring NumberConverter::ConvertToWString(T value)
{
    const std::string text = ConvertToString<T>(value);
    return WideFromAscii(text.data(), text.size());
}

std::string NumberConverter::ConvertDouble32ToString(float value)
{
    return ConvertToString<float>(value);
}

orvex_wstring NumberConverter::ConvertDouble32ToWString(float value)
{
    return ConvertToWString<float>(value);
}

// No size is passed, so the caller must provide at least FLOAT_BUFFER characters.
std::size_t NumberConverter::ConvertDouble32ToCharArray(float value, char* buffer)
{
    return FormatFloat(value, buffer);
}

std::string NumberConverter::ConvertDouble64ToString(double value)
{
    return ConvertToString<double>(value);
}

orvex_wstring NumberConverter::ConvertDouble64ToWString(double value)
{
    return ConvertToWString<double>(value);
}

std::size_t NumberConverter::ConvertDouble64ToCharArray(double value, char* buffer)
{
    return FormatFloat(value, buffer);
}

// Formats with up to precision significant digits, using integer arithmetic for mid-sized values
// and std::to_chars for the rest, zero included. NaN must be filtered out beforehand: it fails
// both range comparisons and would reach the integer cast.
std::size_t modp_dtoa3(double value, char* buffer, std::uint16_t precision)
{
    const bool negative = value < 0;
    const double magnitude = negative ? -value : value;
    const int p = precision > 15 ? 15 : precision;
    if (magnitude > 2147483647.0 || magnitude < inverse_powers10[p])
    {
        // "%.*g" in the C locale whatever the process locale; std::to_chars gives exactly the
        // printf text for the general format with a precision.
        const std::to_chars_result result =
            std::to_chars(buffer, buffer + FLOAT_BUFFER - 1, value, std::chars_format::general, p == 0 ? 1 : p);
        *result.ptr = '\0';
        return static_cast<std::size_t>(result.ptr - buffer);
    }
    unsigned long long whole = static_cast<unsigned long long>(magnitude);
    // A zero whole part uses up none of the precision, so 0.5 at precision 15 keeps fifteen places
    // after the point.
    int wholeDigits = whole == 0 ? 0 : NumberConverter::GetNumberOfDigits(whole);
    if (wholeDigits > p)
    {
        // Capping keeps fractionDigits from going negative. The whole part is still written in
        // full: 1234567890 at precision 7 keeps all ten digits.
        wholeDigits = p;
    }
    const int fractionDigits = p - wholeDigits;
    // Moves the wanted decimals in front of the point: 2.5 at precision 7 has six fraction digits
    // and gives 500000.
    const double scaled = (magnitude - static_cast<double>(whole)) * powers10[fractionDigits];
    unsigned long long fraction = static_cast<unsigned long long>(scaled);
    const double difference = scaled - static_cast<double>(fraction);
    if (fractionDigits > 0)
    {
        // An exact half goes to the even neighbour, except that a fraction of 0 goes up: 2.5
        // becomes 2, 3.5 becomes 4, but 0.5 becomes 1.
        if (difference > 0.5 || (difference == 0.5 && (fraction == 0 || (fraction & 1) != 0)))
        {
            ++fraction;
            // Rounding can spill into the whole part: 1.9999999 at precision 7 turns 999999 into
            // 1000000, so the fraction resets and the result is "2".
            if (fraction >= DECIMAL_POWERS[fractionDigits])
            {
                fraction = 0;
                ++whole;
            }
        }
    }
    else
    {
        const double rest = magnitude - static_cast<double>(whole);
        // With no decimals left the whole part is rounded itself, an exact half going to the even
        // number.
        if (rest > 0.5 || (rest == 0.5 && (whole & 1) != 0))
        {
            ++whole;
        }
    }
    // Built from the right, then moved to the start of the buffer.
    char work[FLOAT_BUFFER];
    char* end = work + sizeof(work);
    char* p0 = end;
    if (fractionDigits > 0 && fraction != 0)
    {
        int count = fractionDigits;
        // Drops trailing zeros, so 500000 ends as a single 5. The loop terminates because fraction
        // is known to be non-zero.
        while (fraction % 10 == 0)
        {
            fraction /= 10;
            --count;
        }
        // Runs by count rather than until fraction is zero, which preserves zeros after the point:
        // 2.0625 at precision 5 holds 625 with count 4 and writes "0625".
        for (int i = 0; i < count; ++i)
        {
            *--p0 = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--p0 = '.';
    }
    // The current position serves as the end, so a whole part of 0 still gets its "0" in front of
    // the point.
    p0 = WriteInteger(whole, p0);
    if (negative)
    {
        *--p0 = '-';
    }
    const std::size_t length = static_cast<std::size_t>(end - p0);
    std::memcpy(buffer, p0, length);
    buffer[length] = '\0';
    return length;
}

// Lists the templates each integer type needs. Supporting another integer type means adding a line
// below, or its callers will not link.
#define ORVEX_NUMBER_INSTANCES(T)                                                                     \
    template IntegerParseResult ParseInteger<T>(const char*, std::size_t, bool, T&);                  \
    template IntegerParseResult ParseInteger<T>(const char*, bool, T&);                               \
    template T StringToInteger<T>(const char*, std::size_t, bool);                                    \
    template T StringToInteger<T>(const char*, bool);                                                 \
    template T NumberConverter::WideToInteger<T>(const orvex_wstring&, bool, bool);                   \
    template T NumberConverter::ConvertWStringToType<T>(const orvex_wstring&, bool);                  \
    template std::uint8_t NumberConverter::GetNumberOfDigits<T>(T);                                   \
    template std::string NumberConverter::ConvertToString<T>(T);                                      \
    template char* NumberConverter::ConvertToString<T>(T, std::uint16_t, char*);                      \
    template orvex_wstring NumberConverter::ConvertToWString<T>(T);

// char is treated as a small integer, not as a character: the value 65 is written as "65".
ORVEX_NUMBER_INSTANCES(char)
ORVEX_NUMBER_INSTANCES(unsigned char)
ORVEX_NUMBER_INSTANCES(short)
ORVEX_NUMBER_INSTANCES(unsigned short)
ORVEX_NUMBER_INSTANCES(int)
ORVEX_NUMBER_INSTANCES(unsigned int)
ORVEX_NUMBER_INSTANCES(long long)
ORVEX_NUMBER_INSTANCES(unsigned long long)
#undef ORVEX_NUMBER_INSTANCES

template float NumberConverter::ConvertWStringToType<float>(const orvex_wstring&, bool);
template double NumberConverter::ConvertWStringToType<double>(const orvex_wstring&, bool);
// The overload that fills a caller's buffer has no floating instance, because WriteInteger relies
// on make_unsigned, which does not accept floating types.
template std::string NumberConverter::ConvertToString<float>(float);
template std::string NumberConverter::ConvertToString<double>(double);
template orvex_wstring NumberConverter::ConvertToWString<float>(float);
template orvex_wstring NumberConverter::ConvertToWString<double>(double);

} // namespace Support
} // namespace Orvex
