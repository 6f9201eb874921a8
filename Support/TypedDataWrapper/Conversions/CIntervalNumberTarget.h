#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace Orvex {
namespace Support {

class SqlData;

// The number targets of an application's interval structure: its leading
// field as an SQL integer, or its value as an SQL exact numeric.
class CIntervalNumberTarget
{
public:
    // Stores +-in_value cut to T's width (two's complement when negative) and
    // T's size as the converted length; "NumericValOutOfRange" when the value
    // lies outside T's range (the cut value stays written), so an unsigned T
    // refuses every negative value, zero included.
    template <typename T>
    static ConversionResult* StoreInteger(SqlData& out_target, std::uint32_t in_value, bool in_isNegative)
    {
        static_assert(std::is_integral<T>::value, "an integer target");
        using Bits = typename std::make_unsigned<T>::type;
        const std::uint64_t magnitude = in_value;
        const std::uint64_t bits = in_isNegative ? (0 - magnitude) : magnitude;
        WriteValue(out_target, static_cast<T>(static_cast<Bits>(bits)));
        if (!in_isNegative)
        {
            return (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                       ? ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM)
                       : nullptr;
        }
        if (std::is_unsigned<T>::value)
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM);
        }
        const std::uint64_t lowest = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1;
        return (magnitude > lowest) ? ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM) : nullptr;
    }

    // Stores +-(in_magnitude x 10^-in_digits) brought to the target type's
    // scale and checked against its precision. Cut non-zero digits give
    // "FractionalTrunc" with the value stored; a value with too many digits
    // gives "NumericValOutOfRange" and nothing is written.
    static ConversionResult* StoreExact(
        SqlData& out_target, std::uint64_t in_magnitude, unsigned int in_digits, bool in_isNegative);

    CIntervalNumberTarget() = delete;
};

} // namespace Support
} // namespace Orvex
