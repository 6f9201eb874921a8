#pragma once

#include "Support/numarith.h"

#include <cstdint>

namespace Orvex
{
namespace Support
{
/// The decimal text of an exact-numeric register: an optional '-', the integer
/// digits (a positive exponent as trailing zeros), and for a negative exponent
/// '.' and exactly that many fraction digits. No exponent notation. The text
/// is laid out arithmetically and written straight into the caller's buffer,
/// so no work buffer is needed however large the exponent.
class ExactNumericText
{
public:
    /// in_leadingZero: a value below 1 gets a '0' before the point.
    ExactNumericText(const NumRegister& in_register, bool in_leadingZero);

    bool IsZero() const { return m_isZero; }

    /// Characters of the whole text, without a terminator.
    std::uint32_t GetLength() const;

    /// Characters needed by everything but the fraction digits.
    std::uint32_t GetLengthWithoutFraction() const { return GetLength() - m_scale; }

    /// Writes the text with only the first in_fractionDigits fraction digits
    /// (the point is dropped too when none is kept) and no terminator; returns
    /// the characters written.
    std::uint32_t Write(char* out_text, std::uint32_t in_fractionDigits) const;

    std::uint32_t Write(char* out_text) const { return Write(out_text, m_scale); }

    std::uint32_t GetScale() const { return m_scale; }

    /// How many fraction digits fit into in_capacity characters together with
    /// a terminator: all of them, fewer (a cut), or -1 when not even the sign,
    /// the integer digits, the point and the terminator fit.
    std::int64_t FractionDigitsFitting(std::uint64_t in_capacity) const;

private:
    // The digits of the magnitude, most significant first; a 16-word register
    // has at most 73.
    char m_digits[80];
    std::uint32_t m_digitCount;
    std::uint32_t m_trailingZeros;
    std::uint32_t m_scale;
    std::uint32_t m_integerDigits;
    bool m_negative;
    bool m_leadingZero;
    bool m_isZero;
};
}
}
