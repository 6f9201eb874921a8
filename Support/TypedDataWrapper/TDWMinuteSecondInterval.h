#pragma once

#include "Support/TypedDataWrapper/TDWIntervalOps.h"

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

/// INTERVAL MINUTE TO SECOND; the leading field is not reduced and the fraction counts
/// units of 10^-p, p being the fractional-seconds precision of the value's column.
class TDWMinuteSecondInterval
{
public:
    unsigned int m_minute;
    unsigned int m_second;
    unsigned int m_fraction;
    bool m_isNegative;

    /// Zero, positive.
    TDWMinuteSecondInterval();

    /// Stores the fields; throws the type's value error when the value fails
    /// IsValid. A zero value is made positive.
    TDWMinuteSecondInterval(unsigned int in_minute, unsigned int in_second, unsigned int in_fraction, bool in_isNegative);

    /// The full parser on the text in the application's encoding.
    TDWMinuteSecondInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError);

    /// Zero, then the short parser.
    TDWMinuteSecondInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWMinuteSecondInterval(const std::string& in_text, bool in_throwOnError);
    TDWMinuteSecondInterval(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWMinuteSecondInterval(const char* in_text, bool in_throwOnError);

    /// The full parser: leading-precision and fraction-digit checks, the fraction
    /// scaled to units of 10^-in_fractionPrecision.
    void Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError);

    /// The short parser: no precision checks; the fraction is the
    /// number its digits spell (".050" holds 50), with no unit of its own.
    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;
    static bool Validate(unsigned int in_minute, unsigned int in_second, unsigned int in_fraction);
    void SetToInvalidValue();

    bool operator==(const TDWMinuteSecondInterval& in_other) const;
    bool operator!=(const TDWMinuteSecondInterval& in_other) const;
    bool operator<(const TDWMinuteSecondInterval& in_other) const;
    bool operator<=(const TDWMinuteSecondInterval& in_other) const;
    bool operator>(const TDWMinuteSecondInterval& in_other) const;
    bool operator>=(const TDWMinuteSecondInterval& in_other) const;

    /// Flips the sign in place; zero stays positive.
    TDWMinuteSecondInterval& operator-();

    /// The fraction in exactly in_precision characters (0 to 9).
    std::string ToString(unsigned short in_precision) const;
    /// The number of digits of the stored fraction as the precision.
    std::string ToString() const;

    /// Sum and difference at seconds precision in_precision (0 to 9); a leading
    /// field above 999,999,999 throws the value error.
    TDWMinuteSecondInterval Add(const TDWMinuteSecondInterval& in_other, short in_precision) const;
    TDWMinuteSecondInterval Subtract(const TDWMinuteSecondInterval& in_other, short in_precision) const;

    /// Product and quotient by a number of any integer width, a floating-point
    /// number or an exact numeric, the precision clamped into 0..9; a product beyond 999,999,999 in
    /// the leading field, a quotient beyond the 32-bit field or a non-finite
    /// result throws "IntervalArithOverflow".
    template <typename X>
    TDWMinuteSecondInterval Multiply(const X& in_factor, short in_precision) const
    {
        return TDWIntervalOps<TDWMinuteSecondInterval>::Multiply(*this, in_factor, in_precision);
    }

    template <typename X>
    TDWMinuteSecondInterval Divide(const X& in_divisor, short in_precision) const
    {
        return TDWIntervalOps<TDWMinuteSecondInterval>::Divide(*this, in_divisor, in_precision);
    }

private:
    friend struct TDWIntervalOps<TDWMinuteSecondInterval>;

    static constexpr unsigned WHOLE_FIELDS = 2;
    static constexpr bool HAS_FRACTION = true;
    static constexpr uint64_t UNITS[2] = {60, 1};
    static constexpr char SEPARATORS[] = ":.";
    static constexpr unsigned REQUIRED_SEPARATORS = 1;
    static constexpr SupportErrorType VALUE_ERROR = SI_ERR_INVALID_MINUTE_SECOND_INTERVAL_VALUE;
    static constexpr bool ZERO_ALWAYS_POSITIVE = true;
    static constexpr bool PRODUCT_CHECKS_OPERAND = false;
    static constexpr bool RANGE_ERROR_SHOWS_VALUE = false;
    static constexpr bool SHORT_PARSE_NEEDS_POINT = false;
    static constexpr unsigned int TDWMinuteSecondInterval::* FIELDS[3] = {&TDWMinuteSecondInterval::m_minute, &TDWMinuteSecondInterval::m_second, &TDWMinuteSecondInterval::m_fraction};
    static constexpr bool TDWMinuteSecondInterval::* SIGN = &TDWMinuteSecondInterval::m_isNegative;
};
}
}
