// DECIMAL(38,10) values on the exact registers: digit text in and out, add, multiply, divide.
#include "Support/numarith.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;

namespace
{
    // 38 digits, 10 of them after the point, as digit strings with exponent -10.
    std::vector<std::string> DecimalDigits()
    {
        // The fixed seed yields the same 256 strings on every call, so the parsing, formatting and
        // arithmetic benchmarks all work on the same numbers.
        std::mt19937_64 engine(5);
        std::vector<std::string> texts;
        for (int i = 0; i < 256; ++i)
        {
            // The first digit is 1 to 9, so each value has exactly 38 significant digits and none
            // is zero, which DecimalDivide depends on for its divisors.
            std::string digits(1, static_cast<char>('1' + engine() % 9));
            for (int d = 1; d < 38; ++d)
            {
                digits += static_cast<char>('0' + engine() % 10);
            }
            texts.push_back(digits);
        }
        return texts;
    }

    std::vector<NumRegister> Decimals()
    {
        std::vector<NumRegister> values;
        for (const std::string& digits : DecimalDigits())
        {
            NumRegister r;
            // The exponent -10 puts the decimal point after the first 28 digits.
            NumConvertDigitStringToRegister(&r, static_cast<std::uint16_t>(digits.size()), -10, digits.c_str());
            values.push_back(r);
        }
        return values;
    }

    void DecimalParse(benchmark::State& state)
    {
        const std::vector<std::string> texts = DecimalDigits();
        std::size_t i = 0;
        for (auto _ : state)
        {
            // Masking with 255 wraps the index and needs exactly 256 texts.
            const std::string& digits = texts[i++ & 255];
            NumRegister r;
            NumConvertDigitStringToRegister(&r, static_cast<std::uint16_t>(digits.size()), -10, digits.c_str());
            benchmark::DoNotOptimize(r);
        }
    }

    void DecimalFormat(benchmark::State& state)
    {
        const std::vector<NumRegister> values = Decimals();
        // The same size is passed to the formatting call as its limit, so the two have to change
        // together.
        char buffer[90];
        std::uint16_t lead = 0;
        std::size_t i = 0;
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(NumConvertRegisterToDigitString(&values[i++ & 255], 90, buffer, &lead));
        }
    }

    // The same 38-digit values as 128-bit integers through std::to_chars, for scale.
    void Int128DigitsToChars(benchmark::State& state)
    {
        std::vector<unsigned __int128> values;
        for (const std::string& digits : DecimalDigits())
        {
            unsigned __int128 v = 0;
            for (char c : digits)
            {
                // Cannot overflow: the largest 38-digit value is just under 1e38, while an
                // unsigned 128-bit integer reaches about 3.4e38.
                v = v * 10 + static_cast<unsigned>(c - '0');
            }
            values.push_back(v);
        }
        char buffer[48];
        std::size_t i = 0;
        for (auto _ : state)
        {
            // std::to_chars has no 128-bit overload: two 19-digit halves.
            const unsigned __int128 v = values[i++ & 255];
            // Dividing a value below 1e38 by 1e19 leaves less than 1e19, so both halves fit into
            // 64 bits.
            const unsigned long long high = static_cast<unsigned long long>(v / 10000000000000000000ull);
            const unsigned long long low = static_cast<unsigned long long>(v % 10000000000000000000ull);
            char* p = std::to_chars(buffer, buffer + 24, high).ptr;
            // Continues where the first half ended. Each half has at most 19 digits, well within
            // the 24 bytes allowed for it in the 48-byte buffer.
            benchmark::DoNotOptimize(std::to_chars(p, p + 24, low).ptr);
        }
    }

    template <typename Operation>
    void Binary(benchmark::State& state, Operation operation)
    {
        const std::vector<NumRegister> values = Decimals();
        std::size_t i = 0;
        for (auto _ : state)
        {
            // The operation may overwrite its first operand, so it gets a fresh copy and the
            // shared list stays unchanged. The copy is part of the timed work.
            NumRegister a = values[i & 255];
            // Pairs index 0 with 3, 1 with 10, and so on. The two indexes differ by 6i + 3, which
            // is odd, so an operand never meets itself.
            operation(&a, &values[(i * 7 + 3) & 255]);
            ++i;
            benchmark::DoNotOptimize(a);
        }
    }

    void DecimalAdd(benchmark::State& state)
    {
        Binary(state, [](NumRegister* a, const NumRegister* b) { NumAddRegisters(a, b); });
    }

    void DecimalMultiply(benchmark::State& state)
    {
        Binary(state, [](NumRegister* a, const NumRegister* b) { NumMultiplyRegisters(a, b); });
    }

    void DecimalDivide(benchmark::State& state)
    {
        Binary(state, [](NumRegister* a, const NumRegister* b) { NumDivideRegisters(a, b, -18); });
    }

    void DecimalCompare(benchmark::State& state)
    {
        // A comparison yields its answer as a return value, so that value has to be kept alive
        // here; Binary only does this for a.
        Binary(state, [](NumRegister* a, const NumRegister* b) { benchmark::DoNotOptimize(NumCompareRegisters(a, b)); });
    }
}

BENCHMARK(DecimalParse);
BENCHMARK(DecimalFormat);
BENCHMARK(Int128DigitsToChars);
BENCHMARK(DecimalAdd);
BENCHMARK(DecimalMultiply);
BENCHMARK(DecimalDivide);
BENCHMARK(DecimalCompare);
