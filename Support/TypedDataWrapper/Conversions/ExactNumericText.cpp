/*
 * Turns a register into decimal text in two phases. The constructor splits it once into sign,
 * digits and exponent and derives the layout counts; the other methods only read these, so nothing
 * is converted again. GetLength and FractionDigitsFitting let a caller size the output before
 * Write, which does no bounds check of its own.
 */
#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"

#include <cstring>

namespace Orvex
{
namespace Support
{
ExactNumericText::ExactNumericText(const NumRegister& in_register, bool in_leadingZero)
{
    NumRegister magnitude = in_register;
    const std::int32_t exponent = magnitude.m_exponent;
    // With the exponent cleared, the register converts as a plain integer, so its digits come out
    // without any scaling.
    magnitude.m_exponent = 0;
    m_negative = (1 == NumCompareRegisterToZero(&magnitude));
    std::uint16_t leadingZeros = 0;
    NumConvertRegisterToDigitString(&magnitude, sizeof(m_digits), m_digits, &leadingZeros);
    m_isZero = (2 == NumCompareRegisterToZero(&magnitude));
    if (m_isZero)
    {
        // Keeps exactly one digit for zero, so the text is never without digits.
        leadingZeros = sizeof(m_digits) - 1;
    }
    m_digitCount = sizeof(m_digits) - leadingZeros;
    std::memmove(m_digits, m_digits + leadingZeros, m_digitCount);
    m_trailingZeros = ((0 < exponent) && !m_isZero) ? static_cast<std::uint32_t>(exponent) : 0;
    m_scale = (exponent < 0) ? static_cast<std::uint32_t>(-exponent) : 0;
    // Digits 12345 with exponent -2 give 3 integer digits (123.45); 12 with exponent 3 gives 2 + 3
    // = 5 (12000); 5 with exponent -3 gives none (.005).
    m_integerDigits = (m_digitCount > m_scale) ? m_digitCount - m_scale + m_trailingZeros : 0;
    m_leadingZero = in_leadingZero && (0 == m_integerDigits);
}

std::uint32_t ExactNumericText::GetLength() const
{
    return (m_negative ? 1 : 0) + (m_leadingZero ? 1 : 0) + m_integerDigits + ((0 < m_scale) ? 1 + m_scale : 0);
}

std::int64_t ExactNumericText::FractionDigitsFitting(std::uint64_t in_capacity) const
{
    const std::uint64_t whole = static_cast<std::uint64_t>(GetLength()) + 1;
    // For -123.45, whole is 8 and withoutFraction 6, so a capacity of 7 yields 1 fraction digit
    // and 5 yields -1.
    const std::uint64_t withoutFraction = whole - m_scale;
    if (in_capacity < withoutFraction)
    {
        return -1;
    }
    return (in_capacity < whole) ? static_cast<std::int64_t>(in_capacity - withoutFraction) : m_scale;
}

std::uint32_t ExactNumericText::Write(char* out_text, std::uint32_t in_fractionDigits) const
{
    char* out = out_text;
    if (m_negative)
    {
        *out++ = '-';
    }
    if (m_leadingZero)
    {
        *out++ = '0';
    }
    const std::uint32_t integerFromDigits = (0 < m_integerDigits) ? m_integerDigits - m_trailingZeros : 0;
    std::memcpy(out, m_digits, integerFromDigits);
    out += integerFromDigits;
    std::memset(out, '0', m_trailingZeros);
    out += m_trailingZeros;
    const std::uint32_t kept = (in_fractionDigits < m_scale) ? in_fractionDigits : m_scale;
    if (0 < kept)
    {
        *out++ = '.';
        // The fraction is the last m_scale digits, with zeros on the left when
        // the value has fewer digits than its scale.
        const std::uint32_t padding = (m_digitCount < m_scale) ? m_scale - m_digitCount : 0;
        // A cut may end inside the padding: .005 kept to 2 digits writes two zeros and copies no
        // digit.
        const std::uint32_t zeros = (kept < padding) ? kept : padding;
        std::memset(out, '0', zeros);
        out += zeros;
        std::memcpy(out, m_digits + integerFromDigits, kept - zeros);
        out += kept - zeros;
    }
    return static_cast<std::uint32_t>(out - out_text);
}
}
}
