/*
 * Converts text to a time of day in two layers. Each Convert overload goes through ConvertToFixed,
 * which settles NULL and decides whether the result is stored; its callback calls Parse, where
 * ParseText passes the characters on to StringToTime for the checks. The two overloads with an SQL
 * target share IntoHolder and take the precision from that target, while the application's
 * structure gets whole seconds. No state is kept between calls.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/DatetimeTextParser.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTime.h"

#include <sqltypes.h>

namespace Orvex
{
namespace Support
{

// A time literal, plain or {t '...'}, or a timestamp whose date is dropped,
// into a time of `precision` fraction digits. More digits are cut with a
// warning, or refused for an application parameter.
inline ConversionResult* StringToTime(const char* text, unsigned int length, bool fromApplication,
                                      int precision, TDWTime& time)
{
    static const DatetimeTextParser::Escape ESCAPE = {"{t '", 4, 13};
    DatetimeTextParser literal;
    ConversionResult* result = literal.Parse(text, length, fromApplication, ESCAPE);
    if (nullptr != result)
    {
        return result;
    }
    const TDWTimestamp& value = literal.Value();
    // Midnight needs proof that a time was given: a date alone also leaves hour, minute and second
    // at zero, so without a colon it is refused, while 00:00:00 passes.
    if ((0 == value.m_hour) && (0 == value.m_minute) && (0 == value.m_second) && !literal.HasColon())
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    time.m_hour = value.m_hour;
    time.m_minute = value.m_minute;
    time.m_second = value.m_second;
    time.m_fraction = value.m_fraction;
    if (!literal.ExceedsPrecision(precision))
    {
        return nullptr;
    }
    // This is an error, so ConvertToFixed leaves the target's bytes alone although time is already
    // filled in.
    if (fromApplication)
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    time.m_fraction = DatetimeTextParser::CutFraction(time.m_fraction, precision);
    return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_POSITIVE);
}

// Text into an SQL time (with its fraction) or the application's time
// structure (whole seconds).
template <typename T>
class CharToTimeCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    CharToTimeCvt() {}
    ~CharToTimeCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return ConvertToFixed<TIME_STRUCT>(source, target,
                                           [&source](TIME_STRUCT& value)
                                           {
                                               TDWTime time;
                                               // Precision 0 because TIME_STRUCT has no fraction
                                               // field: 12:34:56.5 gives 12:34:56 and the
                                               // truncation warning, with which the value is still
                                               // stored.
                                               ConversionResult* result = Parse(source, false, 0, time);
                                               value.hour = time.m_hour;
                                               value.minute = time.m_minute;
                                               value.second = time.m_second;
                                               return result;
                                           });
    }

    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return IntoHolder(source, target, false);
    }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        return IntoHolder(source, target, true);
    }

private:
    template <typename Source>
    static ConversionResult* Parse(Source& source, bool fromApplication, int precision, TDWTime& time)
    {
        return ParseText<T>(source, [&](const char* text, unsigned int length)
                            { return StringToTime(text, length, fromApplication, precision, time); });
    }

    // Only fromApplication separates the two callers' rules: for 12:34:56.789 and a target
    // precision of 2, SQL text is cut to two fraction digits with a warning, while an application
    // parameter is refused.
    template <typename Source>
    static ConversionResult* IntoHolder(Source& source, SqlData& target, bool fromApplication)
    {
        // Read before ConvertToFixed applies the NULL rule, so the target needs its metadata even
        // when the source is NULL.
        const int precision = DatetimeTextParser::ClampPrecision(target.GetMetadata()->GetPrecision());
        return ConvertToFixed<TDWTime>(
            source, target, [&](TDWTime& time) { return Parse(source, fromApplication, precision, time); });
    }
};

} // namespace Support
} // namespace Orvex
