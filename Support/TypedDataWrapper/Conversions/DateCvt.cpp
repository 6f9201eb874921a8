/*
 * Converts a date into text, into its raw bytes or into a timestamp at midnight, with one overload
 * for each supported pair of source and target holder. Each path first lets ConvertNull deal with
 * a null source and stops there when it returns true. The text paths and the application-to-SQL
 * timestamp path then check the date, while the binary paths and those from an SQL date to a
 * timestamp pass the fields on as they were read. A null result means success; otherwise the
 * returned ConversionResult names the failure.
 */
#include "Support/TypedDataWrapper/Conversions/DateCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/TextTarget.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/orvex_wstring.h"

namespace Orvex
{
namespace Support
{

namespace
{

// YYYY-MM-DD, zero-padded, with a leading "-" for a negative year; returns
// the characters.
unsigned int FormatDate(const TDWDate& date, char* text)
{
    unsigned int n = 0;
    // Held as an int, so that flipping the sign of the lowest 16-bit year cannot overflow.
    int year = date.Year;
    if (year < 0)
    {
        text[n++] = '-';
        year = -year;
    }
    const unsigned int fields[] = {static_cast<unsigned int>(year), date.Month, date.Day};
    const unsigned int widths[] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
    {
        if (0 != f)
        {
            text[n++] = '-';
        }
        unsigned int value = fields[f];
        for (unsigned int i = widths[f]; i > 0; --i)
        {
            // Fills the field from its last place backwards, so missing digits become zeros: year
            // 987 gives '7', '8', '9', then '0', which reads 0987. Digits beyond the width would
            // be dropped without notice.
            text[n + i - 1] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        n += widths[f];
    }
    return n;
}

bool IsValid(const TDWDate& date)
{
    return TDWDate::Validate(date.Year, date.Month, date.Day);
}

// The date as text in the encoding; an impossible date has no text.
template <typename Source, typename Target>
ConversionResult* PutDateText(Source& source, Target& target, EncodingType encoding, bool wide)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const TDWDate date = ReadValue<TDWDate>(source);
    // Must come before FormatDate, which checks nothing and would print the low digits of an
    // impossible field.
    if (!IsValid(date))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    // The longest text, such as -0044-03-15, has 11 characters. No terminator is added here; the
    // count n goes to Put instead.
    char text[12];
    const unsigned int n = FormatDate(date, text);
    return TextTarget::Put(target, text, n, encoding, wide)
               ? nullptr
               : ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
}

// Midnight of the date; the other fields are cleared.
template <typename Target> void WriteMidnight(const TDWDate& date, Target& target)
{
    TIMESTAMP_STRUCT timestamp;
    std::memset(&timestamp, 0, sizeof(timestamp));
    timestamp.year = date.Year;
    timestamp.month = date.Month;
    timestamp.day = date.Day;
    WriteValue(target, timestamp);
}

// Makes no IsValid check, unlike the overload that takes an application's date.
template <typename Source, typename Target> ConversionResult* PutMidnight(Source& source, Target& target)
{
    if (!ConvertNull(source, target))
    {
        WriteMidnight(ReadValue<TDWDate>(source), target);
    }
    return nullptr;
}

} // namespace

namespace DateCvtDetail
{

// The line is that of the refusing Convert in the header, so the exception tells which direction
// was asked for.
void Refuse(int line)
{
    ThrowInvalidOperation("Convert", "TypedDataWrapper/Conversions/DateCvt", line);
}

ConversionResult* IntoText(SqlCData& source, SqlData& target, bool wide)
{
    return PutDateText(source, target, EncodingOf(target), wide);
}

ConversionResult* IntoText(SqlData& source, SqlData& target, bool wide)
{
    return PutDateText(source, target, EncodingOf(target), wide);
}

// Wide text for the application is in the driver manager's encoding.
ConversionResult* IntoText(SqlData& source, SqlCData& target, bool wide)
{
    return PutDateText(source, target, orvex_wstring::s_driverManagerEncoding, wide);
}

// The six bytes travel unchecked.
ConversionResult* IntoBinary(SqlData& source, SqlData& target)
{
    if (!ConvertNull(source, target))
    {
        target.SetLength(sizeof(TDWDate));
        WriteValue(target, ReadValue<TDWDate>(source));
    }
    return nullptr;
}

ConversionResult* IntoBinary(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    // Set before the room is checked, so the needed six bytes are reported even when the
    // conversion fails.
    target.SetConvertedLength(sizeof(TDWDate));
    if ((CapacityOf(target) < sizeof(TDWDate)) || (nullptr == target.GetDataBuffer()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    // Reached only once the buffer is known to exist and to hold all six bytes; a date is never
    // written in part.
    target.SetDataLength(sizeof(TDWDate));
    WriteValue(target, ReadValue<TDWDate>(source));
    return nullptr;
}

// An application's date is checked before it becomes an SQL timestamp.
ConversionResult* IntoTimestamp(SqlCData& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const TDWDate date = ReadValue<TDWDate>(source);
    if (!IsValid(date))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    WriteMidnight(date, target);
    return nullptr;
}

ConversionResult* IntoTimestamp(SqlData& source, SqlData& target)
{
    return PutMidnight(source, target);
}

ConversionResult* IntoTimestamp(SqlData& source, SqlCData& target)
{
    return PutMidnight(source, target);
}

} // namespace DateCvtDetail

} // namespace Support
} // namespace Orvex
