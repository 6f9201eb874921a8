// The per-value domain checks that the executor's MOD, LOG, LOG10, SQRT, ACOS, ASIN, ATAN2, COT and
// POWER run before they compute. Baseline: the same pass over the values with no check (a sum), and
// the guarded function itself; an invalid value pays for building and catching the error.
#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "Support/ErrorException.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using Orvex::SQLEngine::AEScalarFnMetadataFactory;

// A power of two, so each i / 4096 is exact in a double. It is also the item count behind the
// reported rates, so the vector must have exactly this many values.
constexpr int VALUE_COUNT = 4096;

// Values inside every domain above: (0, 1].
const std::vector<double>& ValidValues()
{
    // The lambda fills the vector once, on the first call, and later calls return the same one.
    // The benchmarks call it before their loops, so the fill is not timed. Starting at 1 keeps
    // zero out; the smallest value is 1 / 4096 = 0.000244140625.
    static const std::vector<double> values = [] {
        std::vector<double> out;
        for (int i = 1; i <= VALUE_COUNT; ++i)
        {
            out.push_back(static_cast<double>(i) / VALUE_COUNT);
        }
        return out;
    }();
    return values;
}

// Measures the loop and the addition alone. Subtracting its time from a BM_CheckValid row leaves
// roughly the cost of that check.
void BM_Baseline_SumOnly(benchmark::State& state)
{
    const std::vector<double>& values = ValidValues();
    for (auto _ : state)
    {
        double sum = 0;
        for (const double v : values)
        {
            sum += v;
        }
        // The sum has to be used somewhere, or the compiler could remove the whole inner loop.
        benchmark::DoNotOptimize(sum);
    }
    // One iteration covers 4096 values, so this turns the result into a rate per value.
    state.SetItemsProcessed(state.iterations() * VALUE_COUNT);
}
BENCHMARK(BM_Baseline_SumOnly);

// Gives the cost of the logarithm without a guard, to be set against BM_CheckValid_LogThenCompute,
// which differs by the check alone.
void BM_Baseline_Log(benchmark::State& state)
{
    const std::vector<double>& values = ValidValues();
    for (auto _ : state)
    {
        double sum = 0;
        for (const double v : values)
        {
            sum += std::log(v);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * VALUE_COUNT);
}
BENCHMARK(BM_Baseline_Log);

// The check is a template argument, so each instance has its target fixed at compile time and no
// pointer is loaded in the loop. Adding another check needs a function taking one double and
// returning void, plus a registration line below.
template <void (*Check)(double)>
void BM_CheckValid(benchmark::State& state)
{
    const std::vector<double>& values = ValidValues();
    for (auto _ : state)
    {
        double sum = 0;
        for (const double v : values)
        {
            // A check reports failure by throwing, and nothing here catches it. The values must
            // therefore pass, or the benchmark is cut short.
            Check(v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * VALUE_COUNT);
}
// Name replaces the long name that would be made from the template argument, giving short rows
// under one common prefix.
BENCHMARK_TEMPLATE(BM_CheckValid, &AEScalarFnMetadataFactory::ValidateLogArgs)->Name("BM_CheckValid/Log");
BENCHMARK_TEMPLATE(BM_CheckValid, &AEScalarFnMetadataFactory::ValidateSqrtArgs)->Name("BM_CheckValid/Sqrt");
BENCHMARK_TEMPLATE(BM_CheckValid, &AEScalarFnMetadataFactory::ValidateACosArgs)->Name("BM_CheckValid/ACos");
BENCHMARK_TEMPLATE(BM_CheckValid, &AEScalarFnMetadataFactory::ValidateCotArgs)->Name("BM_CheckValid/Cot");

void BM_CheckValid_LogThenCompute(benchmark::State& state)
{
    const std::vector<double>& values = ValidValues();
    for (auto _ : state)
    {
        double sum = 0;
        for (const double v : values)
        {
            AEScalarFnMetadataFactory::ValidateLogArgs(v);
            sum += std::log(v);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * VALUE_COUNT);
}
BENCHMARK(BM_CheckValid_LogThenCompute);

void BM_CheckValid_PowerAndMod(benchmark::State& state)
{
    const std::vector<double>& values = ValidValues();
    for (auto _ : state)
    {
        double sum = 0;
        // The exponent flips between -1 and 1 from value to value, so the power check sees both
        // signs. The base is never zero here, so a negative exponent is no division by zero.
        int exponent = -1;
        for (const double v : values)
        {
            AEScalarFnMetadataFactory::ValidatePowerArgs(v, exponent);
            AEScalarFnMetadataFactory::ValidateModArgs(v);
            // The second argument is zero, but v is not, so the undefined pair (0, 0) does not
            // arise.
            AEScalarFnMetadataFactory::ValidateATan2Args(v, 0.0);
            sum += v;
            exponent = -exponent;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * VALUE_COUNT);
}
BENCHMARK(BM_CheckValid_PowerAndMod);

// Every value fails: the error is built and caught each time.
void BM_CheckInvalid_Log(benchmark::State& state)
{
    const std::vector<double>& values = ValidValues();
    for (auto _ : state)
    {
        int failures = 0;
        for (const double v : values)
        {
            try
            {
                // Negating values from (0, 1] gives [-1, 0), where the logarithm is undefined for
                // each one.
                AEScalarFnMetadataFactory::ValidateLogArgs(-v);
            }
            catch (const Orvex::Support::ErrorException&)
            {
                ++failures;
            }
        }
        benchmark::DoNotOptimize(failures);
    }
    state.SetItemsProcessed(state.iterations() * VALUE_COUNT);
}
BENCHMARK(BM_CheckInvalid_Log);

} // namespace
