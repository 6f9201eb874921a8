// Parse and format throughput of the typed-data value types, which the
// conversion kernels run once per cell.

#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Orvex::Support;

// The text is built once outside the loop, so an iteration pays for the parse and the value's
// lifetime, not for the string.
static void BM_TimestampParse(benchmark::State& state)
{
    const std::string text = "2020-02-29 23:59:59.123456789";
    for (auto _ : state)
    {
        TDWTimestamp value(text, false);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_TimestampParse);

static void BM_TimestampFormat(benchmark::State& state)
{
    const TDWTimestamp value(2020, 2, 29, 23, 59, 59, 123456789);
    for (auto _ : state)
    {
        // DoNotOptimize keeps the compiler from dropping a result that nothing reads.
        benchmark::DoNotOptimize(value.ToString(9));
    }
}
BENCHMARK(BM_TimestampFormat);

static void BM_DateMoveByDays(benchmark::State& state)
{
    // Starting at 1900-01-01, the largest argument of 2900000 days is about 7,940 years, so the
    // result lands near the year 9840 and the year still has four digits.
    const TDWDate value(1900, 1, 1);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(value + state.range(0));
    }
}
BENCHMARK(BM_DateMoveByDays)->Arg(1)->Arg(365)->Arg(2900000);

static void BM_IntervalParse(benchmark::State& state)
{
    const std::string text = "123456 12:34:56.789";
    for (auto _ : state)
    {
        TDWDaySecondInterval value;
        value.Set(text.data(), static_cast<unsigned int>(text.size()), 9, 6, false);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_IntervalParse);

static void BM_IntervalDivide(benchmark::State& state)
{
    // An iteration makes two divisions, one by the integer 7 and one by the exact numeric 2.5, so
    // the reported time is the sum of both.
    const TDWHourSecondInterval value(123456, 34, 56, 789000, false);
    const TDWExactNumericType divisor("2.5", true);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(value.Divide(7, 6));
        benchmark::DoNotOptimize(value.Divide(divisor, 6));
    }
}
BENCHMARK(BM_IntervalDivide);

static void BM_ExactNumericText(benchmark::State& state)
{
    // 20 digits before the point and 9 after it make 29, more than a 64-bit integer can hold.
    // Parsing and formatting are timed together.
    const std::string text = "-12345678901234567890.123456789";
    for (auto _ : state)
    {
        const TDWExactNumericType value(text, false);
        benchmark::DoNotOptimize(value.ToString(true));
    }
}
BENCHMARK(BM_ExactNumericText);
