#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/orvex_int128.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// ROUND (IS_ROUND) or TRUNCATE of x at n decimal places (left of the point for negative n), in
// x's own type T. Integers are worked exactly in wide integers, not through a double, and a result
// that T cannot hold is "ScalarFnRangeError". Floating values follow the double formula, a half
// going toward +infinity; exact values round half away from zero. A digit count beyond what any
// value can have is clamped, never wrapped.
template <typename T, bool IS_ROUND>
class ETDecimalPlacesFnT : public ETBinaryFnT<T, std::int32_t>
{
public:
    using ETBinaryFnT<T, std::int32_t>::ETBinaryFnT;

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            const T& x = *this->template GetArgBuffer<0>();
            const std::int32_t n = *this->template GetArgBuffer<1>();
            if constexpr (std::is_same<T, Support::TDWExactNumericType>::value)
            {
                *static_cast<T*>(request.GetSqlData()->GetBuffer()) =
                    Exact(x, n, request.GetSqlData()->GetMetadata()->GetScale());
            }
            else if constexpr (std::is_integral<T>::value)
            {
                *static_cast<T*>(request.GetSqlData()->GetBuffer()) = Integer(x, n);
            }
            else
            {
                *static_cast<T*>(request.GetSqlData()->GetBuffer()) = static_cast<T>(Floating(x, n));
            }
        }
        return false;
    }

private:
    // The rounding that failed, as the exact type's arithmetic error names it.
    static constexpr const char* ROUND_OPERATION = "Round";
    // 10^20 exceeds twice every 64-bit magnitude: any further place gives the same zero.
    static constexpr std::int32_t WIDEST_INTEGER_PLACES = 20;
    // An exact value's exponent stays within this many places: a count further left of the point
    // leaves no digit, and handing it on would wrap or leave the exponent's range.
    static constexpr std::int32_t WIDEST_EXACT_PLACES = 8191;

    static T Integer(T x, std::int32_t n)
    {
        if (n >= 0)
        {
            return x;
        }
        const std::int32_t places = (n < -WIDEST_INTEGER_PLACES) ? WIDEST_INTEGER_PLACES : -n;
        Support::orvex_int128 unit = 1;
        for (std::int32_t k = 0; k < places; ++k)
        {
            unit *= 10;
        }
        const Support::orvex_int128 value = static_cast<Support::orvex_int128>(x);
        Support::orvex_int128 result = 0;
        if (IS_ROUND)
        {
            // Half toward +infinity: the floor of (x + unit / 2) / unit, in whole units.
            const Support::orvex_int128 shifted = value + unit / 2;
            Support::orvex_int128 units = shifted / unit;
            if ((shifted % unit != 0) && (shifted < 0))
            {
                --units;
            }
            result = units * unit;
        }
        else
        {
            result = (value / unit) * unit;
        }
        if ((result < static_cast<Support::orvex_int128>(std::numeric_limits<T>::min())) ||
            (result > static_cast<Support::orvex_int128>(std::numeric_limits<T>::max())))
        {
            throw SESqlErrorException(SESqlError(ScalarFnRangeError));
        }
        return static_cast<T>(result);
    }

    static double Floating(double d, std::int32_t n)
    {
        const double p = std::pow(10.0, static_cast<double>(n));
        const double q = std::pow(10.0, -static_cast<double>(n));
        const double v = d * p;
        // Past the doubles' range a finite d has no digit at that place: it stays as it is.
        if (!std::isfinite(v) && std::isfinite(d))
        {
            return d;
        }
        const double t = IS_ROUND ? std::floor(v + 0.5) : ((v < 0) ? std::ceil(v) : std::floor(v));
        // A zero is kept as it is: far left of the point q is infinite, and 0 times it no number.
        return (0.0 == t) ? t : t * q;
    }

    static short Clamped(std::int32_t n)
    {
        if (n < std::numeric_limits<short>::min())
        {
            return std::numeric_limits<short>::min();
        }
        return (n > std::numeric_limits<short>::max()) ? std::numeric_limits<short>::max() : static_cast<short>(n);
    }

    static T Exact(const T& x, std::int32_t n, short scale)
    {
        if (n < -WIDEST_EXACT_PLACES)
        {
            return T(0ULL);
        }
        T result(x);
        if (IS_ROUND)
        {
            result.Round(Clamped(n));
            if (!result.IsValid())
            {
                Support::TDWErrors::Throw(Support::SI_ERR_TDW_NUMERIC_ARITHMETIC_ERROR, std::string(ROUND_OPERATION));
            }
        }
        else if (n <= scale)
        {
            result.Truncate(Clamped(n));
        }
        return result;
    }
};

} // namespace SQLEngine
} // namespace Orvex
