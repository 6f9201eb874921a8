/*
 * Implements a decimal number kept as an integer times a power of ten in a NumRegister. The
 * integer is stored in 16-bit words, lowest first, in two's complement, and a nonzero m_status
 * marks the value as invalid. Constructors, assignments and Set load the register, the Num
 * functions compute on it, and the getters and ToString read it back. Arithmetic operators check
 * the status afterwards and throw, while loading from text can leave an invalid value for the
 * caller to detect with IsValid. Scale in the methods means fraction digits, which is the negated
 * exponent.
 */
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace Support
{
namespace
{
    const std::string ZERO_STRING = "0";
    const std::string DECIMAL_STRING = ".";
    const std::string MINUS_STRING = "-";

    // Size of the digit buffer in Set; leading zeros and the trailing zeros of a plain integer do
    // not count against it.
    constexpr unsigned MAX_DIGITS = 72;
    // The register's exponent is 16 bits wide, so Set rejects text that would need a larger one.
    constexpr int MAX_EXPONENT = 32767;
    constexpr int REGISTER_EXPONENT_LIMIT = 8191;
    constexpr short QUOTIENT_EXPONENT = -18;

    bool IsDigit(char in_c)
    {
        return ('0' <= in_c) && (in_c <= '9');
    }

    // The status makes the value invalid, while the words become a zero of the shortest length, so
    // code that still reads them finds defined content.
    void SetErrorValue(NumRegister& io_register)
    {
        io_register.m_status = 1;
        io_register.m_exponent = 0;
        io_register.m_length = 2;
        io_register.m_words[0] = 0;
        io_register.m_words[1] = 0;
    }

    bool IsZero(const NumRegister& in_register)
    {
        // The comparison codes are 1 for less and 2 for equal; IsNegative tests for the 1.
        return 2 == NumCompareRegisterToZero(&in_register);
    }

    // The texts of the values that cannot be exact numerics.
    std::string NonFiniteText(double in_value)
    {
        // NaN has to be tested first: it compares false with 0 and would otherwise be reported as
        // INFINITY.
        if (std::isnan(in_value))
        {
            return "NaN";
        }
        return (in_value < 0) ? "-INFINITY" : "INFINITY";
    }
}

TDWExactNumericType::TDWExactNumericType()
{
    SetFromUnsigned(0);
}

TDWExactNumericType::TDWExactNumericType(unsigned char in_value)
{
    SetFromUnsigned(in_value);
}

TDWExactNumericType::TDWExactNumericType(char in_value)
{
    // Plain char is signed on some platforms and unsigned on others. The cast makes the byte 0xFF
    // mean -1 on both.
    SetFromSigned(static_cast<signed char>(in_value));
}

TDWExactNumericType::TDWExactNumericType(unsigned short in_value)
{
    SetFromUnsigned(in_value);
}

TDWExactNumericType::TDWExactNumericType(short in_value)
{
    SetFromSigned(in_value);
}

TDWExactNumericType::TDWExactNumericType(int in_value)
{
    SetFromSigned(in_value);
}

TDWExactNumericType::TDWExactNumericType(unsigned int in_value)
{
    SetFromUnsigned(in_value);
}

TDWExactNumericType::TDWExactNumericType(long long in_value)
{
    SetFromSigned(in_value);
}

TDWExactNumericType::TDWExactNumericType(unsigned long long in_value)
{
    SetFromUnsigned(in_value);
}

TDWExactNumericType::TDWExactNumericType(double in_value)
{
    SetFromDouble(in_value);
}

TDWExactNumericType::TDWExactNumericType(float in_value)
{
    SetFromFloat(in_value);
}

TDWExactNumericType::TDWExactNumericType(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    // Gives the register a valid zero first, so that Set never works on undefined words.
    SetFromUnsigned(0);
    Set(in_text, in_length, in_throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const char* in_text, bool in_throwOnError)
{
    SetFromUnsigned(0);
    Set(in_text, in_throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const std::string& in_text, bool in_throwOnError)
{
    SetFromUnsigned(0);
    Set(in_text, in_throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const orvex_wstring& in_text, bool in_throwOnError)
{
    SetFromUnsigned(0);
    Set(in_text, in_throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const TDWExactNumericType& in_other) : m_register(in_other.m_register)
{
    // Copying an invalid value throws, whereas assigning one copies its status silently. Methods
    // that work on a copy of this object therefore throw for an invalid value as well. ToString
    // must not copy the object, or the error path here would recurse.
    if (0 != in_other.m_register.m_status)
    {
        TDWErrors::Throw(SI_ERR_TDW_NUMERIC_VALUE_ERROR, in_other.ToString(true));
    }
}

TDWExactNumericType& TDWExactNumericType::operator=(const TDWExactNumericType& in_other)
{
    if (this != &in_other)
    {
        m_register = in_other.m_register;
    }
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(unsigned char in_value)
{
    SetFromUnsigned(in_value);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(char in_value)
{
    SetFromSigned(static_cast<signed char>(in_value));
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(unsigned short in_value)
{
    SetFromUnsigned(in_value);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(short in_value)
{
    SetFromSigned(in_value);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(int in_value)
{
    SetFromSigned(in_value);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(unsigned int in_value)
{
    SetFromUnsigned(in_value);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(const long long& in_value)
{
    SetFromSigned(in_value);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(const unsigned long long& in_value)
{
    SetFromUnsigned(in_value);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(const double& in_value)
{
    SetFromDouble(in_value);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator=(const float& in_value)
{
    SetFromFloat(in_value);
    return *this;
}

// Words from the value's bytes, a sign word on top, then the shortest normal form.
void TDWExactNumericType::SetFromUnsigned(unsigned long long in_value)
{
    m_register.m_status = 0;
    m_register.m_exponent = 0;
    for (unsigned i = 0; i < 4; ++i)
    {
        m_register.m_words[i] = static_cast<uint16_t>(in_value >> (16 * i));
    }
    // The extra zero word keeps large values positive: with all 64 bits set, the top data word is
    // 0xFFFF and would read as a sign on its own.
    m_register.m_words[4] = 0;
    m_register.m_length = 5;
    // Drops a top word that merely repeats the one below. For 5 the words 5,0,0,0,0 shrink to 5,0;
    // two words are the minimum.
    while ((2 < m_register.m_length) && (m_register.m_words[m_register.m_length - 2] == m_register.m_words[m_register.m_length - 1]))
    {
        --m_register.m_length;
    }
}

void TDWExactNumericType::SetFromSigned(long long in_value)
{
    // Going through the unsigned type keeps the two's complement bits and makes the right shifts
    // well defined for negative values.
    const unsigned long long bits = static_cast<unsigned long long>(in_value);
    m_register.m_status = 0;
    m_register.m_exponent = 0;
    for (unsigned i = 0; i < 4; ++i)
    {
        m_register.m_words[i] = static_cast<uint16_t>(bits >> (16 * i));
    }
    // The sign word is all ones for negative values. For -1 all five words are 0xFFFF and the loop
    // below leaves two of them.
    m_register.m_words[4] = (in_value < 0) ? 0xFFFF : 0x0000;
    m_register.m_length = 5;
    while ((2 < m_register.m_length) && (m_register.m_words[m_register.m_length - 2] == m_register.m_words[m_register.m_length - 1]))
    {
        --m_register.m_length;
    }
}

void TDWExactNumericType::SetFromDouble(double in_value)
{
    // NaN and the infinities have no decimal form, so a failed conversion throws; this path offers
    // no way to get an invalid value without an exception.
    if (!NumConvertIEEEDBLToRegister(&m_register, &in_value))
    {
        TDWErrors::Throw(SI_ERR_TDW_NUMERIC_VALUE_ERROR, NonFiniteText(in_value));
    }
    const short exponent = m_register.m_exponent;
    // GetPrecision also takes the exponent into account. Setting it to 0 for the call yields the
    // digits of the integer alone, and the real exponent is put back before rounding.
    m_register.m_exponent = 0;
    const int digits = GetPrecision();
    m_register.m_exponent = exponent;
    // Values with fraction digits keep 17 significant digits. With 20 digits at exponent -19 the
    // scale is 17 + 19 - 20 = 16, which leaves one integer digit and 16 fraction digits.
    if ((exponent < 0) && (17 < digits))
    {
        Round(static_cast<short>(17 - exponent - digits));
    }
    else if ((0 <= exponent) && (16 < digits))
    {
        // Integers keep 16 digits: 20 digits at exponent 0 give scale -4, so the last four places
        // are rounded away.
        Round(static_cast<short>(16 - exponent - digits));
    }
}

void TDWExactNumericType::SetFromFloat(float in_value)
{
    if (!NumConvertIEEESGLToRegister(&m_register, &in_value))
    {
        TDWErrors::Throw(SI_ERR_TDW_NUMERIC_VALUE_ERROR, NonFiniteText(in_value));
    }
    const short exponent = m_register.m_exponent;
    m_register.m_exponent = 0;
    const int digits = GetPrecision();
    m_register.m_exponent = exponent;
    // Fractions are rounded to 7 digits, but an integer is rounded only when it has more than 16
    // digits. A float such as 16777216, held with exponent 0, thus keeps all eight digits.
    if ((7 < digits) && ((exponent < 0) || (16 < digits)))
    {
        Round(static_cast<short>(7 - exponent - digits));
    }
}

void TDWExactNumericType::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    // A null pointer is read as empty text, which is then rejected like any other text without
    // digits.
    const char* const text = (nullptr == in_text) ? "" : in_text;
    const size_t length = (nullptr == in_text) ? 0 : in_length;
    // Every rejection first puts the register into the error state. Without in_throwOnError that
    // state is the only sign of failure, so the caller has to ask IsValid.
    const auto invalid = [&]() {
        SetErrorValue(m_register);
        if (in_throwOnError)
        {
            TDWErrors::Throw(SI_ERR_TDW_NUMERIC_STRING_ERROR, std::string(text, length));
        }
    };

    size_t pos = 0;
    bool negative = false;
    if ((0 < length) && (('-' == text[0]) || ('+' == text[0])))
    {
        negative = ('-' == text[0]);
        pos = 1;
    }
    // Catches empty text and a lone sign, and guarantees that text[pos] below lies inside the
    // text.
    if (pos == length)
    {
        invalid();
        return;
    }

    // Where the significant digits begin, and the fraction digits already
    // passed on the way there (zeros after "0.").
    size_t scanStart = pos;
    size_t scanEnd = pos;
    // Set only when the leading-zero branch has already passed the point, so that the later scan
    // refuses a second one.
    bool pointSeen = false;
    size_t fractionDigits = 0;
    bool onlyZeros = false;
    // Leading zeros are skipped here so that they do not use up the digit limit; "007" starts its
    // scan at the 7.
    if ('0' == text[pos])
    {
        size_t after = pos;
        while ((after < length) && ('0' == text[after]))
        {
            ++after;
        }
        if ((after < length) && IsDigit(text[after]))
        {
            scanStart = after;
        }
        else if ((after < length) && ('.' == text[after]))
        {
            // For "0.050" one zero is skipped after the point, the scan starts at the 5, and that
            // zero is remembered as a fraction digit.
            size_t next = after + 1;
            while ((next < length) && ('0' == text[next]))
            {
                ++next;
            }
            const size_t zeros = next - after - 1;
            if (next == length)
            {
                // "0." or "0.000": zero with as many fraction digits as zeros.
                onlyZeros = true;
                // The zeros are kept as scale: "0.000" becomes the digit 0 with exponent -3.
                fractionDigits = zeros;
                scanEnd = next;
            }
            else if (IsDigit(text[next]))
            {
                // The significant digits begin after the zeros, all of them fraction digits.
                scanStart = next;
                pointSeen = true;
                fractionDigits = zeros;
            }
            else
            {
                // No digit after the point and its zeros ("0.e5", "0.x").
                invalid();
                return;
            }
        }
        else
        {
            // Only zeros, or zeros followed by another character: a single digit 0.
            onlyZeros = true;
            // The scan ends behind the zeros, so an exponent may still follow, as in "0e5", and
            // other characters are refused further down.
            scanEnd = after;
        }
    }

    char digits[MAX_DIGITS];
    unsigned digitCount = 0;
    unsigned trailingZeros = 0;
    if (!onlyZeros)
    {
        // Find the span of digits and at most one point, then count.
        size_t scan = scanStart;
        // The value length stands for "no point found", since a real point lies before it.
        size_t pointAt = length;
        size_t spanDigits = 0;
        for (; scan < length; ++scan)
        {
            const char c = text[scan];
            if ('.' == c)
            {
                if (pointSeen || (pointAt != length))
                {
                    invalid();
                    return;
                }
                pointAt = scan;
                continue;
            }
            if (!IsDigit(c))
            {
                break;
            }
            ++spanDigits;
        }
        scanEnd = scan;
        size_t usedEnd = scanEnd;
        // In an integer without a point, trailing zeros move into the exponent: "1200" is stored
        // as 12 with exponent 2. At least one digit stays. After a point, trailing zeros are kept
        // because they carry the scale.
        if (!pointSeen && (pointAt == length))
        {
            while ((1 < spanDigits) && ('0' == text[usedEnd - 1]))
            {
                --usedEnd;
                --spanDigits;
                ++trailingZeros;
            }
        }
        // This bound protects the digits buffer: the copy loop below writes exactly spanDigits
        // characters. A text such as "." has none and is refused.
        if ((0 == spanDigits) || (MAX_DIGITS < spanDigits))
        {
            invalid();
            return;
        }
        if (pointSeen)
        {
            // Adds the scanned digits to the zeros passed earlier. For "0.050" that is 1 + 2 = 3,
            // giving the digits 50 with exponent -3.
            fractionDigits += spanDigits;
        }
        else if (pointAt != length)
        {
            fractionDigits = scanEnd - pointAt - 1;
        }
        for (size_t pos = scanStart; pos < usedEnd; ++pos)
        {
            if ('.' != text[pos])
            {
                digits[digitCount++] = text[pos];
            }
        }
    }
    else
    {
        digits[0] = '0';
        digitCount = 1;
    }
    // Keeps the count within what a negated 16-bit exponent can hold, and makes the cast to int
    // below exact.
    if (32767 < fractionDigits)
    {
        invalid();
        return;
    }

    int fraction = static_cast<int>(fractionDigits);
    if (scanEnd < length)
    {
        short exponent = 0;
        // Only an exponent may follow the digits, and ReadInt16 receives the rest of the text
        // after the letter.
        if ((('e' != text[scanEnd]) && ('E' != text[scanEnd])) ||
            !TDWTextFields::ReadInt16(text + scanEnd + 1, length - scanEnd - 1, exponent))
        {
            invalid();
            return;
        }
        // A positive exponent uses up fraction digits. "1.5e3" has one fraction digit, so fraction
        // becomes -2 and the result is 15 with exponent 2, that is 1500.
        fraction -= exponent;
        // A negative exponent adds fraction digits and can push the count past the limit that was
        // checked before.
        if ((exponent < 0) && (MAX_EXPONENT < fraction))
        {
            invalid();
            return;
        }
    }
    // Trailing zeros raise the exponent and fraction digits lower it: "1200e3" gives 2 + 3 = 5.
    // Fraction is at most 32767 here, so only the upper end needs a check before the cast to 16
    // bits.
    const int exponent = static_cast<int>(trailingZeros) - fraction;
    if (MAX_EXPONENT < exponent)
    {
        invalid();
        return;
    }
    NumConvertDigitStringToRegister(&m_register, static_cast<uint16_t>(digitCount), static_cast<int16_t>(exponent), digits);
    // The digit string carries no sign, so the sign is applied to the finished register.
    if (negative)
    {
        NumNegateRegister(&m_register);
    }
    // The conversion itself may still report an error through the status; without in_throwOnError
    // it stays there for IsValid.
    if ((0 != m_register.m_status) && in_throwOnError)
    {
        TDWErrors::Throw(SI_ERR_TDW_NUMERIC_STRING_ERROR, std::string(text, length));
    }
}

void TDWExactNumericType::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWExactNumericType::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWExactNumericType::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWExactNumericType::IsValid() const
{
    return 0 == m_register.m_status;
}

bool TDWExactNumericType::IsNegative() const
{
    return 1 == NumCompareRegisterToZero(&m_register);
}

short TDWExactNumericType::GetPrecision() const
{
    // Counts on a positive copy, so this object stays unchanged and the remainders are those of
    // the magnitude.
    TDWExactNumericType magnitude(*this);
    if (magnitude.IsNegative())
    {
        magnitude.Negate();
    }
    int digits = 0;
    while (!IsZero(magnitude.m_register))
    {
        uint16_t remainder = 0;
        // Takes off four digits per division. For 1234567 the first remainder is 4567 and counts
        // 4; the second is 123 with quotient zero and counts its own 3, which makes 7.
        DivideRegisterByScalar(&magnitude.m_register, 10000, &remainder);
        digits += IsZero(magnitude.m_register) ? static_cast<int>(TDWTextFields::DigitCount(remainder)) : 4;
    }
    const int exponent = m_register.m_exponent;
    // Covers the places before and after the point: 15 with exponent 2 (1500) gives 4, with
    // exponent -1 (1.5) gives 2, and with exponent -4 (0.0015) gives 4. Zero with exponent 0 gives
    // 0.
    const int precision = (0 <= exponent) ? digits + exponent : ((digits > -exponent) ? digits : -exponent);
    return static_cast<short>(precision);
}

bool TDWExactNumericType::HasFraction() const
{
    if (0 <= m_register.m_exponent)
    {
        return false;
    }
    TDWExactNumericType magnitude(*this);
    if (magnitude.IsNegative())
    {
        magnitude.Negate();
    }
    // Examines the digits behind the point from the right. For 150 with exponent -2 the second
    // remainder is 5, so there is a fraction; 100 with exponent -2 yields only zeros and counts as
    // whole.
    for (int i = 0; (i < -m_register.m_exponent) && !IsZero(magnitude.m_register); ++i)
    {
        uint16_t remainder = 0;
        DivideRegisterByScalar(&magnitude.m_register, 10, &remainder);
        if (0 != remainder)
        {
            return true;
        }
    }
    return false;
}

std::string TDWExactNumericType::ToString(bool in_leadingZero) const
{
    const int exponent = m_register.m_exponent;
    const int width = ((exponent < 0) ? -exponent : exponent) + 80;
    std::vector<char> field(static_cast<size_t>(width) + 1);
    uint16_t leadingZeros = 0;
    NumConvertRegisterToDigitString(&m_register, static_cast<uint16_t>(width), field.data(), &leadingZeros);
    const int significant = width - leadingZeros;
    int start = leadingZeros;
    // Fewer digits than fraction places: the padding zeros in the field fill the gap. For 15 with
    // exponent -4 the width is 84, so start is 79 and the text is "0.0015", or ".0015" from 80
    // without in_leadingZero.
    if (significant < -exponent)
    {
        start = width + exponent - (in_leadingZero ? 1 : 0);
    }
    else if (in_leadingZero && (significant == -exponent))
    {
        start = width + exponent - 1;
    }
    std::string text = IsNegative() ? MINUS_STRING : std::string();
    if (exponent < 0)
    {
        text.append(field.data() + start, static_cast<size_t>(width + exponent - start));
        text.append(DECIMAL_STRING);
        // The last -exponent characters of the field are the fraction, so trailing zeros of the
        // scale are printed too.
        text.append(field.data() + width + exponent, static_cast<size_t>(-exponent));
    }
    else
    {
        text.append(field.data() + start, static_cast<size_t>(width - start));
    }
    return text;
}

char* TDWExactNumericType::ToCharArray(unsigned int& out_length, bool in_leadingZero) const
{
    // Zero is written as plain "0" even when it has a scale, where ToString would print the
    // fraction zeros.
    const std::string text = (IsZero(m_register) && (m_register.m_exponent <= 0)) ? ZERO_STRING : ToString(in_leadingZero);
    // The caller owns the array and must release it with delete[]. It ends with a null character
    // that out_length does not count.
    char* result = new char[text.size() + 1];
    std::memcpy(result, text.c_str(), text.size() + 1);
    out_length = static_cast<unsigned int>(text.size());
    return result;
}

unsigned long long TDWExactNumericType::GetUInt64(bool& out_outOfRange) const
{
    uint64_t value = 0;
    // The flag has to be looked at before the value; the throwing overloads further down do this
    // for their callers.
    out_outOfRange = !NumConvertRegisterToBIT64(&m_register, &value);
    return value;
}

unsigned int TDWExactNumericType::GetUInt32(bool& out_outOfRange) const
{
    uint32_t value = 0;
    out_outOfRange = !NumConvertRegisterToBIT32(&m_register, &value);
    return value;
}

unsigned short TDWExactNumericType::GetUInt16(bool& out_outOfRange) const
{
    const unsigned int value = GetUInt32(out_outOfRange);
    // The 32-bit result is checked a second time against the narrower range. For 65537 the flag is
    // set and the cast returns 1.
    out_outOfRange = out_outOfRange || (65535U < value);
    return static_cast<unsigned short>(value);
}

unsigned char TDWExactNumericType::GetUInt8(bool& out_outOfRange) const
{
    const unsigned int value = GetUInt32(out_outOfRange);
    out_outOfRange = out_outOfRange || (255U < value);
    return static_cast<unsigned char>(value);
}

long long TDWExactNumericType::GetInt64(bool& out_outOfRange) const
{
    int64_t value = 0;
    out_outOfRange = !NumConvertRegisterToSBIT64(&m_register, &value);
    return value;
}

int TDWExactNumericType::GetInt32(bool& out_outOfRange) const
{
    int32_t value = 0;
    out_outOfRange = !NumConvertRegisterToSBIT32(&m_register, &value);
    return value;
}

short TDWExactNumericType::GetInt16(bool& out_outOfRange) const
{
    const int value = GetInt32(out_outOfRange);
    // Both ends are tested, since -32769 fits in 32 bits but not in 16.
    out_outOfRange = out_outOfRange || (value < -32768) || (32767 < value);
    return static_cast<short>(value);
}

signed char TDWExactNumericType::GetInt8(bool& out_outOfRange) const
{
    const int value = GetInt32(out_outOfRange);
    out_outOfRange = out_outOfRange || (value < -128) || (127 < value);
    return static_cast<signed char>(value);
}

float TDWExactNumericType::GetSingle(bool& out_outOfRange) const
{
    float value = 0;
    NumConvertRegisterToIEEESGL(&m_register, &value);
    // The negated comparison is true for NaN as well as for infinity, which a plain "greater than
    // FLT_MAX" would miss for NaN.
    out_outOfRange = !IsValid() || !(std::fabs(value) <= FLT_MAX);
    return value;
}

double TDWExactNumericType::GetDouble(bool& out_outOfRange) const
{
    double value = 0;
    NumConvertRegisterToIEEEDBL(&m_register, &value);
    out_outOfRange = !IsValid() || !(std::fabs(value) <= DBL_MAX);
    return value;
}

void TDWExactNumericType::ThrowOutOfRange(const char* in_target) const
{
    // The value's text comes first and the target type second, as the message parameters expect.
    TDWErrors::Throw(SI_ERR_TDW_NUMERIC_OUT_OF_RANGE_ERROR, ToString(true), std::string(in_target));
}

// The throwing conversions share one shape: the checked form, then the error with the target's name.
#define TDW_EXACT_GETTER(TYPE, NAME, TARGET)     \
    TYPE TDWExactNumericType::NAME() const       \
    {                                            \
        bool outOfRange = false;                 \
        const TYPE value = NAME(outOfRange);     \
        if (outOfRange)                          \
        {                                        \
            ThrowOutOfRange(TARGET);             \
        }                                        \
        return value;                            \
    }
// Inside each expansion the call with the bool argument picks the checked overload, so the
// throwing form does not call itself.
TDW_EXACT_GETTER(unsigned long long, GetUInt64, "uint64")
TDW_EXACT_GETTER(unsigned int, GetUInt32, "uint32")
TDW_EXACT_GETTER(unsigned short, GetUInt16, "uint16")
TDW_EXACT_GETTER(unsigned char, GetUInt8, "uint8")
TDW_EXACT_GETTER(long long, GetInt64, "int64")
TDW_EXACT_GETTER(int, GetInt32, "int32")
TDW_EXACT_GETTER(short, GetInt16, "int16")
TDW_EXACT_GETTER(signed char, GetInt8, "int8")
TDW_EXACT_GETTER(float, GetSingle, "float")
TDW_EXACT_GETTER(double, GetDouble, "double")
#undef TDW_EXACT_GETTER

TDWExactNumericType& TDWExactNumericType::Round(short in_scale)
{
    // Rounding works on exponents: scale 2 asks for exponent -2, and scale -3 asks for exponent 3,
    // the thousands.
    NumRoundRegister(&m_register, static_cast<int16_t>(-static_cast<int>(in_scale)));
    return *this;
}

TDWExactNumericType& TDWExactNumericType::Truncate(short in_scale)
{
    const int target = -static_cast<int>(in_scale);
    // At exponent 0 only a cut of integer digits changes anything: adding
    // fraction zeros to an integer is left out.
    if ((0 == m_register.m_exponent) && (target <= 0))
    {
        return *this;
    }
    // A target exponent outside the limit yields an invalid value without an exception, so callers
    // check IsValid afterwards.
    if ((target < -REGISTER_EXPONENT_LIMIT) || (REGISTER_EXPONENT_LIMIT < target))
    {
        SetErrorValue(m_register);
        return *this;
    }
    // For 12.345, held as 12345 with exponent -3, scale 1 gives target -1 and contracts by 2;
    // scale 5 gives target -5 and expands by 2.
    if (target > m_register.m_exponent)
    {
        ContractRegisterScale(&m_register, static_cast<uint16_t>(target - m_register.m_exponent));
    }
    else if (target < m_register.m_exponent)
    {
        ExpandRegisterScale(&m_register, static_cast<uint16_t>(m_register.m_exponent - target));
    }
    return *this;
}

void TDWExactNumericType::CutDigits(unsigned int in_digits)
{
    // The division runs on the magnitude so that negative numbers are cut toward zero just like
    // positive ones.
    const bool negative = IsNegative();
    if (negative)
    {
        Negate();
    }
    unsigned int rest = in_digits;
    uint16_t remainder = 0;
    // The divisor is limited to 16 bits, so large cuts go in steps of 10000: six digits take one
    // such step and then a division by 100. A register that reaches zero ends the loop early.
    while ((4 < rest) && !IsZero(m_register))
    {
        DivideRegisterByScalar(&m_register, 10000, &remainder);
        rest -= 4;
    }
    if ((0 < rest) && (rest <= 4) && !IsZero(m_register))
    {
        DivideRegisterByScalar(&m_register, static_cast<uint16_t>(orvex_pow10<unsigned int>(rest)), &remainder);
    }
    if (negative)
    {
        Negate();
    }
    // The exponent rises by the full count even after an early stop, so the place value still
    // matches. Cutting 4 from 123456 with exponent -6 leaves 12 with exponent -2.
    m_register.m_exponent = static_cast<int16_t>(m_register.m_exponent + static_cast<int>(in_digits));
}

void TDWExactNumericType::SetScale(short in_scale)
{
    const int fractionDigits = -static_cast<int>(m_register.m_exponent);
    // Surplus fraction digits are cut, not rounded: 12.345 at scale 1 becomes 12.3. Missing ones
    // are added by expanding, so 1500 held as 15 with exponent 2 expands by 2 for scale 0.
    if (in_scale < fractionDigits)
    {
        CutDigits(static_cast<unsigned int>(fractionDigits - in_scale));
    }
    else if (in_scale > fractionDigits)
    {
        ExpandRegisterScale(&m_register, static_cast<uint16_t>(in_scale - fractionDigits));
    }
}

TDWExactNumericType& TDWExactNumericType::Adjust(unsigned short in_precision, short in_scale)
{
    // The scale comes first because it changes the digit count that the loop below compares with
    // the precision.
    SetScale(in_scale);
    while (static_cast<int>(in_precision) < GetPrecision())
    {
        CutDigits(1);
    }
    return *this;
}

void TDWExactNumericType::CheckArithmetic(const char* in_operator) const
{
    // Must follow the register operation directly. When it throws, the left operand has already
    // been overwritten and holds the error status.
    if (0 != m_register.m_status)
    {
        TDWErrors::Throw(SI_ERR_TDW_NUMERIC_ARITHMETIC_ERROR, std::string(in_operator));
    }
}

TDWExactNumericType& TDWExactNumericType::operator+=(const TDWExactNumericType& in_other)
{
    NumAddRegisters(&m_register, &in_other.m_register);
    CheckArithmetic("+");
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator-=(const TDWExactNumericType& in_other)
{
    NumSubtractRegisters(&m_register, &in_other.m_register);
    CheckArithmetic("-");
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator*=(const TDWExactNumericType& in_other)
{
    // Exact where the register holds the product; past it, the factors lose low digits and the
    // product keeps its leading ones, as a result type of at most 38 digits needs.
    const NumRegister original = m_register;
    NumMultiplyRegisters(&m_register, &in_other.m_register, true);
    if (0 != m_register.m_status)
    {
        // The failed attempt has changed the register, so the factor is restored before the second
        // multiplication. This also matters when in_other is this same object.
        m_register = original;
        NumMultiplyRegisters(&m_register, &in_other.m_register);
    }
    CheckArithmetic("*");
    return *this;
}

TDWExactNumericType& TDWExactNumericType::MultiplyExact(const TDWExactNumericType& in_other)
{
    // Has no second attempt: a product the register cannot hold exactly throws here, where
    // operator*= would shorten the factors.
    NumMultiplyRegisters(&m_register, &in_other.m_register, true);
    CheckArithmetic("*");
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator/=(const TDWExactNumericType& in_other)
{
    // A zero return means failure, and the error state makes CheckArithmetic throw for it.
    if (0 == NumDivideRegisters(&m_register, &in_other.m_register, QUOTIENT_EXPONENT))
    {
        SetErrorValue(m_register);
    }
    CheckArithmetic("/");
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator+=(int in_other)
{
    return *this += TDWExactNumericType(in_other);
}

TDWExactNumericType& TDWExactNumericType::operator*=(int in_other)
{
    return *this *= TDWExactNumericType(in_other);
}

TDWExactNumericType TDWExactNumericType::operator+(const TDWExactNumericType& in_other) const
{
    // The copy keeps both operands unchanged, and it throws if the left one is invalid. The other
    // binary operators with a value operand work the same way.
    TDWExactNumericType result(*this);
    return result += in_other;
}

TDWExactNumericType TDWExactNumericType::operator-(const TDWExactNumericType& in_other) const
{
    TDWExactNumericType result(*this);
    return result -= in_other;
}

TDWExactNumericType TDWExactNumericType::operator*(const TDWExactNumericType& in_other) const
{
    TDWExactNumericType result(*this);
    return result *= in_other;
}

TDWExactNumericType TDWExactNumericType::operator/(const TDWExactNumericType& in_other) const
{
    TDWExactNumericType result(*this);
    return result /= in_other;
}

TDWExactNumericType TDWExactNumericType::operator+(int in_other) const
{
    // Starts from the integer, as the order of the summands does not matter, and only reads this
    // object.
    TDWExactNumericType result(in_other);
    return result += *this;
}

TDWExactNumericType TDWExactNumericType::operator*(int in_other) const
{
    TDWExactNumericType result(in_other);
    return result *= *this;
}

TDWExactNumericType TDWExactNumericType::operator/(const unsigned long long& in_other) const
{
    TDWExactNumericType result(*this);
    return result /= TDWExactNumericType(in_other);
}

// The remainder is what repeated subtraction of the divisor gives. It is found
// by long division: the divisor is scaled by powers of ten (an exact exponent
// shift) and subtracted at most nine times per power, so no quotient is formed
// that could exceed the register and the steps do not grow with the quotient.
TDWExactNumericType& TDWExactNumericType::operator%=(const TDWExactNumericType& in_other)
{
    // All steps run on copies, so this object keeps its value if one of them throws, and in_other
    // may be this object.
    TDWExactNumericType remainder(*this);
    TDWExactNumericType step(in_other);
    if (IsZero(step.m_register))
    {
        TDWErrors::Throw(SI_ERR_TDW_NUMERIC_ARITHMETIC_ERROR, std::string("%"));
    }
    // The result takes the sign of the dividend and the divisor's sign is dropped: -7 % 3 gives
    // -1, and 7 % -3 gives 1.
    const bool negative = remainder.IsNegative();
    if (negative)
    {
        remainder.Negate();
    }
    if (step.IsNegative())
    {
        step.Negate();
    }
    // A dividend smaller in magnitude than the divisor is its own remainder and keeps its sign and
    // exponent.
    if (remainder < step)
    {
        return *this;
    }
    // The position of the leading digit: the digits of the integer plus the exponent.
    const auto leadingDigit = [](const TDWExactNumericType& in_value) {
        TDWExactNumericType integer(in_value);
        // Cleared because GetPrecision would otherwise count the exponent itself. For 2.5, held as
        // 25 with exponent -1, the result is 2 - 1 = 1.
        integer.m_register.m_exponent = 0;
        return integer.GetPrecision() + in_value.m_register.m_exponent;
    };
    const int smallestExponent = std::min<int>(m_register.m_exponent, in_other.m_register.m_exponent);
    // For 1234 % 5 the leading positions are 4 and 1, so the shift is 3 and the step becomes 5000.
    int shift = leadingDigit(remainder) - leadingDigit(step);
    const int stepExponent = step.m_register.m_exponent + shift;
    // Checked before the cast, since the shifted exponent has to fit in 16 bits.
    if ((stepExponent < INT16_MIN) || (INT16_MAX < stepExponent))
    {
        TDWErrors::Throw(SI_ERR_TDW_NUMERIC_ARITHMETIC_ERROR, std::string("%"));
    }
    step.m_register.m_exponent = static_cast<int16_t>(stepExponent);
    // Equal leading positions can still leave the step too large, as 5000 is against 1234; one
    // place less, 500, then fits. The dividend is not below the divisor, so shift cannot fall
    // below 0.
    if (remainder < step)
    {
        --shift;
        --step.m_register.m_exponent;
    }
    for (;; --shift, --step.m_register.m_exponent)
    {
        // In 1234 % 5 the steps take 500 twice, 50 four times and 5 six times, which leaves 4. The
        // remainder stays below ten times the current step, hence at most nine subtractions.
        while (step <= remainder)
        {
            NumSubtractRegisters(&remainder.m_register, &step.m_register);
            remainder.CheckArithmetic("%");
        }
        if (0 == shift)
        {
            break;
        }
    }
    // The result gets at least as many fraction digits as the operand with the finer scale.
    if (smallestExponent < remainder.m_register.m_exponent)
    {
        ExpandRegisterScale(&remainder.m_register, static_cast<uint16_t>(remainder.m_register.m_exponent - smallestExponent));
        remainder.CheckArithmetic("%");
    }
    if (negative)
    {
        remainder.Negate();
    }
    *this = remainder;
    return *this;
}

TDWExactNumericType TDWExactNumericType::operator%(const TDWExactNumericType& in_other) const
{
    TDWExactNumericType result(*this);
    return result %= in_other;
}

void TDWExactNumericType::Negate()
{
    // Throws if the register reports an error, unlike the unary minus below, which leaves the
    // status for the caller.
    NumNegateRegister(&m_register);
    CheckArithmetic("Negate");
}

// Changes this object instead of returning a negated copy.
TDWExactNumericType& TDWExactNumericType::operator-()
{
    NumNegateRegister(&m_register);
    return *this;
}

int TDWExactNumericType::Compare(const TDWExactNumericType& in_other) const
{
    // Returns 1 for less, 2 for equal and 3 for greater. The operators below rely on these codes,
    // and !=, <= and >= test by excluding one of them.
    return NumCompareRegisters(&m_register, &in_other.m_register);
}

bool TDWExactNumericType::operator==(const TDWExactNumericType& in_other) const
{
    return 2 == Compare(in_other);
}

bool TDWExactNumericType::operator!=(const TDWExactNumericType& in_other) const
{
    return 2 != Compare(in_other);
}

bool TDWExactNumericType::operator<(const TDWExactNumericType& in_other) const
{
    return 1 == Compare(in_other);
}

bool TDWExactNumericType::operator<=(const TDWExactNumericType& in_other) const
{
    return 3 != Compare(in_other);
}

bool TDWExactNumericType::operator>(const TDWExactNumericType& in_other) const
{
    return 3 == Compare(in_other);
}

bool TDWExactNumericType::operator>=(const TDWExactNumericType& in_other) const
{
    return 1 != Compare(in_other);
}

bool TDWExactNumericType::operator==(int in_other) const
{
    // The integer becomes a temporary exact numeric, so the comparison follows the same rules as
    // between two values.
    return *this == TDWExactNumericType(in_other);
}

bool TDWExactNumericType::operator<(int in_other) const
{
    return *this < TDWExactNumericType(in_other);
}

bool TDWExactNumericType::operator<=(int in_other) const
{
    return *this <= TDWExactNumericType(in_other);
}

bool TDWExactNumericType::operator>(int in_other) const
{
    return *this > TDWExactNumericType(in_other);
}

bool TDWExactNumericType::operator>=(int in_other) const
{
    return *this >= TDWExactNumericType(in_other);
}

const NumRegister& TDWExactNumericType::GetRegister() const
{
    return m_register;
}

NumRegister& TDWExactNumericType::GetRegister()
{
    // Gives direct write access that skips the checks above; whoever writes must keep status,
    // length, words and exponent consistent.
    return m_register;
}
}
}
