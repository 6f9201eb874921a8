#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"

#include <limits>
#include <type_traits>

namespace Orvex {
namespace Support {

// The signed count an interval's single field (or whole seconds) stands for,
// as an integer of type T: the stored number, or the range result. Unsigned
// targets refuse every negative value, a negative zero too.
template <typename T>
ConversionResult* IntervalCount(unsigned long long magnitude, bool isNegative, T& out)
{
    static_assert(std::is_integral<T>::value, "an integer target");
    if (!isNegative)
    {
        if (static_cast<unsigned long long>(std::numeric_limits<T>::max()) < magnitude)
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM);
        }
        out = static_cast<T>(magnitude);
        return nullptr;
    }
    if (std::is_unsigned<T>::value ||
        (static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1 < magnitude))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
    }
    out = static_cast<T>(-static_cast<long long>(magnitude));
    return nullptr;
}

} // namespace Support
} // namespace Orvex
