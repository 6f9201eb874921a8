#pragma once

#include <limits>
#include <type_traits>

namespace Orvex
{
namespace Support
{

// Compile-time comparisons of two integer types' ranges across signedness,
// used by the integer families to refuse a pair outside their rule.

// Every largest value is positive, so the unsigned 64-bit compare is exact.
template <typename S, typename T> constexpr bool MaxWithin()
{
    return static_cast<unsigned long long>(std::numeric_limits<S>::max()) <=
           static_cast<unsigned long long>(std::numeric_limits<T>::max());
}

// Every smallest value is zero or negative and fits a signed 64-bit value.
template <typename S, typename T> constexpr bool MinWithin()
{
    return static_cast<long long>(std::numeric_limits<S>::min()) >=
           static_cast<long long>(std::numeric_limits<T>::min());
}

template <typename S, typename T> constexpr bool IsIntegerPair()
{
    return std::is_integral<S>::value && std::is_integral<T>::value && !std::is_same<S, bool>::value &&
           !std::is_same<T, bool>::value;
}

} // namespace Support
} // namespace Orvex
