#pragma once

#include "Support/TypedDataWrapper/Conversions/DatetimeTextParser.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sqltypes.h>

namespace Orvex
{
namespace Support
{

// A timestamp literal, plain or {ts '...'}, a date (at midnight) or a time
// (today, from the local clock), into a timestamp of `precision` fraction
// digits. More digits are cut with a warning, or refused for an application
// parameter.
inline ConversionResult* StringToTimestamp(const char* text, unsigned int length, bool fromApplication,
                                           int precision, TDWTimestamp& timestamp)
{
    static const DatetimeTextParser::Escape ESCAPE = {"{ts '", 5, 25};
    DatetimeTextParser literal;
    ConversionResult* result = literal.Parse(text, length, fromApplication, ESCAPE);
    timestamp = literal.Value();
    if (nullptr != result)
    {
        return result;
    }
    if ((0 == timestamp.m_fraction) || !literal.ExceedsPrecision(precision))
    {
        return nullptr;
    }
    if (fromApplication)
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    timestamp.m_fraction = DatetimeTextParser::CutFraction(timestamp.m_fraction, precision);
    return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_POSITIVE);
}

// Text into an SQL timestamp or the application's timestamp structure,
// which share their layout.
template <typename T>
class CharToTimestampCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    CharToTimestampCvt() {}
    ~CharToTimestampCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return Run(source, target, false, target.GetMetadata().GetPrecision());
    }

    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        return Run(source, target, false, target.GetMetadata()->GetPrecision());
    }

    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        return Run(source, target, true, target.GetMetadata()->GetPrecision());
    }

private:
    template <typename Source, typename Target>
    static ConversionResult* Run(Source& source, Target& target, bool fromApplication, int precision)
    {
        return ConvertToFixed<TDWTimestamp>(
            source, target,
            [&](TDWTimestamp& timestamp)
            {
                ConversionResult* result = ParseText<T>(
                    source,
                    [&](const char* text, unsigned int length)
                    {
                        return StringToTimestamp(text, length, fromApplication,
                                                 DatetimeTextParser::ClampPrecision(precision), timestamp);
                    });
                return result;
            });
    }
};

} // namespace Support
} // namespace Orvex
