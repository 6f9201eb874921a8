#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFoldRule.h"
#include "Support/TypedDataWrapper/Conversions/IntervalStructFields.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <sql.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Orvex {
namespace Support {

class ConversionResult;

// How a number fits the one field of a single-field or SECOND interval.
enum IntervalFieldFit : std::uint8_t
{
    IFF_FITS,
    // Digits after the point were dropped; the value stands.
    IFF_FRACTION_CUT,
    // More digits than the leading precision, or above 999,999,999.
    IFF_OVERFLOW,
    // A NaN, or a seconds precision outside 0 to 9: nothing can be written.
    IFF_NO_VALUE
};

struct IntervalFieldValue
{
    bool m_isNegative;
    std::uint32_t m_whole;
    // Units of 10^-p seconds for the SECOND kind, else 0.
    std::uint32_t m_fraction;
};

// A number (integer, exact numeric, float or double) as the one field of an
// interval: its magnitude becomes the field, its sign the interval's sign,
// cut toward zero, never rounded.
class NumberToIntervalField
{
public:
    static constexpr std::uint32_t MAX_FIELD = 999999999;

    template <typename T>
    static IntervalFieldFit ConvertInteger(T value, SQLULEN leadingPrecision, IntervalFieldValue& out)
    {
        static_assert(std::is_integral<T>::value, "an integer");
        // A plain char holds a signed TINYINT whatever the platform's char.
        using Number = std::conditional_t<std::is_same<T, char>::value, signed char, T>;
        const Number number = static_cast<Number>(value);
        out.m_isNegative = std::is_signed<Number>::value && (number < 0);
        out.m_fraction = 0;
        // Unsigned arithmetic, so that the most negative value has its true magnitude.
        const unsigned long long magnitude = out.m_isNegative
            ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(number))
            : static_cast<unsigned long long>(number);
        if (!Fits(magnitude, leadingPrecision))
        {
            return IFF_OVERFLOW;
        }
        out.m_whole = static_cast<std::uint32_t>(magnitude);
        return IFF_FITS;
    }

    // Without a fraction field a fraction with a non-zero digit is cut; with
    // one, any digit beyond the seconds precision counts as cut, zero or not.
    static IntervalFieldFit ConvertNumeric(const TDWExactNumericType& value,
        SQLULEN leadingPrecision,
        bool hasFractionField,
        short secondsPrecision,
        IntervalFieldValue& out);

    template <typename F>
    static IntervalFieldFit ConvertApproximate(
        F value, SQLULEN leadingPrecision, bool hasFractionField, short secondsPrecision, IntervalFieldValue& out)
    {
        static_assert(std::is_floating_point<F>::value, "float or double");
        out.m_isNegative = false;
        out.m_fraction = 0;
        if (std::isnan(value) || (hasFractionField && !IsSecondsPrecision(secondsPrecision)))
        {
            return IFF_NO_VALUE;
        }
        out.m_isNegative = value < 0;
        // A float cannot hold 999,999,999; its bound is the float next to it.
        const F bound = std::is_same<F, float>::value ? static_cast<F>(1e9f) : static_cast<F>(MAX_FIELD);
        const F magnitude = std::fabs(value);
        if (!(magnitude <= bound))
        {
            return IFF_OVERFLOW;
        }
        const F whole = std::trunc(magnitude);
        if (!Fits(static_cast<unsigned long long>(whole), leadingPrecision))
        {
            return IFF_OVERFLOW;
        }
        out.m_whole = static_cast<std::uint32_t>(whole);
        const F rest = magnitude - whole;
        if (!hasFractionField)
        {
            return (0 != rest) ? IFF_FRACTION_CUT : IFF_FITS;
        }
        const F scaled = rest * static_cast<F>(orvex_pow10(static_cast<unsigned int>(secondsPrecision)));
        const F kept = std::trunc(scaled);
        out.m_fraction = static_cast<std::uint32_t>(kept);
        return (kept < scaled) ? IFF_FRACTION_CUT : IFF_FITS;
    }

    template <typename T>
    static IntervalFieldFit ConvertNumber(
        const T& value, SQLULEN leadingPrecision, bool hasFractionField, short secondsPrecision, IntervalFieldValue& out)
    {
        if constexpr (std::is_integral<T>::value)
        {
            return ConvertInteger(value, leadingPrecision, out);
        }
        else if constexpr (std::is_floating_point<T>::value)
        {
            return ConvertApproximate(value, leadingPrecision, hasFractionField, secondsPrecision, out);
        }
        else
        {
            static_assert(std::is_same<T, TDWExactNumericType>::value, "a number");
            return ConvertNumeric(value, leadingPrecision, hasFractionField, secondsPrecision, out);
        }
    }

    // Null, "FractionalTrunc", or "IntervalFieldOverflow" with the side of
    // the sign (no side for IFF_NO_VALUE).
    static ConversionResult* Report(IntervalFieldFit fit, bool isNegative);

    // The number of type T in `source` into an SQL target holding V. The
    // converted length is set first, also for a NULL source.
    template <typename T, typename V, typename Holder>
    static ConversionResult* ConvertToSqlTarget(Holder& source, SqlData& target)
    {
        target.SetConvertedLength(sizeof(V));
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        if constexpr (std::is_same<T, SQL_NUMERIC_STRUCT>::value)
        {
            TDWExactNumericType value;
            if (ConversionResult* failure = LoadNumeric(source, value))
            {
                return failure;
            }
            return ConvertToInterval<V>(value, target);
        }
        else
        {
            return ConvertToInterval<V>(ReadNumber<T>(source), target);
        }
    }

    // The SQL number of type T into the application's structure of the kind
    // `code`. The converted length is set first, also for a NULL source.
    template <typename T>
    static ConversionResult* ConvertToCTarget(SqlData& source, SqlCData& target, SQLINTERVAL code)
    {
        target.SetConvertedLength(sizeof(SQL_INTERVAL_STRUCT));
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        return ConvertToIntervalStruct(ReadNumber<T>(source), target, code);
    }

private:
    // The application's numeric structure with the scale written into it;
    // its precision byte and the descriptor's precision and scale are not read.
    static ConversionResult* LoadNumeric(SqlCData& source, TDWExactNumericType& value);

    template <typename T, typename Holder>
    static T ReadNumber(Holder& source)
    {
        if constexpr (std::is_arithmetic<T>::value)
        {
            return ReadValue<T>(source);
        }
        else
        {
            return *static_cast<const T*>(static_cast<const void*>(ValueBytes(source)));
        }
    }

    // Into the TDW value of an SQL target: TDWSingleFieldInterval, or
    // TDWSecondInterval with the target's seconds precision. The value is
    // written only when it fits; the sign also when only the value overflows,
    // except for an integer, whose sign is known only with its value.
    template <typename V, typename T>
    static ConversionResult* ConvertToInterval(const T& value, SqlData& target)
    {
        using Ops = TDWIntervalOps<V>;
        constexpr bool hasFraction = std::is_same<V, TDWSecondInterval>::value;
        const SqlTypeMetadata& metadata = *target.GetMetadata();
        IntervalFieldValue field;
        const IntervalFieldFit fit = ConvertNumber(
            value, metadata.GetLengthOrIntervalPrecision(), hasFraction, metadata.GetPrecision(), field);
        V& interval = *static_cast<V*>(target.GetBuffer());
        if ((IFF_NO_VALUE != fit) && (!std::is_integral<T>::value || (IFF_OVERFLOW != fit)))
        {
            Ops::Sign(interval) = field.m_isNegative;
        }
        if ((IFF_FITS == fit) || (IFF_FRACTION_CUT == fit))
        {
            Ops::SetField(interval, 0, field.m_whole);
            if constexpr (hasFraction)
            {
                Ops::SetField(interval, 1, field.m_fraction);
            }
        }
        return Report(fit, field.m_isNegative);
    }

    // Into the application's SQL_INTERVAL_STRUCT of a single-field kind or
    // SECOND: interval_type and interval_sign are written whenever the value
    // has a sign, the kind's field (and fraction) only when it fits; every
    // other byte keeps what the application held.
    template <typename T>
    static ConversionResult* ConvertToIntervalStruct(const T& value, SqlCData& target, SQLINTERVAL code)
    {
        const bool hasFraction = (SQL_IS_SECOND == code);
        const SqlCTypeMetadata& metadata = target.GetMetadata();
        IntervalFieldValue field;
        const IntervalFieldFit fit = ConvertNumber(
            value, metadata.GetLengthOrIntervalPrecision(), hasFraction, metadata.GetPrecision(), field);
        if (IFF_NO_VALUE != fit)
        {
            SQL_INTERVAL_STRUCT structure = IntervalStructFields::Load(target);
            structure.interval_type = code;
            structure.interval_sign = field.m_isNegative ? SQL_TRUE : SQL_FALSE;
            if (IFF_OVERFLOW != fit)
            {
                IntervalStructFields::Field(structure, static_cast<IntervalField>(code - 1)) = field.m_whole;
                if (hasFraction)
                {
                    IntervalStructFields::Field(structure, IF_FRACTION) = field.m_fraction;
                }
            }
            IntervalStructFields::Store(target, structure);
        }
        return Report(fit, field.m_isNegative);
    }

    static bool IsSecondsPrecision(short precision) { return (0 <= precision) && (precision <= 9); }

    static bool Fits(unsigned long long magnitude, SQLULEN leadingPrecision)
    {
        return (magnitude <= MAX_FIELD) && (NumberConverter::GetNumberOfDigits(magnitude) <= leadingPrecision);
    }
};

} // namespace Support
} // namespace Orvex
