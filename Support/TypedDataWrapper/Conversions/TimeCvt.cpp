/*
 * Turns a time of day, read from an SQL value or from the application's time structure, into a
 * time, a timestamp or text. Each Convert overload hands its two holders to ConvertIfServed
 * together with a compile-time flag saying whether T serves that direction. FromSource then brings
 * either kind of source into a TDWTime and passes it to TextInto or IntoDatetime. A null result
 * means there is nothing to report; any other result is a ConversionResult whose ownership passes
 * to the caller.
 */
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"

#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/FractionPrecision.h"
#include "Support/TypedDataWrapper/Conversions/ServedConvert.h"
#include "Support/TypedDataWrapper/LocalDateClock.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <sqltypes.h>

#include <memory>
#include <type_traits>

namespace Orvex
{
namespace Support
{
namespace
{
    constexpr const char* SOURCE_PATH = "TypedDataWrapper/Conversions/TimeCvt";

    // Text targets take their own path: they are formatted at a given precision and may be wide,
    // while the other targets are written as fixed-size values.
    template <typename T>
    constexpr bool IsText = std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value;

    template <typename T>
    constexpr bool IsCStructure = std::is_same<T, tagTIME_STRUCT>::value || std::is_same<T, tagTIMESTAMP_STRUCT>::value;

    // These types are SQL-side values, so the overload that fills an application buffer is closed
    // to them.
    template <typename T>
    constexpr bool IsSqlValue = std::is_same<T, TDWTime>::value || std::is_same<T, TDWTimestamp>::value;

    template <typename T, typename Target>
    ConversionResult* TextInto(const TDWTime& in_value, short in_precision, Target& out_target)
    {
        // A time carries no date, so the three date fields are filled with zeros.
        const DatetimeTextWriter::Fields fields = {0, 0, 0, in_value.m_hour, in_value.m_minute, in_value.m_second, in_value.m_fraction};
        return DatetimeTextWriter(fields, false, in_precision, ConversionUtilities::s_keepZeroTimeFraction)
            .Write(out_target, std::is_same<T, wchar_t*>::value);
    }

    // A time of day into a datetime value or structure of type T; the fraction
    // is cut to in_precision where T keeps one.
    template <typename T, typename Target>
    ConversionResult* IntoDatetime(const TDWTime& in_value, Target& out_target, short in_precision)
    {
        if constexpr (std::is_same<T, tagTIME_STRUCT>::value)
        {
            // This structure has no fraction field, so in_precision plays no part. A time of
            // 10:20:30 with a nonzero fraction is stored as 10:20:30 and reported as a fractional
            // truncation; with fraction 0 the result is null.
            const tagTIME_STRUCT time = {in_value.m_hour, in_value.m_minute, in_value.m_second};
            WriteValue(out_target, time);
            return (0 != in_value.m_fraction) ? ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_POSITIVE) : nullptr;
        }
        else
        {
            std::uint32_t fraction = in_value.m_fraction;
            std::unique_ptr<ConversionResult> result(FractionPrecision::Cut(fraction, in_precision));
            // A field overflow ends the conversion before the target is written. Any other result
            // is held until the value is stored and then returned with it; the unique_ptr frees it
            // if the write throws.
            if (result && (TCR_DATETIME_FIELD_OVERFLOW == result->GetCode()))
            {
                return result.release();
            }
            if constexpr (std::is_same<T, TDWTime>::value)
            {
                TDWTime time = in_value;
                time.m_fraction = fraction;
                WriteValue(out_target, time);
            }
            else
            {
                // The source has no date, so the current local date completes the timestamp. It is
                // read at each conversion, so the same time of day gives another timestamp on
                // another day.
                const LocalDateClock::Date today = LocalDateClock::Today();
                TDWTimestamp timestamp;
                timestamp.m_year = today.Year;
                timestamp.m_month = today.Month;
                timestamp.m_day = today.Day;
                timestamp.m_hour = in_value.m_hour;
                timestamp.m_minute = in_value.m_minute;
                timestamp.m_second = in_value.m_second;
                timestamp.m_fraction = fraction;
                WriteValue(out_target, timestamp);
            }
            return result.release();
        }
    }

    template <typename T, typename Source, typename Target>
    ConversionResult* FromSource(Source& in_source, Target& out_target)
    {
        if constexpr (std::is_same<Source, SqlCData>::value)
        {
            const tagTIME_STRUCT structure = ReadValue<tagTIME_STRUCT>(in_source);
            // The structure has no fraction, so 0 is checked in its place. An impossible time is
            // refused before anything reaches the target.
            if (!TDWTime::Validate(structure.hour, structure.minute, structure.second, 0))
            {
                return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
            }
            TDWTime value;
            value.m_hour = structure.hour;
            value.m_minute = structure.minute;
            value.m_second = structure.second;
            value.m_fraction = 0;
            if constexpr (IsText<T>)
            {
                return TextInto<T>(value, FractionPrecision::Of(in_source), out_target);
            }
            // The fraction is 0, so no precision can cut it.
            return IntoDatetime<T>(value, out_target, 9);
        }
        else
        {
            const TDWTime value = ReadValue<TDWTime>(in_source);
            if constexpr (IsText<T>)
            {
                // Text is printed at the source's precision, whereas a datetime target is cut to
                // its own precision below.
                return TextInto<T>(value, FractionPrecision::Of(in_source), out_target);
            }
            return IntoDatetime<T>(value, out_target, FractionPrecision::Of(out_target));
        }
    }
}

template <typename T>
ConversionResult* TimeCvt<T>::Convert(SqlData& in_source, SqlCData& out_target)
{
    // The lambda is generic, so FromSource is instantiated for a pair of holders only where the
    // lambda is called with them.
    return ConvertIfServed<!IsSqlValue<T>>(
        SOURCE_PATH, in_source, out_target, [](auto& io_source, auto& io_target) { return FromSource<T>(io_source, io_target); });
}

template <typename T>
ConversionResult* TimeCvt<T>::Convert(SqlData& in_source, SqlData& out_target)
{
    return ConvertIfServed<!IsCStructure<T>>(
        SOURCE_PATH, in_source, out_target, [](auto& io_source, auto& io_target) { return FromSource<T>(io_source, io_target); });
}

template <typename T>
ConversionResult* TimeCvt<T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    return ConvertIfServed<!IsCStructure<T>>(
        SOURCE_PATH, in_source, out_target, [](auto& io_source, auto& io_target) { return FromSource<T>(io_source, io_target); });
}

// The member definitions live in this source file, so these six instantiations are the ones other
// files can link against. A new T needs a line here and a place in the type groups above.
template class TimeCvt<TDWTime>;
template class TimeCvt<TDWTimestamp>;
template class TimeCvt<char*>;
template class TimeCvt<wchar_t*>;
template class TimeCvt<tagTIME_STRUCT>;
template class TimeCvt<tagTIMESTAMP_STRUCT>;
}
}
