// Integer and floating-point formatting, ns per value, beside std::to_chars on the same values.
#include "Support/NumberConverter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

using namespace Orvex::Support;

namespace
{
    // The fixed seed gives each integer benchmark the same 1024 values, so their times can be
    // compared.
    std::vector<long long> Integers()
    {
        std::mt19937_64 engine(3);
        std::vector<long long> values;
        for (int i = 0; i < 1024; ++i)
        {
            // Shifting by 0 to 59 bits spreads the lengths: unshifted values can have 19 digits,
            // while a shift of 59 leaves -16 to 15. Without it nearly all values would be very
            // long. The cast comes first so that the shift works on a signed number and negatives
            // survive.
            values.push_back(static_cast<long long>(engine()) >> (engine() % 60));
        }
        return values;
    }

    std::vector<double> Doubles(bool fixedBand)
    {
        std::mt19937_64 engine(4);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::vector<double> values;
        for (int i = 0; i < 1024; ++i)
        {
            // The fixed band draws exponents -3 to 8, so magnitudes stay at or below 100000000.
            // The other band draws -100 to 99. The remainder is cast to int before the
            // subtraction, because subtracting from the unsigned value would wrap for small
            // remainders.
            const int exponent = fixedBand ? static_cast<int>(engine() % 12) - 3 : static_cast<int>(engine() % 200) - 100;
            values.push_back(mantissa(engine) * std::pow(10.0, exponent));
        }
        return values;
    }

    void Int64ToBuffer(benchmark::State& state)
    {
        const std::vector<long long> values = Integers();
        char buffer[24];
        std::size_t i = 0;
        for (auto _ : state)
        {
            // The mask wraps the index from 1023 back to 0 without a division. It relies on the
            // vector holding exactly 1024 values, a power of two. The longest 64-bit integer text
            // is 20 characters, so 24 bytes also leave room for a terminator.
            benchmark::DoNotOptimize(NumberConverter::ConvertInt64ToString(values[i++ & 1023], sizeof(buffer), buffer));
        }
    }

    void Int64ToChars(benchmark::State& state)
    {
        const std::vector<long long> values = Integers();
        char buffer[24];
        std::size_t i = 0;
        for (auto _ : state)
        {
            // to_chars writes no terminator and returns the end of the text. Keeping that pointer
            // stops the compiler from dropping the call.
            benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof(buffer), values[i++ & 1023]).ptr);
        }
    }

    void IntNativeToWString(benchmark::State& state)
    {
        const std::vector<long long> values = Integers();
        std::size_t i = 0;
        for (auto _ : state)
        {
            // No caller buffer is passed here, so the time includes whatever it takes to produce
            // the returned string.
            benchmark::DoNotOptimize(NumberConverter::ConvertIntNativeToWString(values[i++ & 1023]));
        }
    }

    void DoubleToCharArray(benchmark::State& state)
    {
        // The values are built before the loop, and the benchmark argument picks the band: nonzero
        // for fixed, zero for the wide exponent range.
        const std::vector<double> values = Doubles(state.range(0) != 0);
        char buffer[25];
        std::size_t i = 0;
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(NumberConverter::ConvertDouble64ToCharArray(values[i++ & 1023], buffer));
        }
    }

    void DoubleToChars(benchmark::State& state)
    {
        const std::vector<double> values = Doubles(state.range(0) != 0);
        char buffer[32];
        std::size_t i = 0;
        for (auto _ : state)
        {
            // General format with precision 15 gives at most 15 significant digits. A text such as
            // -1.23456789012345e-100 takes 22 characters, so the 32-byte buffer is large enough
            // for these values.
            benchmark::DoNotOptimize(
                std::to_chars(buffer, buffer + sizeof(buffer), values[i++ & 1023], std::chars_format::general, 15).ptr);
        }
    }
}

BENCHMARK(Int64ToBuffer);
BENCHMARK(Int64ToChars);
BENCHMARK(IntNativeToWString);
// Argument 1: values in the fixed band (up to 2147483647); 0: exponent form.
BENCHMARK(DoubleToCharArray)->Arg(1)->Arg(0);
// The argument order matches DoubleToCharArray, so rows with the same argument cover the same
// doubles.
BENCHMARK(DoubleToChars)->Arg(1)->Arg(0);
