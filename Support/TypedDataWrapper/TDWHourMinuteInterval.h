#pragma once

#include "Support/TypedDataWrapper/TDWIntervalOps.h"

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

/// INTERVAL HOUR TO MINUTE; the leading field is not reduced.
class TDWHourMinuteInterval
{
public:
    unsigned int m_hour;
    unsigned int m_minute;
    bool m_isNegative;

    /// Zero, positive.
    TDWHourMinuteInterval();

    /// Stores the fields; throws the type's value error when the value fails
    /// IsValid. A zero value is made positive.
    TDWHourMinuteInterval(unsigned int in_hour, unsigned int in_minute, bool in_isNegative);

    /// The full parser on the text in the application's encoding.
    TDWHourMinuteInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, bool in_throwOnError);

    /// Zero, then the full parser with leading precision 9.
    TDWHourMinuteInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWHourMinuteInterval(const std::string& in_text, bool in_throwOnError);
    TDWHourMinuteInterval(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWHourMinuteInterval(const char* in_text, bool in_throwOnError);

    /// The full parser with its leading-precision check.
    void Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, bool in_throwOnError);

    /// The full parser with leading precision 9.
    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;
    static bool Validate(unsigned int in_hour, unsigned int in_minute);
    void SetToInvalidValue();

    bool operator==(const TDWHourMinuteInterval& in_other) const;
    bool operator!=(const TDWHourMinuteInterval& in_other) const;
    bool operator<(const TDWHourMinuteInterval& in_other) const;
    bool operator<=(const TDWHourMinuteInterval& in_other) const;
    bool operator>(const TDWHourMinuteInterval& in_other) const;
    bool operator>=(const TDWHourMinuteInterval& in_other) const;

    /// Flips the sign in place; zero stays positive.
    TDWHourMinuteInterval& operator-();

    std::string ToString() const;

    /// Sum and difference; a leading field above 999,999,999 throws the value error.
    TDWHourMinuteInterval operator+(const TDWHourMinuteInterval& in_other) const;
    TDWHourMinuteInterval operator-(const TDWHourMinuteInterval& in_other) const;
    /// The accumulator of SUM and AVG: no bound of 999,999,999; a sum that the
    /// 32-bit field cannot hold throws "IntervalArithOverflow".
    TDWHourMinuteInterval& operator+=(const TDWHourMinuteInterval& in_other);

    /// Product and quotient by a number of any integer width, a floating-point
    /// number or an exact numeric; a product beyond 999,999,999 in the leading field, a quotient
    /// beyond the 32-bit field or a non-finite result throws "IntervalArithOverflow".
    template <typename X>
    TDWHourMinuteInterval operator*(const X& in_factor) const
    {
        return TDWIntervalOps<TDWHourMinuteInterval>::Multiply(*this, in_factor, 0);
    }

    template <typename X>
    TDWHourMinuteInterval operator/(const X& in_divisor) const
    {
        return TDWIntervalOps<TDWHourMinuteInterval>::Divide(*this, in_divisor, 0);
    }

private:
    friend struct TDWIntervalOps<TDWHourMinuteInterval>;

    static constexpr unsigned WHOLE_FIELDS = 2;
    static constexpr bool HAS_FRACTION = false;
    static constexpr uint64_t UNITS[2] = {60, 1};
    static constexpr char SEPARATORS[] = ":";
    static constexpr unsigned REQUIRED_SEPARATORS = 1;
    static constexpr SupportErrorType VALUE_ERROR = SI_ERR_INVALID_HOUR_MINUTE_INTERVAL_VALUE;
    static constexpr bool ZERO_ALWAYS_POSITIVE = true;
    static constexpr bool PRODUCT_CHECKS_OPERAND = false;
    static constexpr bool RANGE_ERROR_SHOWS_VALUE = false;
    static constexpr bool SHORT_PARSE_NEEDS_POINT = false;
    static constexpr unsigned int TDWHourMinuteInterval::* FIELDS[2] = {&TDWHourMinuteInterval::m_hour, &TDWHourMinuteInterval::m_minute};
    static constexpr bool TDWHourMinuteInterval::* SIGN = &TDWHourMinuteInterval::m_isNegative;
};
}
}
