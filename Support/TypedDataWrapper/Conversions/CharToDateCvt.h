/*
 * Reads a date out of text and stores year, month and day. DatetimeTextParser does the reading,
 * StringToDate decides what a missing date or an extra time means, and the class template supplies
 * the holders for its three directions. Only the direction from an application buffer sets
 * fromApplication, which makes the rules stricter.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/DatetimeTextParser.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWDate.h"

namespace Orvex
{
namespace Support
{

// A date literal, plain or {d '...'}, into a date; a time part is dropped
// with a warning, or refused for an application parameter.
inline ConversionResult* StringToDate(const char* text, unsigned int length, bool fromApplication,
                                      TDWDate& date)
{
    static const DatetimeTextParser::Escape ESCAPE = {"{d '", 4, 15};
    DatetimeTextParser literal;
    ConversionResult* result = literal.Parse(text, length, fromApplication, ESCAPE);
    if (nullptr != result)
    {
        return result;
    }
    // A literal can parse well and still hold no date; it is refused before the date members are
    // read.
    if (!literal.HasDate())
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    const TDWTimestamp& value = literal.Value();
    // The date is stored before the time is judged, because the truncation warning goes together
    // with a usable date.
    date.Year = value.m_year;
    date.Month = value.m_month;
    date.Day = value.m_day;
    // A time of midnight loses nothing, so "2024-05-06 00:00:00" converts without a warning. With
    // "2024-05-06 10:00:00" the hour is not zero: an SQL source gives the date and a warning, an
    // application parameter a datetime overflow.
    if ((0 == value.m_hour) && (0 == value.m_minute) && (0 == value.m_second) && (0 == value.m_fraction))
    {
        return nullptr;
    }
    return fromApplication ? ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT()
                           : ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_POSITIVE);
}

// Text into an SQL date or the application's date structure, which share
// their layout.
template <typename T>
class CharToDateCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    CharToDateCvt() {}
    ~CharToDateCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return Run(source, target, false);
    }
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return Run(source, target, false);
    }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        return Run(source, target, true);
    }

private:
    template <typename Source, typename Target>
    static ConversionResult* Run(Source& source, Target& target, bool fromApplication)
    {
        // ParseText turns the holder's text into one-byte characters for either T, so StringToDate
        // needs no wide variant.
        return ConvertToFixed<TDWDate>(source, target,
                                       [&](TDWDate& date)
                                       {
                                           ConversionResult* result = ParseText<T>(
                                               source, [&](const char* text, unsigned int length)
                                               { return StringToDate(text, length, fromApplication, date); });
                                           return result;
                                       });
    }
};

} // namespace Support
} // namespace Orvex
