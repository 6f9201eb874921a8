/*
 * Looks up powers of ten in a constant table, with neither a loop nor floating-point rounding.
 */
#pragma once

#include <cstdint>
#include <type_traits>

namespace Orvex
{
namespace Support
{
    /// 10^n as an unsigned 64-bit number; any n above 19 reads 10^19.
    template <typename T>
    inline uint64_t orvex_pow10(T in_n)
    {
        // A negative exponent would pass the upper-bound test below and index in front of the
        // table, so signed types are refused at compile time.
        static_assert(std::is_unsigned<T>::value, "orvex_pow10 takes an unsigned exponent");
        static constexpr uint64_t POWERS_OF_TEN[20] = {
            1ULL,
            10ULL,
            100ULL,
            1000ULL,
            10000ULL,
            100000ULL,
            1000000ULL,
            10000000ULL,
            100000000ULL,
            1000000000ULL,
            10000000000ULL,
            100000000000ULL,
            1000000000000ULL,
            10000000000000ULL,
            100000000000000ULL,
            1000000000000000ULL,
            10000000000000000ULL,
            100000000000000000ULL,
            1000000000000000000ULL,
            10000000000000000000ULL,
        };
        // 10^19 is the largest power that fits 64 bits; an exponent of 25 therefore reads entry
        // 19.
        return POWERS_OF_TEN[(in_n > 19) ? 19 : in_n];
    }
}
}
