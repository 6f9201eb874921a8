/*
 * Turns HH:MM:SS text with an optional fraction into four numbers and back. Parse reports failure
 * through its result instead of throwing, so each caller can choose its own error code, while
 * Append throws when a field is too wide for its place. Both treat the fraction as nanoseconds,
 * that is, nine digits. Neither applies clock ranges: 99:99:99 passes through both.
 */
#pragma once
// The HH:MM:SS[.fffffffff] text shared by the time and timestamp values.

#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <cstdint>
#include <string>

namespace Orvex
{
namespace Support
{
namespace TDWTimeOfDay
{
    // ShapeError stands for null text, a wrong length or a colon out of place; problems found
    // after that, such as a bad fraction digit or a point with nothing behind it, are ValueError.
    enum class ParseResult
    {
        Ok,
        ShapeError,
        ValueError
    };

    struct Fields
    {
        unsigned short Hour;
        unsigned short Minute;
        unsigned short Second;
        uint32_t Fraction;
    };

    /// Parses a time of day; the ranges are not checked.
    inline ParseResult Parse(const char* in_text, size_t in_length, Fields& out_fields)
    {
        // 8 is the length of HH:MM:SS and 18 adds the point and nine digits. These bounds also
        // cover the fixed indexes read below and keep 18 - in_length from wrapping.
        if ((nullptr == in_text) || (in_length < 8) || (in_length > 18))
        {
            return ParseResult::ShapeError;
        }
        if ((':' != in_text[2]) || (':' != in_text[5]))
        {
            return ParseResult::ShapeError;
        }
        if (('+' == in_text[0]) || ('+' == in_text[3]) || ('+' == in_text[6]))
        {
            return ParseResult::ValueError;
        }
        Fields fields = {0, 0, 0, 0};
        if (!TDWTextFields::ReadUInt16(in_text, 2, fields.Hour) ||
            !TDWTextFields::ReadUInt16(in_text + 3, 2, fields.Minute) ||
            !TDWTextFields::ReadUInt16(in_text + 6, 2, fields.Second))
        {
            return ParseResult::ValueError;
        }
        if (8 < in_length)
        {
            if (('.' != in_text[8]) || (9 == in_length))
            {
                return ParseResult::ValueError;
            }
            uint32_t fraction = 0;
            for (size_t pos = 9; pos < in_length; ++pos)
            {
                if ((in_text[pos] < '0') || (in_text[pos] > '9'))
                {
                    return ParseResult::ValueError;
                }
                fraction = fraction * 10 + static_cast<uint32_t>(in_text[pos] - '0');
            }
            // Scales the digits to nanoseconds: 12:30:00.25 has length 11, so 25 is multiplied by
            // ten to the 7th, giving 250000000. With at most nine digits the result fits in 32
            // bits.
            fields.Fraction = fraction * static_cast<uint32_t>(orvex_pow10<unsigned int>(static_cast<unsigned int>(18 - in_length)));
        }
        // Assigned only on success, so a failed parse leaves the caller's fields as they were.
        out_fields = fields;
        return ParseResult::Ok;
    }

    /// Writes HH:MM:SS and, for a non-zero fraction and precision, '.' and the
    /// first digits of the nine-digit fraction (cut, not rounded).
    inline void Append(std::string& io_text, const Fields& in_fields, unsigned short in_precision)
    {
        if ((99 < in_fields.Hour) || (99 < in_fields.Minute) || (99 < in_fields.Second))
        {
            TDWErrors::ThrowFieldTooWide();
        }
        TDWTextFields::AppendPadded(io_text, in_fields.Hour, 2);
        io_text.push_back(':');
        TDWTextFields::AppendPadded(io_text, in_fields.Minute, 2);
        io_text.push_back(':');
        TDWTextFields::AppendPadded(io_text, in_fields.Second, 2);
        const unsigned short precision = (9 < in_precision) ? 9 : in_precision;
        if ((0 < precision) && (0 != in_fields.Fraction))
        {
            if (999999999 < in_fields.Fraction)
            {
                TDWErrors::ThrowFieldTooWide();
            }
            std::string digits;
            // Padding to nine digits before the cut keeps the leading zeros: 5000000 becomes
            // 005000000, and precision 3 writes .005.
            TDWTextFields::AppendPadded(digits, in_fields.Fraction, 9);
            io_text.push_back('.');
            io_text.append(digits, 0, precision);
        }
    }
}
}
}
