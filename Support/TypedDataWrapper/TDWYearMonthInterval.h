#pragma once

#include "Support/TypedDataWrapper/TDWIntervalOps.h"

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

/// INTERVAL YEAR TO MONTH; the arithmetic works on the total number of months.
class TDWYearMonthInterval
{
public:
    unsigned int m_year;
    unsigned int m_month;
    bool m_isNegative;

    /// Zero, positive.
    TDWYearMonthInterval();

    /// Stores the fields; throws the type's value error when the value fails
    /// IsValid. A zero value is made positive.
    TDWYearMonthInterval(unsigned int in_year, unsigned int in_month, bool in_isNegative);

    /// The full parser on the text in the application's encoding.
    TDWYearMonthInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, bool in_throwOnError);

    /// Zero, then the full parser with leading precision 9.
    TDWYearMonthInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWYearMonthInterval(const std::string& in_text, bool in_throwOnError);
    TDWYearMonthInterval(const char* in_text, unsigned int in_length, bool in_throwOnError);
    TDWYearMonthInterval(const char* in_text, bool in_throwOnError);

    /// The full parser with its leading-precision check.
    void Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, bool in_throwOnError);

    /// The full parser with leading precision 9.
    void Set(const char* in_text, unsigned int in_length, bool in_throwOnError);
    void Set(const std::string& in_text, bool in_throwOnError);
    void Set(const char* in_text, bool in_throwOnError);
    void Set(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;
    static bool Validate(unsigned int in_year, unsigned int in_month);
    void SetToInvalidValue();

    bool operator==(const TDWYearMonthInterval& in_other) const;
    bool operator!=(const TDWYearMonthInterval& in_other) const;
    bool operator<(const TDWYearMonthInterval& in_other) const;
    bool operator<=(const TDWYearMonthInterval& in_other) const;
    bool operator>(const TDWYearMonthInterval& in_other) const;
    bool operator>=(const TDWYearMonthInterval& in_other) const;

    /// Flips the sign in place; zero stays positive.
    TDWYearMonthInterval& operator-();

    std::string ToString() const;

    /// Sum and difference; a leading field above 999,999,999 throws the value error.
    TDWYearMonthInterval operator+(const TDWYearMonthInterval& in_other) const;
    TDWYearMonthInterval operator-(const TDWYearMonthInterval& in_other) const;
    /// The accumulator of SUM and AVG: no bound of 999,999,999; a sum that the
    /// 32-bit field cannot hold throws "IntervalArithOverflow".
    TDWYearMonthInterval& operator+=(const TDWYearMonthInterval& in_other);

    /// Product and quotient by a number of any integer width, a floating-point
    /// number or an exact numeric; a product beyond 999,999,999 in the leading field, a quotient
    /// beyond the 32-bit field or a non-finite result throws "IntervalArithOverflow".
    template <typename X>
    TDWYearMonthInterval operator*(const X& in_factor) const
    {
        return TDWIntervalOps<TDWYearMonthInterval>::Multiply(*this, in_factor, 0);
    }

    template <typename X>
    TDWYearMonthInterval operator/(const X& in_divisor) const
    {
        return TDWIntervalOps<TDWYearMonthInterval>::Divide(*this, in_divisor, 0);
    }

private:
    friend struct TDWIntervalOps<TDWYearMonthInterval>;

    static constexpr unsigned WHOLE_FIELDS = 2;
    static constexpr bool HAS_FRACTION = false;
    static constexpr uint64_t UNITS[2] = {12, 1};
    static constexpr char SEPARATORS[] = "-";
    static constexpr unsigned REQUIRED_SEPARATORS = 1;
    static constexpr SupportErrorType VALUE_ERROR = SI_ERR_INVALID_YEAR_MONTH_INTERVAL_VALUE;
    static constexpr bool ZERO_ALWAYS_POSITIVE = true;
    static constexpr bool PRODUCT_CHECKS_OPERAND = true;
    static constexpr bool RANGE_ERROR_SHOWS_VALUE = false;
    static constexpr bool SHORT_PARSE_NEEDS_POINT = false;
    static constexpr unsigned int TDWYearMonthInterval::* FIELDS[2] = {&TDWYearMonthInterval::m_year, &TDWYearMonthInterval::m_month};
    static constexpr bool TDWYearMonthInterval::* SIGN = &TDWYearMonthInterval::m_isNegative;
};
}
}
