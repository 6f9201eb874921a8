// Moving a date by a number of days, against the day arithmetic of the
// standard library's calendar in the same run: both must cost the same for one
// day and for millennia.

#include "Support/TypedDataWrapper/TDWDate.h"

#include <benchmark/benchmark.h>

#include <chrono>

using Orvex::Support::TDWDate;

namespace
{
    void BM_TDWDateMove(benchmark::State& state)
    {
        const TDWDate start(2000, 1, 1);
        const long long days = state.range(0);
        for (auto _ : state)
        {
            TDWDate moved = start + days;
            benchmark::DoNotOptimize(moved);
        }
    }
    BENCHMARK(BM_TDWDateMove)->Arg(1)->Arg(2900000);

    void BM_TDWDateMoveBack(benchmark::State& state)
    {
        const TDWDate start(9999, 12, 31);
        const long long days = state.range(0);
        for (auto _ : state)
        {
            TDWDate moved = start - days;
            benchmark::DoNotOptimize(moved);
        }
    }
    BENCHMARK(BM_TDWDateMoveBack)->Arg(1)->Arg(2900000);

    // The baseline: year/month/day to a day count and back.
    void BM_ChronoDateMove(benchmark::State& state)
    {
        using namespace std::chrono;
        const year_month_day start{year{2000}, month{1}, day{1}};
        const days count{state.range(0)};
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(start);
            year_month_day moved{sys_days{start} + count};
            benchmark::DoNotOptimize(moved);
        }
    }
    BENCHMARK(BM_ChronoDateMove)->Arg(1)->Arg(2900000);
}
