// The aggregate nodes over one group of 10^6 rows, driven as the aggregation operator drives them
// (Reset, Update per row, RetrieveData), over a value node that costs next to nothing (a preset value
// copied into the request, as a column delivers it). The baselines in the same run fold the same
// values directly in a loop: a comparison (MAX), an addition (SUM), and for COUNT(DISTINCT) a sort
// and a count of the distinct values. Reported: rows per second and allocations per row through a
// counting operator new.
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/ETree/Aggregates/AggregateTestSupport.h"

#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETCountAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETCountDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMaxAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMinAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarExactNumAggrFn.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "bench/support/BenchValueNodes.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Orvex::SQLEngine::ETAggregateFn;
using Orvex::SQLEngine::ETDataRequest;
using Orvex::SQLEngine::ETValueExpr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using Orvex::Support::TDWDaySecondInterval;
using Orvex::Support::TDWExactNumericType;

// Report multiplies the iterations by this constant, so a benchmark that calls it has to process
// exactly this many rows per iteration or its rates are wrong.
constexpr std::size_t GROUP_ROWS = 1000000;
// Distinct values the rows cycle through; a prime, so that sorted and unsorted inputs differ.
constexpr std::size_t CYCLE = 1021;

using Orvex::Bench::RowValue;
using Orvex::Bench::Type;

// Turns the iteration count into rows and divides the allocations made since `before` by them.
// Callers read `before` just ahead of the timed loop, so set-up is left out. Three iterations give
// 3,000,000 rows, and 6 allocations in them show as 0.000002 per row.
void Report(benchmark::State& state, long long before)
{
    const double rows = static_cast<double>(state.iterations()) * static_cast<double>(GROUP_ROWS);
    state.SetItemsProcessed(static_cast<std::int64_t>(rows));
    state.counters["allocs/row"] =
        benchmark::Counter(static_cast<double>(Orvex::Bench::HeapAllocations() - before) / rows);
}

// Declared without a general definition, so a new value type needs its own specialization to link.
// Each specialization fills a local static once, and the reference it returns stays valid until
// the program ends.
template <typename T>
const std::vector<T>& Values();

template <>
const std::vector<std::int32_t>& Values<std::int32_t>()
{
    static const std::vector<std::int32_t> values = [] {
        std::vector<std::int32_t> out;
        for (std::size_t i = 0; i < CYCLE; ++i)
        {
            // 7919 is not a multiple of the prime CYCLE, so the remainders visit 0 to 1020 once
            // each in scattered order. The values therefore run from -500 to 520 without repeats:
            // i = 0 gives -500, i = 1 gives 772 - 500 = 272, i = 2 gives 523 - 500 = 23.
            out.push_back(static_cast<std::int32_t>((i * 7919) % CYCLE) - 500);
        }
        return out;
    }();
    return values;
}

template <>
const std::vector<double>& Values<double>()
{
    static const std::vector<double> values = [] {
        std::vector<double> out;
        for (const std::int32_t value : Values<std::int32_t>())
        {
            // A quarter is exact in binary, so the values, from -125 to 130, and their sums over
            // the group carry no rounding error.
            out.push_back(value * 0.25);
        }
        return out;
    }();
    return values;
}

template <>
const std::vector<TDWExactNumericType>& Values<TDWExactNumericType>()
{
    static const std::vector<TDWExactNumericType> values = [] {
        std::vector<TDWExactNumericType> out;
        for (const std::int32_t value : Values<std::int32_t>())
        {
            // The fraction is appended as text, so -500 becomes -500.25 and 520 becomes 520.25.
            // Its two digits must agree with the scale that ScaleOf gives for this type.
            out.push_back(TDWExactNumericType((std::to_string(value) + ".25").c_str(), true));
        }
        return out;
    }();
    return values;
}

template <>
const std::vector<TDWDaySecondInterval>& Values<TDWDaySecondInterval>()
{
    static const std::vector<TDWDaySecondInterval> values = [] {
        std::vector<TDWDaySecondInterval> out;
        for (const std::int32_t value : Values<std::int32_t>())
        {
            const unsigned int magnitude = static_cast<unsigned int>(value < 0 ? -value : value);
            // The remainders keep each field in its range and the days below 90; the sign is
            // passed apart from the magnitude. For -500 the fields are 50, 20, 20, 20 and the
            // negative flag. They repeat after 360, the common multiple of 90, 24 and 60, so
            // magnitudes 40 and 400 give the same interval.
            out.push_back(TDWDaySecondInterval(magnitude % 90, magnitude % 24, magnitude % 60, magnitude % 60, 0, value < 0));
        }
        return out;
    }();
    return values;
}

// Like Values, this has no general definition: a type added to the benchmark lists needs a
// specialization here too.
template <typename T>
short SqlTypeOf();
template <>
short SqlTypeOf<std::int32_t>() { return SQL_INTEGER; }
template <>
short SqlTypeOf<double>() { return SQL_DOUBLE; }
template <>
short SqlTypeOf<TDWExactNumericType>() { return SQL_DECIMAL; }
template <>
short SqlTypeOf<TDWDaySecondInterval>() { return SQL_INTERVAL_DAY_TO_SECOND; }

template <typename T>
short ScaleOf()
{
    return std::is_same<T, TDWExactNumericType>::value ? 2 : 0;
}

using MakeNode = std::function<ETAggregateFn*(SharedPtr<ETValueExpr>, SqlTypeMetadata*, SqlTypeMetadata*)>;

// One group of GROUP_ROWS rows per iteration through the node the maker builds.
template <typename T>
void RunNode(benchmark::State& state, short resultSql, const MakeNode& make)
{
    // Both descriptions are owned here and reach the node and the request as raw pointers.
    // Declared first, they are destroyed after both of them.
    std::unique_ptr<SqlTypeMetadata> argumentType = Type(SqlTypeOf<T>(), ScaleOf<T>());
    std::unique_ptr<SqlTypeMetadata> resultType = Type(resultSql, ScaleOf<T>());
    // The days of one value stay below 90, so a million of them stay below 90,000,000, which has
    // eight digits and fits a leading field of nine.
    if (std::is_same<T, TDWDaySecondInterval>::value)
    {
        // A sum of 10^6 intervals needs the widest leading field.
        resultType->SetLengthOrIntervalPrecision(9);
    }
    // The maker returns a plain pointer that this unique_ptr takes over. Calling Values here also
    // builds the table before allocations are counted.
    std::unique_ptr<ETAggregateFn> node(
        make(SharedPtr<ETValueExpr>(new RowValue<T>(Values<T>())), argumentType.get(), resultType.get()));
    ETDataRequest result(resultType.get(), true);
    result.SetMaxSize(-1);
    // Opened once for the whole run; the loop then starts each group with Reset alone, so the cost
    // of opening is not in the figure.
    node->Open();
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        node->Reset();
        for (std::size_t row = 0; row < GROUP_ROWS; ++row)
        {
            node->Update();
        }
        // One request serves all iterations, so its null flag is cleared before each read and
        // cannot carry over from the last one.
        result.GetSqlData()->SetNull(false);
        node->RetrieveData(result);
        benchmark::DoNotOptimize(result.GetSqlData()->GetBuffer());
    }
    Report(state, before);
}

// The baseline: the same values, copied out as the value node does, folded in place.
template <typename T, typename Fold>
void RunDirect(benchmark::State& state, Fold fold)
{
    // Fetched before the allocation count is read, since the first call for a type fills the
    // static table and would otherwise be charged to the rows.
    const std::vector<T>& values = Values<T>();
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        T accumulator = values[0];
        std::size_t next = 0;
        for (std::size_t row = 0; row < GROUP_ROWS; ++row)
        {
            const T value = values[next];
            // Wraps by comparison, which spares the loop a division per row: at index 1020, next +
            // 1 equals 1021 and the index returns to 0.
            next = (next + 1 == values.size()) ? 0 : next + 1;
            fold(accumulator, value);
        }
        benchmark::DoNotOptimize(accumulator);
    }
    Report(state, before);
}

template <typename T>
void BM_Baseline_Max(benchmark::State& state)
{
    RunDirect<T>(state, [](T& kept, const T& value) {
        // Written with operator< alone, so that is the one comparison a value type must offer. An
        // equal value replaces the kept one, which changes nothing in the result.
        if (!(value < kept))
        {
            kept = value;
        }
    });
}

template <typename T>
void BM_Baseline_Sum(benchmark::State& state)
{
    // The sum is kept in T itself, and for int32 it cannot overflow. One cycle adds up to 10,210,
    // the 979 full cycles to 9,995,590, and the remaining 441 rows move that by at most 229,320.
    RunDirect<T>(state, [](T& sum, const T& value) { sum += value; });
}

// The node, its argument type and its result type.
template <typename Node>
MakeNode Plain()
{
    return [](SharedPtr<ETValueExpr> operand, SqlTypeMetadata* type, SqlTypeMetadata*) { return new Node(operand, type); };
}

// As Plain, for node classes whose constructor takes a further boolean, which is false for both
// VAR and STDDEV here. The result type is accepted to match MakeNode and left unused.
template <typename Node>
MakeNode Dispersion()
{
    return [](SharedPtr<ETValueExpr> operand, SqlTypeMetadata* type, SqlTypeMetadata*) {
        return new Node(operand, type, false);
    };
}

template <typename T>
void BM_Count(benchmark::State& state)
{
    // A count is a BIGINT whatever the argument, so the result type does not follow T as it does
    // for MAX and MIN.
    RunNode<T>(state, SQL_BIGINT, Plain<Orvex::SQLEngine::ETCountAggrFn>());
}

template <typename T>
void BM_Max(benchmark::State& state)
{
    RunNode<T>(state, SqlTypeOf<T>(), Plain<Orvex::SQLEngine::ETMaxAggrFn<T>>());
}

template <typename T>
void BM_Min(benchmark::State& state)
{
    RunNode<T>(state, SqlTypeOf<T>(), Plain<Orvex::SQLEngine::ETMinAggrFn<T>>());
}

// SUM and AVG deliver a double over native numbers and the argument's own type otherwise; the
// interval class with seconds has nodes of its own.
template <typename T>
struct Summed
{
    using Result = typename std::conditional<std::is_arithmetic<T>::value, double, T>::type;
    // Chooses between the two families of node. std::conditional merely names both candidates, so
    // the class not chosen is never instantiated for a T it may not support.
    static constexpr bool HAS_SECONDS = std::is_same<T, TDWDaySecondInterval>::value;
    using Sum = typename std::conditional<HAS_SECONDS, Orvex::SQLEngine::ETSumIntervalSecondAggrFn<Result, T>,
        Orvex::SQLEngine::ETSumAggrFn<Result, T>>::type;
    using Avg = typename std::conditional<HAS_SECONDS, Orvex::SQLEngine::ETAvgIntervalSecondAggrFn<Result, T>,
        Orvex::SQLEngine::ETAvgAggrFn<Result, T>>::type;
    // Has to agree with Result above: int32 and double give double and SQL_DOUBLE, while DECIMAL
    // and the interval keep their own type in both places.
    static short ResultSql() { return std::is_arithmetic<T>::value ? SQL_DOUBLE : SqlTypeOf<T>(); }
};

template <typename T>
void BM_Sum(benchmark::State& state)
{
    RunNode<T>(state, Summed<T>::ResultSql(), Plain<typename Summed<T>::Sum>());
}

template <typename T>
void BM_Avg(benchmark::State& state)
{
    RunNode<T>(state, Summed<T>::ResultSql(), Plain<typename Summed<T>::Avg>());
}

// VAR and STDDEV (sample) over numbers; DECIMAL has the exact nodes.
template <typename T>
struct Dispersed
{
    // The exact nodes are plain classes and the others are templates over the result and argument
    // types, so this flag picks a whole class and not just a template argument.
    static constexpr bool IS_EXACT = std::is_same<T, TDWExactNumericType>::value;
    using Var = typename std::conditional<IS_EXACT, Orvex::SQLEngine::ETVarExactNumAggrFn,
        Orvex::SQLEngine::ETVarAggrFn<double, T>>::type;
    using StdDev = typename std::conditional<IS_EXACT, Orvex::SQLEngine::ETStdDevExactNumAggrFn,
        Orvex::SQLEngine::ETStdDevAggrFn<double, T>>::type;
    static short ResultSql() { return IS_EXACT ? SQL_DECIMAL : SQL_DOUBLE; }
};

template <typename T>
void BM_Var(benchmark::State& state)
{
    RunNode<T>(state, Dispersed<T>::ResultSql(), Dispersion<typename Dispersed<T>::Var>());
}

template <typename T>
void BM_StdDev(benchmark::State& state)
{
    RunNode<T>(state, Dispersed<T>::ResultSql(), Dispersion<typename Dispersed<T>::StdDev>());
}

// The last registration has no semicolon, because the line using the macro supplies it. The
// registrations define objects, so the macro belongs at namespace scope.
#define AGGREGATE_BENCH_TYPES(BM)                                                                                     \
    BENCHMARK_TEMPLATE(BM, std::int32_t)->Unit(benchmark::kMillisecond);                                              \
    BENCHMARK_TEMPLATE(BM, double)->Unit(benchmark::kMillisecond);                                                    \
    BENCHMARK_TEMPLATE(BM, TDWExactNumericType)->Unit(benchmark::kMillisecond);                                       \
    BENCHMARK_TEMPLATE(BM, TDWDaySecondInterval)->Unit(benchmark::kMillisecond)

#define NUMBER_BENCH_TYPES(BM)                                                                                        \
    BENCHMARK_TEMPLATE(BM, std::int32_t)->Unit(benchmark::kMillisecond);                                              \
    BENCHMARK_TEMPLATE(BM, double)->Unit(benchmark::kMillisecond);                                                    \
    BENCHMARK_TEMPLATE(BM, TDWExactNumericType)->Unit(benchmark::kMillisecond)

// Benchmarks run in the order they are registered, so this baseline is printed ahead of the nodes
// to be held against it.
AGGREGATE_BENCH_TYPES(BM_Baseline_Max);
AGGREGATE_BENCH_TYPES(BM_Count);
AGGREGATE_BENCH_TYPES(BM_Max);
AGGREGATE_BENCH_TYPES(BM_Min);
// The interval type is not in this list, so the interval figures of BM_Sum and BM_Avg have no
// direct sum beside them.
NUMBER_BENCH_TYPES(BM_Baseline_Sum);
AGGREGATE_BENCH_TYPES(BM_Sum);
AGGREGATE_BENCH_TYPES(BM_Avg);
NUMBER_BENCH_TYPES(BM_Var);
NUMBER_BENCH_TYPES(BM_StdDev);

// COUNT(DISTINCT) over INTEGER rows with the given number of distinct values: the rows go to the
// node's sorted store (swapped past its 8 resident blocks) and are counted at the first read.
std::vector<std::int32_t> Cardinality(std::size_t distinct)
{
    std::vector<std::int32_t> rows;
    rows.reserve(GROUP_ROWS);
    for (std::size_t row = 0; row < GROUP_ROWS; ++row)
    {
        // Yields exactly `distinct` values if that number is at most GROUP_ROWS and shares no
        // factor with the multiplier. For 10 the multiplier leaves 1, so the rows cycle through 0
        // to 9. For 1000000 it leaves 435761, so rows 1, 2 and 3 hold 435761, 871522 and 307283,
        // and no value repeats.
        rows.push_back(static_cast<std::int32_t>((row * 2654435761u) % distinct));
    }
    return rows;
}

void BM_Baseline_CountDistinct(benchmark::State& state)
{
    const std::vector<std::int32_t> rows = Cardinality(static_cast<std::size_t>(state.range(0)));
    std::vector<std::int32_t> sorted;
    // Reserved before counting starts, so the assign in the loop reuses this storage and allocates
    // nothing.
    sorted.reserve(rows.size());
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        // Copied afresh each time because the sort works in place; without it, later iterations
        // would sort input already in order.
        sorted.assign(rows.begin(), rows.end());
        std::sort(sorted.begin(), sorted.end());
        // std::unique moves one of each run of equal values to the front, so the distance to its
        // end is the distinct count.
        benchmark::DoNotOptimize(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
    }
    Report(state, before);
}
BENCHMARK(BM_Baseline_CountDistinct)->Arg(10)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Does not go through RunNode, because this node also needs the environment's cancel and context
// objects and reads its own rows instead of the shared table. The rows and the environment are
// declared before the node and so outlive it.
void BM_CountDistinct(benchmark::State& state)
{
    const std::vector<std::int32_t> rows = Cardinality(static_cast<std::size_t>(state.range(0)));
    ETTestSupport::AggregateEnvironment environment;
    std::unique_ptr<SqlTypeMetadata> type = Type(SQL_INTEGER);
    std::unique_ptr<SqlTypeMetadata> resultType = Type(SQL_BIGINT);
    Orvex::SQLEngine::ETCountDistinctAggrFn node(SharedPtr<ETValueExpr>(new RowValue<std::int32_t>(rows)), type.get(),
        0, environment.Cancel(), environment.Context());
    ETDataRequest result(resultType.get(), true);
    node.Open();
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        node.Reset();
        for (std::size_t row = 0; row < GROUP_ROWS; ++row)
        {
            node.Update();
        }
        result.GetSqlData()->SetNull(false);
        // Kept inside the timed loop because the counting happens at this read; timing the updates
        // alone would leave out much of the work that the baseline's sort and count stand for.
        node.RetrieveData(result);
        benchmark::DoNotOptimize(result.GetSqlData()->GetBuffer());
    }
    Report(state, before);
}
// The same two cardinalities as the baseline, so the figures pair up: 10 repeats each value
// 100,000 times, and 1000000 makes every row distinct.
BENCHMARK(BM_CountDistinct)->Arg(10)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
