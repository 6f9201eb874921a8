// Integer and double parsing, ns per value, beside std::from_chars on the same texts.
#include "Support/NumberConverter.h"
#include "Support/orvex_strtod.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;

namespace
{
    // Builds the texts from a fixed seed, so both 64-bit parsers read identical input. The shift
    // of 0 to 59 bits varies the number of digits and keeps the sign, giving short and long texts
    // of both signs.
    std::vector<std::string> IntegerTexts()
    {
        std::mt19937_64 engine(1);
        std::vector<std::string> texts;
        for (int i = 0; i < 1024; ++i)
        {
            texts.push_back(std::to_string(static_cast<long long>(engine()) >> (engine() % 60)));
        }
        return texts;
    }

    // Builds texts with one digit before the point and digits - 1 after it, then an exponent. With
    // digits = 6 a text looks like 3.14159e-7. The leading digit may be 0, so the count is of
    // written digits and not always of significant ones.
    std::vector<std::string> DoubleTexts(int digits)
    {
        std::mt19937_64 engine(2);
        std::vector<std::string> texts;
        for (int i = 0; i < 1024; ++i)
        {
            std::string text = std::to_string(engine() % 10) + ".";
            for (int d = 1; d < digits; ++d)
            {
                text += static_cast<char>('0' + engine() % 10);
            }
            // The exponent runs from -20 to 19. The cast to int before subtracting 20 is needed
            // because the engine's result is unsigned.
            text += "e" + std::to_string(static_cast<int>(engine() % 40) - 20);
            texts.push_back(text);
        }
        return texts;
    }

    void Int64Parse(benchmark::State& state)
    {
        const std::vector<std::string> texts = IntegerTexts();
        std::size_t i = 0;
        for (auto _ : state)
        {
            // Takes a reference, so no string copy is timed. The mask depends on there being
            // exactly 1024 texts.
            const std::string& text = texts[i++ & 1023];
            benchmark::DoNotOptimize(NumberConverter::ConvertStringToInt64(text.data(), text.size(), true));
        }
    }

    void Int64FromChars(benchmark::State& state)
    {
        const std::vector<std::string> texts = IntegerTexts();
        std::size_t i = 0;
        for (auto _ : state)
        {
            const std::string& text = texts[i++ & 1023];
            long long value = 0;
            // from_chars takes an explicit end and needs no terminator. The returned status is not
            // read: on failure value keeps the 0 it was given just above.
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }

    void Int32WideParse(benchmark::State& state)
    {
        std::vector<orvex_wstring> texts;
        for (int i = 0; i < 1024; ++i)
        {
            // The largest product is 1023 * 2097151 = 2145385473, just under the int limit of
            // 2147483647, so a larger count or step would overflow. After the subtraction the
            // values run from -1000000000 to 1145385473. Widening happens here, outside the timed
            // loop.
            texts.push_back(orvex_wstring(std::to_string(i * 2097151 - 1000000000).c_str()));
        }
        std::size_t i = 0;
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(NumberConverter::ConvertWStringToInt32(texts[i++ & 1023], true));
        }
    }

    void DoubleParse(benchmark::State& state)
    {
        const std::vector<std::string> texts = DoubleTexts(static_cast<int>(state.range(0)));
        std::size_t i = 0;
        for (auto _ : state)
        {
            // This call gets a terminated string and no length, unlike from_chars, which is given
            // both ends.
            benchmark::DoNotOptimize(NumberConverter::ConvertStringToDouble(texts[i++ & 1023].c_str(), true));
        }
    }

    void DoubleOrvexStrtod(benchmark::State& state)
    {
        const std::vector<std::string> texts = DoubleTexts(static_cast<int>(state.range(0)));
        std::size_t i = 0;
        for (auto _ : state)
        {
            // Reads the same texts as DoubleParse for the same argument, which lets the two entry
            // points be compared directly.
            benchmark::DoNotOptimize(orvex_strtod(texts[i++ & 1023].c_str(), nullptr));
        }
    }

    void DoubleFromChars(benchmark::State& state)
    {
        const std::vector<std::string> texts = DoubleTexts(static_cast<int>(state.range(0)));
        std::size_t i = 0;
        for (auto _ : state)
        {
            const std::string& text = texts[i++ & 1023];
            double value = 0;
            // The default format accepts both plain and exponent notation, so the e part of the
            // text is consumed too.
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
}

BENCHMARK(Int64Parse);
BENCHMARK(Int64FromChars);
BENCHMARK(Int32WideParse);
// The three digit counts exercise different work: 6 digits fit easily in a double, 17 are enough
// to identify any double, and 45 exceed what a 64-bit integer can hold. Keep the lists equal
// across the three benchmarks, or their rows no longer pair up.
BENCHMARK(DoubleParse)->Arg(6)->Arg(17)->Arg(45);
BENCHMARK(DoubleOrvexStrtod)->Arg(6)->Arg(17)->Arg(45);
BENCHMARK(DoubleFromChars)->Arg(6)->Arg(17)->Arg(45);
