#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/NarrowText.h"
#include "Support/TypedDataWrapper/Conversions/TextScan.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <cstring>
#include <type_traits>

namespace Orvex
{
namespace Support
{

// The front end the text-to-date, time and timestamp parsers share: blanks,
// the escape form, the literal parse, and fraction digits.
class DatetimeTextParser
{
public:
    // The escape form of one target kind: {d '...'}, {t '...'}, {ts '...'}.
    struct Escape
    {
        const char* prefix;
        unsigned int prefixLength;
        unsigned int threshold; // only a longer text is taken as the escape form
    };

    // Trims the text, unwraps the escape form and parses the literal into
    // `value`. Null when the literal is a valid value; otherwise the result
    // of the failure (blank text and a broken escape form depend on the
    // direction).
    ConversionResult* Parse(const char* text, unsigned int length, bool fromApplication, const Escape& escape)
    {
        if (!TextScan::Trim(text, length, true))
        {
            return DirectionalFailure(fromApplication);
        }
        if (('{' == *text) && (length > escape.threshold))
        {
            if ((0 != std::strncmp(text, escape.prefix, escape.prefixLength)) ||
                (0 != std::strncmp(text + length - 2, "'}", 2)))
            {
                return DirectionalFailure(fromApplication);
            }
            text += escape.prefixLength;
            length -= escape.prefixLength + 2;
        }
        m_literal = text;
        m_length = length;
        m_value.Set(text, length, false);
        return m_value.IsValid() ? nullptr : ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }

    const TDWTimestamp& Value() const { return m_value; }
    TDWTimestamp& Value() { return m_value; }

    // Whether the literal starts with a date (YYYY-MM-DD, maybe negative).
    bool HasDate() const
    {
        const unsigned int s = ('-' == *m_literal) ? 1 : 0;
        return (m_length > s + 4) && ('-' == m_literal[s + 4]);
    }

    bool HasColon() const { return nullptr != std::memchr(m_literal, ':', m_length); }

    // The characters after the literal's last point.
    unsigned int FractionDigits() const
    {
        for (unsigned int i = m_length; i > 0; --i)
        {
            if ('.' == m_literal[i - 1])
            {
                return m_length - i;
            }
        }
        return 0;
    }

    // Whether the literal has more fraction digits than the target keeps.
    bool ExceedsPrecision(int precision) const { return static_cast<int>(FractionDigits()) > precision; }

    // The fraction in nanoseconds cut to `precision` digits.
    static unsigned int CutFraction(unsigned int fraction, int precision)
    {
        return fraction -
               static_cast<unsigned int>(fraction % orvex_pow10(static_cast<unsigned int>(9 - precision)));
    }

    // A precision an application can set to anything, kept to 0-9.
    static int ClampPrecision(int precision)
    {
        return (precision < 0) ? 0 : ((precision > 9) ? 9 : precision);
    }

    static ConversionResult* DirectionalFailure(bool fromApplication)
    {
        return fromApplication ? ConversionResult::INVALID_CHAR_VAL_FOR_CAST()
                               : ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }

private:
    TDWTimestamp m_value;
    const char* m_literal = nullptr;
    unsigned int m_length = 0;
};

} // namespace Support
} // namespace Orvex
