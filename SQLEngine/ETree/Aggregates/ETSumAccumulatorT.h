#pragma once

#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/orvex_int128.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// The running sum that SUM and AVG keep over values of type T, delivered as an R: a double for the
// native numbers, an exact sum for NUMERIC and DECIMAL, and for the interval classes one signed
// total in the smallest unit (times the fraction unit for the classes with seconds).
//
// The interval total is wide because the 32-bit fields are not: a single DAY TO SECOND of 50,000
// days already holds more than 2^32 seconds, and a sum may pass through values its fields could
// never show on the way to one they can. The total is narrowed only when a result is written. Even
// at the largest value a field can hold (2^32 - 1 days in nanoseconds is below 2^79), 128 bits take
// more than 2^48 rows before they could wrap.
template <typename R, typename T>
class ETSumAccumulatorT
{
public:
    static constexpr bool IS_DOUBLE = std::is_same<R, double>::value;
    static constexpr bool IS_EXACT = std::is_same<R, Support::TDWExactNumericType>::value;
    static constexpr bool IS_INTERVAL = !IS_DOUBLE && !IS_EXACT;

    static_assert(!IS_DOUBLE || std::is_arithmetic<T>::value, "a double sum adds native numbers");
    static_assert(IS_DOUBLE || std::is_same<R, T>::value, "an exact or interval sum adds its own type");

    // The fraction precision matters only to the interval classes with seconds: their fractions
    // count units of 10^-precision.
    explicit ETSumAccumulatorT(short fractionPrecision = 0) : m_sum(), m_unit(FractionUnit(fractionPrecision)) {}

    void Clear() { m_sum = Sum(); }

    void Add(const T& value)
    {
        if constexpr (IS_DOUBLE)
        {
            // Signed types keep their sign, unsigned ones (2^63 and above) stay positive.
            m_sum += static_cast<double>(value);
        }
        else if constexpr (IS_EXACT)
        {
            m_sum += value;
        }
        else
        {
            m_sum += Ops::Signed(Ops::Load(value), m_unit);
        }
    }

    // Intervals: "IntervalArithOverflow" when the leading field would pass 999,999,999. A zero
    // sum is positive, however it was reached.
    void WriteSum(R& out) const
    {
        if constexpr (IS_INTERVAL)
        {
            const Wide magnitude = Magnitude();
            const Wide whole = magnitude / m_unit;
            if (static_cast<Wide>(std::numeric_limits<std::uint64_t>::max()) < whole)
            {
                Support::TDWErrors::Throw(Support::SI_ERR_INTERVAL_ARITH_OVERFLOW, std::string(ADD_OPERATOR));
            }
            out = Ops::Store(static_cast<std::uint64_t>(whole), static_cast<std::uint64_t>(magnitude % m_unit),
                IsNegative(), Ops::LEADING_MAX, ADD_OPERATOR);
        }
        else
        {
            out = m_sum;
        }
    }

    // The sum divided by count (at least 1): a double quotient; the exact quotient, which the
    // caller rounds to its result scale; an interval truncated toward zero, the sign the sum's.
    void WriteAverage(R& out, std::uint64_t count) const
    {
        if constexpr (IS_DOUBLE)
        {
            out = m_sum / static_cast<double>(count);
        }
        else if constexpr (IS_EXACT)
        {
            out = m_sum / static_cast<unsigned long long>(count);
        }
        else
        {
            // Whole and fraction come from one quotient in fraction units, which is what dividing
            // the whole seconds and carrying the remainder into the fraction gives. An average is
            // never larger than the largest value averaged, so it fits the fields.
            const Wide quotient = Magnitude() / count;
            out = Ops::Store(static_cast<std::uint64_t>(quotient / m_unit),
                static_cast<std::uint64_t>(quotient % m_unit), IsNegative(), Ops::FIELD_MAX, DIVIDE_OPERATOR);
        }
    }

    // Intervals: "LeadingPrecisionExceeded", with the result's leading precision as its parameter,
    // when the leading field has more digits (0 counting as one) than that precision allows.
    static void CheckLeadingPrecision(const R& value, const Support::SqlTypeMetadata& resultMetadata)
    {
        static_assert(IS_INTERVAL, "only interval results carry a leading precision");
        const SQLULEN precision = resultMetadata.GetLengthOrIntervalPrecision();
        if (precision < Support::NumberConverter::GetNumberOfDigits(Ops::Field(value, 0)))
        {
            throw SESqlErrorException(SESqlError(LeadingPrecisionExceeded),
                {Support::NumberConverter::ConvertUIntNativeToWString(
                    static_cast<Support::NumberConverter::UIntNative>(precision))});
        }
    }

    // Exact results: rounded half away from zero to the result scale; a carry the register cannot
    // hold is "TDWNumericArithmeticError" rather than a value stored in error.
    static void RoundToScale(R& value, short scale)
    {
        static_assert(IS_EXACT, "only exact results are rounded");
        value.Round(scale);
        if (!value.IsValid())
        {
            Support::TDWErrors::Throw(Support::SI_ERR_TDW_NUMERIC_ARITHMETIC_ERROR, std::string(ROUND_OPERATION));
        }
    }

private:
    struct NoOps
    {
    };
    using Ops = typename std::conditional<IS_INTERVAL, Support::TDWIntervalOps<R>, NoOps>::type;
    using Wide = Support::orvex_uint128;
    using Sum = typename std::conditional<IS_INTERVAL, Support::orvex_int128, R>::type;

    static constexpr const char* ADD_OPERATOR = "+";
    static constexpr const char* DIVIDE_OPERATOR = "/";
    static constexpr const char* ROUND_OPERATION = "Round";

    static std::uint64_t FractionUnit(short fractionPrecision)
    {
        if constexpr (IS_INTERVAL)
        {
            return Ops::FractionUnit(fractionPrecision);
        }
        else
        {
            return 1;
        }
    }

    bool IsNegative() const { return m_sum < 0; }

    Wide Magnitude() const { return static_cast<Wide>(IsNegative() ? -m_sum : m_sum); }

    Sum m_sum;
    std::uint64_t m_unit;
};

} // namespace SQLEngine
} // namespace Orvex
