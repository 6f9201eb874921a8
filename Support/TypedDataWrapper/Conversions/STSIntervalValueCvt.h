/*
 * Turns an SQL interval into text, an integer or an exact numeric, choosing the path at compile
 * time from T and from the number of whole fields in V. Convert dispatches; the text, integer and
 * exact paths each let ConvertNull deal with a NULL source first, then read the value through Ops,
 * check it and only then write it to the target. A number can be made only from an interval with
 * one whole field, with or without a fraction. A null result means nothing was lost; a cut
 * fraction is reported beside a value that has been stored.
 */
#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCount.h"
#include "Support/TypedDataWrapper/Conversions/IntervalText.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

namespace Orvex {
namespace Support {

// What the SQL-interval-to-SQL-text-and-number families share: the SQL
// interval value type V into the SQL value type T, which is char* or
// wchar_t* for text, an integer type, or TDWExactNumericType.
template <class V, typename T>
class STSIntervalValueCvt : public ISqlToSqlConverter
{
    using Ops = TDWIntervalOps<V>;
    static constexpr bool IS_TEXT = std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value;
    static constexpr bool IS_EXACT = std::is_same<T, TDWExactNumericType>::value;
    // A type with one whole field and a fraction does not count as single here, so ToText checks
    // it the same way as one with several fields.
    static constexpr bool IS_SINGLE_FIELD = (1 == Ops::WHOLE) && !Ops::HAS_FRACTION;

    static_assert(IS_TEXT || IS_EXACT || std::is_integral<T>::value, "a text, integer or exact numeric target");

public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        // The branches not taken are discarded at compile time, so IntervalCount<T> is not
        // instantiated for a pointer or exact numeric T.
        if constexpr (IS_TEXT)
        {
            return ToText(source, target);
        }
        else if constexpr (1 < Ops::WHOLE)
        {
            // No number stands for several fields; refused before the source
            // is read, a NULL source too.
            target.SetConvertedLength(sizeof(T));
            return ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
        }
        else if constexpr (IS_EXACT)
        {
            return ToExact(source, target);
        }
        else
        {
            return ToInteger(source, target);
        }
    }

private:
    static ConversionResult* ToText(SqlData& source, SqlData& target)
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        const V& value = *static_cast<const V*>(source.GetBuffer());
        const SqlTypeMetadata& metadata = *source.GetMetadata();
        const SQLULEN leadingPrecision = metadata.GetLengthOrIntervalPrecision();
        // Single-field values skip both checks and go straight to Build, whose refusal is then the
        // only error they can get.
        if (!IS_SINGLE_FIELD)
        {
            if (!Ops::IsValid(value))
            {
                return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
            }
            // The leading field must fit the declared precision: 1234 needs four digits, so a
            // leading precision of 3 refuses it.
            if (leadingPrecision < NumberConverter::GetNumberOfDigits<unsigned int>(Ops::Field(value, 0)))
            {
                return ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT();
            }
        }
        IntervalText text;
        // The text is built in a local object first, so a refusal leaves the target without a
        // partial value.
        if (!text.Build(value, leadingPrecision, metadata.GetPrecision()))
        {
            return IntervalConversionResults::FieldOverflow(true);
        }
        text.StoreInto(target, std::is_same<T, wchar_t*>::value);
        return nullptr;
    }

    static unsigned int Fraction(const V& value)
    {
        if constexpr (Ops::HAS_FRACTION)
        {
            // The fraction is the last field, after the whole ones. A type without one takes the
            // other branch and yields 0, so ToInteger gives no warning for it.
            return Ops::Field(value, Ops::ALL - 1);
        }
        else
        {
            return 0;
        }
    }

    static ConversionResult* ToInteger(SqlData& source, SqlData& target)
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(T));
        const V& value = *static_cast<const V*>(source.GetBuffer());
        const bool isNegative = Ops::Sign(value);
        T stored;
        // The sign goes in with the magnitude because the limits of T differ on each side. An
        // error returns before WriteValue, so the target's value is not written.
        if (ConversionResult* outOfRange = IntervalCount<T>(Ops::Field(value, 0), isNegative, stored))
        {
            return outOfRange;
        }
        WriteValue(target, stored);
        // The value is already stored when this is returned: 5 seconds with a non-zero fraction
        // stores 5 and reports the cut.
        return (0 != Fraction(value)) ? IntervalConversionResults::FractionCut(isNegative) : nullptr;
    }

    static ConversionResult* ToExact(SqlData& source, SqlData& target)
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(sizeof(TDWExactNumericType));
        const V& value = *static_cast<const V*>(source.GetBuffer());
        const bool isNegative = Ops::Sign(value);
        // Fields hold magnitudes and the sign is kept apart, so the sign alone tells which end of
        // the range was passed.
        const TypeConversionOverflowSpecifier side = isNegative ? TCOS_BELOW_MINIMUM : TCOS_ABOVE_MAXIMUM;
        if (Ops::HAS_FRACTION && !Ops::IsValid(value))
        {
            return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
        }
        const SqlTypeMetadata& metadata = *target.GetMetadata();
        const short scale = metadata.GetScale();
        unsigned long long whole = Ops::Field(value, 0);
        // Precision less scale is the room before the decimal point: precision 5 and scale 2 leave
        // three digits, so 1234 is out of range.
        if (static_cast<unsigned int>(metadata.GetPrecision() - scale) < NumberConverter::GetNumberOfDigits<unsigned int>(Ops::Field(value, 0)))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(side);
        }
        TDWExactNumericType& exact = *static_cast<TDWExactNumericType*>(target.GetBuffer());
        ConversionResult* cut = nullptr;
        if constexpr (Ops::HAS_FRACTION)
        {
            // The scale is used below as an unsigned digit count and power of ten, so a negative
            // one must be stopped here.
            if ((scale < 0) || (MAX_EXACT_DIGITS < scale))
            {
                return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(side);
            }
            // The value is s + f * 10^-P; a fraction longer than P digits
            // carries into the seconds.
            const unsigned int from = static_cast<unsigned int>(std::max<short>(source.GetMetadata()->GetPrecision(), 0));
            unsigned long long fraction = Fraction(value);
            unsigned int digits = from;
            if (static_cast<unsigned int>(scale) < from)
            {
                // Digits beyond the target's scale are dropped, not rounded: 129999 at precision 6
                // becomes 12 at scale 2.
                fraction /= orvex_pow10(from - static_cast<unsigned int>(scale));
                digits = static_cast<unsigned int>(scale);
                cut = IntervalConversionResults::FractionCut(isNegative);
            }
            // With one fraction digit, 3 seconds and a fraction of 15 become 4 and 5. With no
            // digits the divisor is 1, so the entire fraction moves into the seconds.
            whole += fraction / orvex_pow10(digits);
            fraction %= orvex_pow10(digits);
            // Formed as decimal text, which the exact numeric reads without
            // any limit of a machine word.
            std::string text = std::to_string(whole);
            if (0 < scale)
            {
                text += '.';
                if (0 < digits)
                {
                    const std::string digitsText = std::to_string(fraction);
                    // Leading zeros restore the place value: 5 with three digits must read 005.
                    // The remainder taken above keeps the text no longer than digits, so this
                    // subtraction cannot wrap.
                    text.append(digits - digitsText.size(), '0');
                    text += digitsText;
                }
                // A scale wider than the source precision is filled on the right: 005 at scale 6
                // becomes 005000.
                text.append(static_cast<unsigned int>(scale) - digits, '0');
            }
            exact = TDWExactNumericType(text, true);
        }
        else
        {
            exact = static_cast<unsigned int>(whole);
        }
        if (isNegative)
        {
            // The number was formed from the magnitude alone, so the sign is applied last, for
            // both branches.
            exact.Negate();
        }
        return cut;
    }

    static constexpr short MAX_EXACT_DIGITS = 38;
};

} // namespace Support
} // namespace Orvex
