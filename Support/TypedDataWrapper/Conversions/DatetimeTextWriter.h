#pragma once

#include <cstdint>

namespace Orvex
{
namespace Support
{
class ConversionResult;
class SqlCData;
class SqlData;

/// The text of a time ("hh:mm:ss") or a timestamp ("[-]YYYY-MM-DD hh:mm:ss"),
/// with '.' and the first p digits of the nine-digit fraction when p is not 0
/// and the fraction is not 0 or the zero-fraction switch is on. Built once on
/// the stack and written into a target with the cut rule both share: only
/// fraction digits may be cut, the room for the '.' is always required.
class DatetimeTextWriter
{
public:
    struct Fields
    {
        short Year;
        unsigned short Month;
        unsigned short Day;
        unsigned short Hour;
        unsigned short Minute;
        unsigned short Second;
        std::uint32_t Fraction;
    };

    /// in_hasDate: a timestamp text, else a time text.
    DatetimeTextWriter(const Fields& in_fields, bool in_hasDate, short in_precision, bool in_keepZeroFraction);

    /// False when the precision is outside 0 to 9 or a field has more digits
    /// than its place in the text; nothing may be written then.
    bool IsWritable() const { return m_writable; }

    /// "DatetimeFieldOverflow" for a text that is not writable, else the text
    /// written into the target in one-byte characters (in_wide false) or in
    /// code units of the target's encoding: null, "StrRightTrunc" when
    /// non-zero fraction digits were not written, or "NumericValOutOfRange"
    /// when not even the text up to the '.' and a terminator fit.
    ConversionResult* Write(SqlData& out_target, bool in_wide) const;
    ConversionResult* Write(SqlCData& out_target, bool in_wide) const;

private:
    template <typename Target>
    ConversionResult* WriteInto(Target& out_target, bool in_wide) const;

    char m_text[32];
    char m_fraction[9];
    std::uint32_t m_length;
    std::uint32_t m_shownDigits;
    bool m_fractionShown;
    bool m_writable;
};
}
}
