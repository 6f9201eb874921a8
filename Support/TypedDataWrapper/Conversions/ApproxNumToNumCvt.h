#pragma once

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace Orvex
{
namespace Support
{

// A float or double into an integer, truncated toward zero. The range is
// tested on the exact value before truncation; NaN has no integer value and
// is refused like a value out of range. A dropped fraction is a warning,
// except for application parameters, which drop it silently.
template <typename F, typename T>
class ApproxNumToNumCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_floating_point<F>::value && std::is_integral<T>::value,
                  "float or double to integer");

public:
    ApproxNumToNumCvt() {}
    ~ApproxNumToNumCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        return Run(source, target, true);
    }
    ConversionResult* Convert(SqlData& source, SqlData& target) override { return Run(source, target, true); }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        return Run(source, target, false);
    }

private:
    template <typename Source, typename Target>
    static ConversionResult* Run(Source& source, Target& target, bool reportFraction)
    {
        return ConvertToFixed<T>(
            source, target,
            [&](T& value) -> ConversionResult*
            {
                const double number = ReadValue<F>(source);
                if (std::isnan(number))
                {
                    return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
                }
                if (IsAboveMaximum(number))
                {
                    return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
                }
                if (number < static_cast<double>(std::numeric_limits<T>::min()))
                {
                    return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
                }
                value = static_cast<T>(number);
                if (reportFraction && (number != std::trunc(number)))
                {
                    return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT((number < 0) ? TCFTS_NEGATIVE
                                                                                            : TCFTS_POSITIVE);
                }
                return nullptr;
            });
    }

    // Up to 53 value bits the largest T is exact in a double; above, no
    // double lies between it and the next power of two.
    static bool IsAboveMaximum(double value)
    {
        constexpr int bits = std::numeric_limits<T>::digits;
        if (bits <= std::numeric_limits<double>::digits)
        {
            return value > static_cast<double>(std::numeric_limits<T>::max());
        }
        return value >= std::ldexp(1.0, bits);
    }
};

} // namespace Support
} // namespace Orvex
