/*
 * Converts a timestamp, read from an SQL value or from the application's structure, into a
 * timestamp, a time, a date or text. Every Convert overload goes through ConvertIfServed to
 * FromSource, which reads a TDWTimestamp and picks the path. SQL sources may lose a fraction or
 * time of day and report it as a truncation. Application sources first pass FromCTimestamp, which
 * refuses impossible values and, for SQL datetime targets, any loss. The two free functions at the
 * end reach the text path directly, without those checks.
 */
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"

#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextWriter.h"
#include "Support/TypedDataWrapper/Conversions/FractionPrecision.h"
#include "Support/TypedDataWrapper/Conversions/ServedConvert.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <sqltypes.h>

#include <cstring>
#include <memory>
#include <type_traits>

namespace Orvex
{
namespace Support
{
namespace
{
    constexpr const char* SOURCE_PATH = "TypedDataWrapper/Conversions/TimestampCvt";

    template <typename T>
    constexpr bool IsText = std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value;

    // Application structures can be filled from an SQL source only; both overloads that write an
    // SQL holder exclude them.
    template <typename T>
    constexpr bool IsCStructure = std::is_same<T, tagTIMESTAMP_STRUCT>::value || std::is_same<T, tagTIME_STRUCT>::value ||
                                  std::is_same<T, tagDATE_STRUCT>::value;

    DatetimeTextWriter TextOf(const TDWTimestamp& in_value, short in_precision)
    {
        const DatetimeTextWriter::Fields fields = {in_value.m_year, in_value.m_month, in_value.m_day, in_value.m_hour,
                                             in_value.m_minute, in_value.m_second, in_value.m_fraction};
        return DatetimeTextWriter(fields, true, in_precision, ConversionUtilities::s_keepZeroTimestampFraction);
    }

    // The fraction counts as time too: midnight exactly has no time, but midnight plus the
    // smallest fraction has.
    bool HasTime(const TDWTimestamp& in_value)
    {
        return (0 != in_value.m_hour) || (0 != in_value.m_minute) || (0 != in_value.m_second) || (0 != in_value.m_fraction);
    }

    // Reports a lost part of the time as a fractional truncation, even when whole hours were
    // dropped. Null means nothing was lost.
    ConversionResult* DroppedTime(bool in_dropped)
    {
        return in_dropped ? ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_POSITIVE) : nullptr;
    }

    // An SQL timestamp into a datetime value or structure of type T; p is the
    // target's precision where T keeps a fraction.
    template <typename T, typename Target>
    ConversionResult* FromSqlTimestamp(const TDWTimestamp& in_value, Target& out_target, short in_precision)
    {
        // Both types share one layout, so a TDWTimestamp is written for either, and the fraction
        // is the only field that can change.
        if constexpr (std::is_same<T, TDWTimestamp>::value || std::is_same<T, tagTIMESTAMP_STRUCT>::value)
        {
            TDWTimestamp value = in_value;
            std::unique_ptr<ConversionResult> result(FractionPrecision::Cut(value.m_fraction, in_precision));
            // On a field overflow the target is left unwritten. Any other result travels back with
            // the stored value.
            if (result && (TCR_DATETIME_FIELD_OVERFLOW == result->GetCode()))
            {
                return result.release();
            }
            // WriteValue copies a TDWTimestamp even when T is the application's structure, so a
            // difference in size must stop the build.
            static_assert(sizeof(T) == sizeof(TDWTimestamp), "the same layout");
            WriteValue(out_target, value);
            return result.release();
        }
        else if constexpr (std::is_same<T, TDWTime>::value)
        {
            // The date is left out without a report; only what Cut does to the fraction can
            // produce a result.
            std::uint32_t fraction = in_value.m_fraction;
            std::unique_ptr<ConversionResult> result(FractionPrecision::Cut(fraction, in_precision));
            if (result && (TCR_DATETIME_FIELD_OVERFLOW == result->GetCode()))
            {
                return result.release();
            }
            TDWTime time;
            time.m_hour = in_value.m_hour;
            time.m_minute = in_value.m_minute;
            time.m_second = in_value.m_second;
            time.m_fraction = fraction;
            WriteValue(out_target, time);
            return result.release();
        }
        else if constexpr (std::is_same<T, tagTIME_STRUCT>::value)
        {
            const tagTIME_STRUCT time = {in_value.m_hour, in_value.m_minute, in_value.m_second};
            WriteValue(out_target, time);
            // The lost date is not reported here either. 2024-03-05 10:20:30 with fraction 0 gives
            // 10:20:30 and a null result; a nonzero fraction gives the same time and a truncation.
            return DroppedTime(0 != in_value.m_fraction);
        }
        else
        {
            static_assert(std::is_same<T, TDWDate>::value || std::is_same<T, tagDATE_STRUCT>::value, "a date");
            // One tagDATE_STRUCT is written for both date types, which works only while each is
            // the same six bytes.
            static_assert(sizeof(T) == 6, "the same layout");
            const tagDATE_STRUCT date = {in_value.m_year, in_value.m_month, in_value.m_day};
            WriteValue(out_target, date);
            // 2024-03-05 00:00:00 gives the date and a null result, while 2024-03-05 10:00:00
            // gives the same date and a truncation.
            return DroppedTime(HasTime(in_value));
        }
    }

    template <typename T, typename Target>
    ConversionResult* TextInto(const TDWTimestamp& in_value, short in_precision, Target& out_target)
    {
        return TextOf(in_value, in_precision).Write(out_target, std::is_same<T, wchar_t*>::value);
    }

    // The application's timestamp into an SQL value of type T.
    template <typename T>
    ConversionResult* FromCTimestamp(const TDWTimestamp& in_value, SqlData& out_target)
    {
        // The datetime branches hold the application's fraction to the target's declared
        // precision. The text and date branches make no decision with it.
        const short precision = out_target.GetMetadata()->GetPrecision();
        if constexpr (IsText<T>)
        {
            if (!TDWTimestamp::Validate(in_value))
            {
                return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
            }
            // For text, null means only that the value is valid. FromSource writes the text
            // afterwards, whereas the other branches write the target themselves.
            return nullptr;
        }
        else if constexpr (std::is_same<T, TDWTimestamp>::value)
        {
            // An impossible date or time never becomes an SQL value.
            if (!TDWTimestamp::Validate(in_value) || !FractionPrecision::IsValid(precision))
            {
                return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
            }
            // The value is stored whole, without a cut, before its fraction is compared with the
            // precision. A fraction that does not fit therefore gives an overflow with the target
            // already written.
            WriteValue(out_target, in_value);
            return FractionPrecision::Fits(in_value.m_fraction, precision) ? nullptr : ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
        }
        else if constexpr (std::is_same<T, TDWTime>::value)
        {
            // The length is set ahead of the checks, so it is there for a refused value too.
            out_target.SetConvertedLength(sizeof(TDWTime));
            if (!TDWTimestamp::Validate(in_value))
            {
                // An impossible value has a different result here and for dates than for text and
                // timestamps, which report a field overflow.
                return ConversionResult::INVALID_DATETIME_VALUE_CONV_RESULT();
            }
            // A fraction with too many digits is refused here, before FromSqlTimestamp could cut
            // it and merely report a truncation.
            if (!FractionPrecision::IsValid(precision) || !FractionPrecision::Fits(in_value.m_fraction, precision))
            {
                return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
            }
            return FromSqlTimestamp<TDWTime>(in_value, out_target, precision);
        }
        else
        {
            static_assert(std::is_same<T, TDWDate>::value, "a date");
            out_target.SetConvertedLength(sizeof(TDWDate));
            if (!TDWTimestamp::Validate(in_value))
            {
                return ConversionResult::INVALID_DATETIME_VALUE_CONV_RESULT();
            }
            // Unlike an SQL source, where a lost time is a truncation, an application value with
            // any time of day is refused and no date is written.
            if (HasTime(in_value))
            {
                return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
            }
            return FromSqlTimestamp<TDWDate>(in_value, out_target, precision);
        }
    }

    // A timestamp from either side into the member's target; the NULL rule
    // has been applied.
    template <typename T, typename Source, typename Target>
    ConversionResult* FromSource(Source& in_source, Target& out_target)
    {
        // The same read serves both sides because the application's timestamp structure has the
        // layout of TDWTimestamp.
        const TDWTimestamp value = ReadValue<TDWTimestamp>(in_source);
        if constexpr (std::is_same<Source, SqlCData>::value)
        {
            // A non-null result ends the conversion. Null lets text go on to be written; for the
            // other types the work is already done.
            if (ConversionResult* refused = FromCTimestamp<T>(value, out_target))
            {
                return refused;
            }
            if constexpr (IsText<T>)
            {
                // The unique_ptr frees the warning when the error below replaces it.
                std::unique_ptr<ConversionResult> result(TextInto<T>(value, FractionPrecision::Of(in_source), out_target));
                // A parameter is never cut silently into an SQL value.
                if (result && (TCR_STRING_RIGHT_TRUNCATION_WARNING == result->GetCode()))
                {
                    return ConversionResult::STRING_TRUNCATION_ERR_CONV_RESULT();
                }
                return result.release();
            }
            return nullptr;
        }
        else if constexpr (IsText<T>)
        {
            // Text from an SQL source keeps a truncation warning as it is, so a short application
            // buffer gives a warning and not an error.
            return TextInto<T>(value, FractionPrecision::Of(in_source), out_target);
        }
        else
        {
            return FromSqlTimestamp<T>(value, out_target, FractionPrecision::Of(out_target));
        }
    }
}

template <typename T>
ConversionResult* TimestampCvt<T>::Convert(SqlData& in_source, SqlCData& out_target)
{
    return ConvertIfServed<IsText<T> || IsCStructure<T>>(
        SOURCE_PATH, in_source, out_target, [](auto& io_source, auto& io_target) { return FromSource<T>(io_source, io_target); });
}

template <typename T>
ConversionResult* TimestampCvt<T>::Convert(SqlData& in_source, SqlData& out_target)
{
    return ConvertIfServed<!IsCStructure<T>>(
        SOURCE_PATH, in_source, out_target, [](auto& io_source, auto& io_target) { return FromSource<T>(io_source, io_target); });
}

template <typename T>
ConversionResult* TimestampCvt<T>::Convert(SqlCData& in_source, SqlData& out_target)
{
    // Application structures must stay excluded: with one as T, FromCTimestamp would reach its
    // last branch and fail the static_assert there. The generic lambda keeps that body from being
    // instantiated.
    return ConvertIfServed<!IsCStructure<T>>(
        SOURCE_PATH, in_source, out_target, [](auto& io_source, auto& io_target) { return FromSource<T>(io_source, io_target); });
}

// Callers pass the precision themselves. The value is not validated here, and a truncation warning
// is returned unchanged.
ConversionResult* ConvertToChar(const TDWTimestamp& in_value, short in_precision, SqlData& out_target)
{
    return TextInto<char*>(in_value, in_precision, out_target);
}

ConversionResult* ConvertToWChar(const TDWTimestamp& in_value, short in_precision, SqlData& out_target)
{
    return TextInto<wchar_t*>(in_value, in_precision, out_target);
}

// These eight instantiations are what other files can link against, since the member definitions
// are in this source file.
template class TimestampCvt<TDWTimestamp>;
template class TimestampCvt<TDWTime>;
template class TimestampCvt<TDWDate>;
template class TimestampCvt<char*>;
template class TimestampCvt<wchar_t*>;
template class TimestampCvt<tagTIMESTAMP_STRUCT>;
template class TimestampCvt<tagTIME_STRUCT>;
template class TimestampCvt<tagDATE_STRUCT>;
}
}
