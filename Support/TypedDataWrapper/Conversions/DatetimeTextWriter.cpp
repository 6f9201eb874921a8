/*
 * Builds the characters of a time or timestamp once, then copies them into an SQL or application
 * holder in narrow or wide form. The constructor checks the field widths and fills m_text and
 * m_fraction; both Write overloads share WriteInto, which works out how much fits. The small Room
 * types hide how each holder takes a length and reports its room. Lengths in the members count
 * characters without a terminator, and become bytes only when multiplied by the size of a code
 * unit.
 */
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"

#include "Support/EncodingInfo.h"
#include "Support/IWStringConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <cstring>

namespace Orvex
{
namespace Support
{
namespace
{
    // Writes exactly in_width digits, zero-padded and without a terminator; higher digits are
    // lost, which is why the constructor checks the ranges first.
    void Digits(char* out_text, std::uint32_t in_value, unsigned in_width)
    {
        for (unsigned i = in_width; i > 0; --i)
        {
            out_text[i - 1] = static_cast<char>('0' + in_value % 10);
            in_value /= 10;
        }
    }

    // Where a kind of holder keeps its room and its lengths.
    struct SqlRoom
    {
        static std::uint64_t Reserve(SqlData& io_target, std::uint64_t in_bytes)
        {
            // Asks for the length and reads it back, so that the length the holder really has
            // decides what fits.
            io_target.SetLength(static_cast<unsigned int>(in_bytes));
            return io_target.GetLength();
        }
        static void Cut(SqlData& io_target, std::uint64_t in_bytes) { io_target.SetLength(static_cast<unsigned int>(in_bytes)); }
    };

    struct CRoom
    {
        static std::uint64_t Reserve(SqlCData& io_target, std::uint64_t in_bytes)
        {
            io_target.SetDataLength(in_bytes);
            // The room is the octet length in the metadata, whatever data length was just set.
            return io_target.GetMetadata().GetOctetLength();
        }
        static void Cut(SqlCData& io_target, std::uint64_t in_bytes) { io_target.SetDataLength(in_bytes); }
    };

    // Has no general definition, so a target of another holder type does not compile.
    template <typename Target>
    struct RoomOf;
    template <>
    struct RoomOf<SqlData>
    {
        using Type = SqlRoom;
    };
    template <>
    struct RoomOf<SqlCData>
    {
        using Type = CRoom;
    };
}

DatetimeTextWriter::DatetimeTextWriter(const Fields& in_fields, bool in_hasDate, short in_precision, bool in_keepZeroFraction)
    : m_length(0), m_shownDigits(0), m_fractionShown(false), m_writable(false)
{
    const int year = (in_fields.Year < 0) ? -in_fields.Year : in_fields.Year;
    // Only the number of digits is checked, not the calendar or the clock: hour 99 passes, hour
    // 100 does not. The date fields are ignored for a time text. On failure m_text stays unfilled
    // and m_writable stays false.
    if ((in_precision < 0) || (9 < in_precision) || (99 < in_fields.Hour) || (99 < in_fields.Minute) ||
        (99 < in_fields.Second) || (999999999u < in_fields.Fraction) ||
        (in_hasDate && ((9999 < year) || (99 < in_fields.Month) || (99 < in_fields.Day))))
    {
        return;
    }
    m_writable = true;
    char* out = m_text;
    if (in_hasDate)
    {
        if (in_fields.Year < 0)
        {
            *out++ = '-';
        }
        Digits(out, static_cast<std::uint32_t>(year), 4);
        out[4] = '-';
        Digits(out + 5, in_fields.Month, 2);
        out[7] = '-';
        Digits(out + 8, in_fields.Day, 2);
        out[10] = ' ';
        out += 11;
    }
    Digits(out, in_fields.Hour, 2);
    out[2] = ':';
    Digits(out + 3, in_fields.Minute, 2);
    out[5] = ':';
    Digits(out + 6, in_fields.Second, 2);
    out += 8;
    // All nine digits are kept even if fewer are shown, because WriteInto later looks here for
    // lost non-zero digits.
    Digits(m_fraction, in_fields.Fraction, 9);
    m_fractionShown = (0 != in_precision) && ((0 != in_fields.Fraction) || in_keepZeroFraction);
    if (m_fractionShown)
    {
        *out++ = '.';
        std::memcpy(out, m_fraction, static_cast<size_t>(in_precision));
        out += in_precision;
        m_shownDigits = static_cast<std::uint32_t>(in_precision);
    }
    m_length = static_cast<std::uint32_t>(out - m_text);
}

ConversionResult* DatetimeTextWriter::Write(SqlData& out_target, bool in_wide) const
{
    return WriteInto(out_target, in_wide);
}

ConversionResult* DatetimeTextWriter::Write(SqlCData& out_target, bool in_wide) const
{
    return WriteInto(out_target, in_wide);
}

template <typename Target>
ConversionResult* DatetimeTextWriter::WriteInto(Target& out_target, bool in_wide) const
{
    using Room = typename RoomOf<Target>::Type;
    if (!m_writable)
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    const EncodingType encoding = EncodingOf(out_target);
    const std::uint64_t unit = in_wide ? EncodingInfo::GetNumBytesInCodeUnit(encoding) : 1;
    const std::uint64_t size = m_length + 1;
    // Reports the full length without the terminator, before any cut, so the caller can learn the
    // size needed even from a shortened or failed write.
    out_target.SetConvertedLength(m_length * unit);
    const std::uint64_t characters = Room::Reserve(out_target, size * unit) / unit;
    std::uint32_t written = m_length;
    std::uint32_t digits = m_shownDigits;
    if (characters < size)
    {
        // Everything up to and including the '.' and a terminator must fit.
        if (characters < size - m_shownDigits)
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        // With 12:34:56.789 the size is 13. Room for 11 leaves one digit and writes 12:34:56.7;
        // room for 10 leaves no digit, so the point goes too and 12:34:56 is written. Room for 9
        // was refused above.
        digits = static_cast<std::uint32_t>(m_shownDigits - (size - characters));
        written = m_length - (m_shownDigits - digits) - ((0 == digits) ? 1 : 0);
        Room::Cut(out_target, characters * unit);
    }
    unsigned char* buffer = ValueBytes(out_target);
    if (in_wide)
    {
        orvex_wstring::GetStringConverter()->ConvertFromASCIIString(
            m_text, static_cast<int>(written), buffer, static_cast<int>((written + 1) * unit), encoding);
    }
    else
    {
        std::memcpy(buffer, m_text, written);
        buffer[written] = '\0';
    }
    // Starts at the first digit not written, so it covers digits beyond the precision as well as
    // those cut for room: .700 cut to .7 succeeds, .789 cut to .7 reports truncation. A fraction
    // left out because the precision is 0 is not reported.
    if (m_fractionShown)
    {
        for (std::uint32_t i = digits; i < 9; ++i)
        {
            if ('0' != m_fraction[i])
            {
                return ConversionResult::STRING_TRUNCATION_CONV_RESULT();
            }
        }
    }
    return nullptr;
}
}
}
