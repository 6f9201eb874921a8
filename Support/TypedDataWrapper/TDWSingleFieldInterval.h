#pragma once

#include "Support/TypedDataWrapper/TDWIntervalOps.h"

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

/// The one value type of the single-field intervals YEAR, MONTH, DAY, HOUR and MINUTE:
/// a count of units and a sign; the unit is given by the column's type, not by the value.
class TDWSingleFieldInterval
{
public:
    unsigned int m_value;
    bool m_isNegative;

    /// Zero, positive.
    TDWSingleFieldInterval();

    /// Stores the fields; throws the type's value error when the value fails
    /// IsValid. A zero value is made positive.
    TDWSingleFieldInterval(unsigned int in_value, bool in_isNegative);

    /// The full parser on the text in the application's encoding.
    TDWSingleFieldInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, bool in_throwOnError);

    /// Zero, then the full parser with leading precision 9.
    TDWSingleFieldInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWSingleFieldInterval(const std::string& in_text, bool in_throwOnError);
    TDWSingleFieldInterval(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWSingleFieldInterval(const char* in_text, bool in_throwOnError);

    /// The full parser with its leading-precision check.
    void Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, bool in_throwOnError);

    /// The full parser with leading precision 9.
    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;
    static bool Validate(unsigned int in_value);
    void SetToInvalidValue();

    bool operator==(const TDWSingleFieldInterval& in_other) const;
    bool operator!=(const TDWSingleFieldInterval& in_other) const;
    bool operator<(const TDWSingleFieldInterval& in_other) const;
    bool operator<=(const TDWSingleFieldInterval& in_other) const;
    bool operator>(const TDWSingleFieldInterval& in_other) const;
    bool operator>=(const TDWSingleFieldInterval& in_other) const;

    /// Flips the sign in place; zero stays positive.
    TDWSingleFieldInterval& operator-();

    std::string ToString() const;

    /// Sum and difference; a leading field above 999,999,999 throws the value error.
    TDWSingleFieldInterval operator+(const TDWSingleFieldInterval& in_other) const;
    TDWSingleFieldInterval operator-(const TDWSingleFieldInterval& in_other) const;
    /// The accumulator of SUM and AVG: no bound of 999,999,999; a sum that the
    /// 32-bit field cannot hold throws "IntervalArithOverflow".
    TDWSingleFieldInterval& operator+=(const TDWSingleFieldInterval& in_other);

    /// Product and quotient by a number of any integer width, a floating-point
    /// number or an exact numeric; a product beyond 999,999,999 in the leading field, a quotient
    /// beyond the 32-bit field or a non-finite result throws "IntervalArithOverflow";
    /// an exact result whose whole part exceeds 32 bits throws "TDWNumericOutOfRangeError".
    template <typename X>
    TDWSingleFieldInterval operator*(const X& in_factor) const
    {
        return TDWIntervalOps<TDWSingleFieldInterval>::Multiply(*this, in_factor, 0);
    }

    template <typename X>
    TDWSingleFieldInterval operator/(const X& in_divisor) const
    {
        return TDWIntervalOps<TDWSingleFieldInterval>::Divide(*this, in_divisor, 0);
    }

private:
    friend struct TDWIntervalOps<TDWSingleFieldInterval>;

    static constexpr unsigned WHOLE_FIELDS = 1;
    static constexpr bool HAS_FRACTION = false;
    static constexpr uint64_t UNITS[1] = {1};
    static constexpr char SEPARATORS[] = "";
    static constexpr unsigned REQUIRED_SEPARATORS = 0;
    static constexpr SupportErrorType VALUE_ERROR = SI_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE;
    static constexpr bool ZERO_ALWAYS_POSITIVE = true;
    static constexpr bool PRODUCT_CHECKS_OPERAND = true;
    static constexpr bool RANGE_ERROR_SHOWS_VALUE = true;
    static constexpr bool SHORT_PARSE_NEEDS_POINT = false;
    static constexpr unsigned int TDWSingleFieldInterval::* FIELDS[1] = {&TDWSingleFieldInterval::m_value};
    static constexpr bool TDWSingleFieldInterval::* SIGN = &TDWSingleFieldInterval::m_isNegative;
};
}
}
