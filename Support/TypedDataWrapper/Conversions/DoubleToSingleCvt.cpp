#include "Support/TypedDataWrapper/Conversions/DoubleToSingleCvt.h"

#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"

#include <cmath>
#include <limits>

namespace Orvex
{
namespace Support
{

namespace
{

// IEEE rounding of a finite double beyond the float range, spelled out
// because the language leaves that conversion undefined: below the midpoint
// between the largest float and 2^128 it rounds to the largest float, from
// the midpoint on (a tie goes to the even neighbour, the infinity) it overflows.
float RoundToSingle(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude <= largest)
    {
        return static_cast<float>(value);
    }
    const double midpoint = largest + std::ldexp(1.0, 103);
    const float rounded =
        (magnitude < midpoint) ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
    return std::signbit(value) ? -rounded : rounded;
}

template <typename Source, typename Target> ConversionResult* Run(Source& source, Target& target)
{
    if (ConvertNull(source, target))
    {
        return nullptr;
    }
    const double value = ReadValue<double>(source);
    WriteValue<float>(target, RoundToSingle(value));
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
    }
    if (value < -largest)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
    }
    return nullptr;
}

} // namespace

ConversionResult* DoubleToSingleCvt::Convert(SqlCData& source, SqlData& target)
{
    return Run(source, target);
}

ConversionResult* DoubleToSingleCvt::Convert(SqlData& source, SqlCData& target)
{
    return Run(source, target);
}

ConversionResult* DoubleToSingleCvt::Convert(SqlData& source, SqlData& target)
{
    return Run(source, target);
}

} // namespace Support
} // namespace Orvex
