#include "Support/TypedDataWrapper/Conversions/DateCvt.h"

#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {

namespace {

constexpr const char* SOURCE_PATH = "TypedDataWrapper/Conversions/DateCvt";

template <typename Source>
TDWDate ReadDate(Source& source)
{
    return ReadValue<TDWDate>(source);
}

// YYYY-MM-DD, zero-padded, with a leading "-" for a negative year, and a
// NUL; returns the characters without the NUL.
unsigned int FormatDate(const TDWDate& date, char* text)
{
    unsigned int n = 0;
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
            text[n + i - 1] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        n += widths[f];
    }
    text[n] = '\0';
    return n;
}

template <typename T>
unsigned int UnitOf(EncodingType encoding)
{
    return std::is_same<T, char*>::value ? 1 : EncodingInfo::GetNumBytesInCodeUnit(encoding);
}

template <typename T>
void WriteText(const char* text, unsigned int n, unsigned char* out, EncodingType encoding)
{
    if (std::is_same<T, char*>::value)
    {
        std::memcpy(out, text, n + 1);
        return;
    }
    WideStringConverter::GetProcessConverter().ConvertFromASCIIString(
        text, static_cast<int>(n), out, static_cast<int>((n + 1) * UnitOf<T>(encoding)), encoding);
}

template <typename T, typename Source>
ConversionResult* TextIntoHolder(Source& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const TDWDate date = ReadDate(source);
    if (!TDWDate::Validate(date.Year, date.Month, date.Day))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    char text[12];
    const unsigned int n = FormatDate(date, text);
    const EncodingType encoding = EncodingOf(target);
    const unsigned int unit = UnitOf<T>(encoding);
    target.SetConvertedLength(n * unit);
    target.SetLength((n + 1) * unit);
    if (target.GetLength() < (n + 1) * unit)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    WriteText<T>(text, n, ValueBytes(target), encoding);
    return nullptr;
}

template <typename T>
ConversionResult* TextIntoApplication(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const TDWDate date = ReadDate(source);
    if (!TDWDate::Validate(date.Year, date.Month, date.Day))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    char text[12];
    const unsigned int n = FormatDate(date, text);
    const EncodingType encoding = orvex_wstring::s_driverManagerEncoding;
    const unsigned int unit = UnitOf<T>(encoding);
    target.SetConvertedLength(n * unit);
    target.SetDataLength((n + 1) * unit);
    if ((CapacityOf(target) < (n + 1) * unit) || (nullptr == target.GetDataBuffer()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    WriteText<T>(text, n, ValueBytes(target), encoding);
    return nullptr;
}

// Midnight of the date; the other fields are cleared.
template <typename Target>
void WriteMidnight(const TDWDate& date, Target& target)
{
    TIMESTAMP_STRUCT timestamp;
    std::memset(&timestamp, 0, sizeof(timestamp));
    timestamp.year = date.Year;
    timestamp.month = date.Month;
    timestamp.day = date.Day;
    WriteValue(target, timestamp);
}

} // namespace

template <>
ConversionResult* DateCvt<char*>::Convert(SqlCData& source, SqlData& target)
{
    return TextIntoHolder<char*>(source, target);
}

template <>
ConversionResult* DateCvt<char*>::Convert(SqlData& source, SqlCData& target)
{
    return TextIntoApplication<char*>(source, target);
}

template <>
ConversionResult* DateCvt<char*>::Convert(SqlData& source, SqlData& target)
{
    return TextIntoHolder<char*>(source, target);
}

template <>
ConversionResult* DateCvt<wchar_t*>::Convert(SqlCData& source, SqlData& target)
{
    return TextIntoHolder<wchar_t*>(source, target);
}

template <>
ConversionResult* DateCvt<wchar_t*>::Convert(SqlData& source, SqlCData& target)
{
    return TextIntoApplication<wchar_t*>(source, target);
}

template <>
ConversionResult* DateCvt<wchar_t*>::Convert(SqlData& source, SqlData& target)
{
    return TextIntoHolder<wchar_t*>(source, target);
}

template <>
ConversionResult* DateCvt<unsigned char*>::Convert(SqlCData&, SqlData&)
{
    ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
}

template <>
ConversionResult* DateCvt<unsigned char*>::Convert(SqlData& source, SqlCData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(TDWDate));
    if ((CapacityOf(target) < sizeof(TDWDate)) || (nullptr == target.GetDataBuffer()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
    }
    target.SetDataLength(sizeof(TDWDate));
    WriteValue(target, ReadDate(source));
    return nullptr;
}

template <>
ConversionResult* DateCvt<unsigned char*>::Convert(SqlData& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    target.SetLength(sizeof(TDWDate));
    WriteValue(target, ReadDate(source));
    return nullptr;
}

template <>
ConversionResult* DateCvt<TDWTimestamp>::Convert(SqlCData& source, SqlData& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const TDWDate date = ReadDate(source);
    if (!TDWDate::Validate(date.Year, date.Month, date.Day))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    WriteMidnight(date, target);
    return nullptr;
}

template <>
ConversionResult* DateCvt<TDWTimestamp>::Convert(SqlData&, SqlCData&)
{
    ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
}

template <>
ConversionResult* DateCvt<TDWTimestamp>::Convert(SqlData& source, SqlData& target)
{
    if (!ConvertNull(source, target))
    {
        WriteMidnight(ReadDate(source), target);
    }
    return nullptr;
}

template <>
ConversionResult* DateCvt<TIMESTAMP_STRUCT>::Convert(SqlCData&, SqlData&)
{
    ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
}

template <>
ConversionResult* DateCvt<TIMESTAMP_STRUCT>::Convert(SqlData& source, SqlCData& target)
{
    if (!ConvertNull(source, target))
    {
        WriteMidnight(ReadDate(source), target);
    }
    return nullptr;
}

template <>
ConversionResult* DateCvt<TIMESTAMP_STRUCT>::Convert(SqlData&, SqlData&)
{
    ORVEX_THROW_UNSUPPORTED_CONVERT(SOURCE_PATH);
}

} // namespace Support
} // namespace Orvex
