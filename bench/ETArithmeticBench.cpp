// The execution tree's arithmetic nodes, one row per iteration, over value nodes that cost next to
// nothing (a preset value copied into the request, as a column delivers it), against the same values
// computed directly in the same run: the difference is the node's (two operand calls, the NULL tests
// and, for integers, the overflow check). Reported: time per row and allocations per row through a
// counting operator new.
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETArithmeticExprFactory.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "bench/support/BenchValueNodes.h"
#include "bench/support/CountingAllocator.h"
#include "tests/SQLEngine/ETree/ETValueTestSupport.h"

#include <benchmark/benchmark.h>

#include <sqlext.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{

using Orvex::SQLEngine::ETDataRequest;
using Orvex::SQLEngine::ETValueExpr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using Orvex::Support::TDWDate;
using Orvex::Support::TDWExactNumericType;

using Orvex::Bench::RowValue;
using Orvex::Bench::Type;

// Must run after the timing loop, because only then does the state hold the final iteration count.
// The caller reads the counter just before its loop, so 128 allocations over 64 iterations report
// as 2 per row and setup stays out of the figure.
void CountAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs/row"] = benchmark::Counter(
        static_cast<double>(Orvex::Bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
}

// Every column here is built to this length, so RunDirect can wrap one index for both operands and
// never read past either vector.
constexpr std::size_t ROWS = 64;

// Calls make with the row numbers 0 to ROWS - 1 in order, so a column's contents depend on nothing
// but the row number and are the same in each run.
template <typename T, typename Make>
std::vector<T> Column(Make make)
{
    std::vector<T> rows;
    for (std::size_t i = 0; i < ROWS; ++i)
    {
        rows.push_back(make(i));
    }
    return rows;
}

// The node the factory builds for the operation over two columns, evaluated per row.
template <typename L, typename R>
void RunNode(benchmark::State& state, Orvex::SQLEngine::SEArithmeticExprType op, short resultSql, short leftSql,
    short rightSql, std::vector<L> left, std::vector<R> right, short scale = 0)
{
    // The three types are declared before the node and so are destroyed after it. The factory
    // receives them as plain pointers, so keep this order.
    std::unique_ptr<SqlTypeMetadata> resultType = Type(resultSql, scale);
    std::unique_ptr<SqlTypeMetadata> leftType = Type(leftSql);
    std::unique_ptr<SqlTypeMetadata> rightType = Type(rightSql);
    // The columns are moved into the operand nodes, and the node itself belongs to the unique_ptr.
    // Only the result type is given a scale.
    std::unique_ptr<ETValueExpr> node(Orvex::SQLEngine::ETArithmeticExprFactory::MakeNewBinaryExpr(op,
        resultType.get(), leftType.get(), SharedPtr<ETValueExpr>(new RowValue<L>(std::move(left))), rightType.get(),
        SharedPtr<ETValueExpr>(new RowValue<R>(std::move(right))), nullptr));
    // One request serves all rows. Making it inside the loop would charge its own allocations to
    // the node.
    ETDataRequest result(resultType.get(), true);
    // Read after the columns, types, node and request exist, so that only what RetrieveData
    // allocates is counted.
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        node->RetrieveData(result);
        benchmark::DoNotOptimize(result.GetSqlData()->GetBuffer());
    }
    CountAllocations(state, before);
}

// The baseline: the same rows read and computed in place.
template <typename L, typename R, typename Compute>
void RunDirect(benchmark::State& state, const std::vector<L>& left, const std::vector<R>& right, Compute compute)
{
    // One index walks both columns, so row i of the left always meets row i of the right. After
    // row 63 it returns to 0.
    std::size_t next = 0;
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        auto value = compute(left[next], right[next]);
        next = (next + 1 == ROWS) ? 0 : next + 1;
        // The result is otherwise unused, and without this the compiler could drop the
        // computation.
        benchmark::DoNotOptimize(value);
    }
    CountAllocations(state, before);
}

// Values cycle through seven steps: Ints(3) yields 3 to 9 and Ints(5) yields 5 to 11. Added row by
// row they give 8, 10 and so on up to 20, so the integer sums stay far from overflow.
std::vector<int> Ints(int first)
{
    return Column<int>([first](std::size_t i) { return first + static_cast<int>(i % 7); });
}

// The text is parsed for each row and then raised by 0 to 6, so "12345.678" yields 12345.678 to
// 12351.678. This happens before the loop and is not timed.
std::vector<TDWExactNumericType> Decimals(const char* first)
{
    return Column<TDWExactNumericType>(
        [first](std::size_t i) { return TDWExactNumericType(first, true) + static_cast<int>(i % 7); });
}

std::vector<TDWDate> Dates()
{
    // The day runs from 1 to 28 and starts again, so each row is a valid January date.
    return Column<TDWDate>([](std::size_t i) { return TDWDate(2000, 1, static_cast<unsigned short>(1 + i % 28)); });
}

void BM_Baseline_IntAddUnchecked(benchmark::State& state)
{
    RunDirect(state, Ints(3), Ints(5), [](int l, int r) {
        // Unsigned addition wraps on overflow where signed addition would be undefined, so this is
        // the bare sum with no check.
        return static_cast<int>(static_cast<unsigned int>(l) + static_cast<unsigned int>(r));
    });
}
BENCHMARK(BM_Baseline_IntAddUnchecked);

void BM_Node_IntAddChecked(benchmark::State& state)
{
    RunNode(state, Orvex::SQLEngine::SE_ARITH_ADD, SQL_INTEGER, SQL_INTEGER, SQL_INTEGER, Ints(3), Ints(5));
}
BENCHMARK(BM_Node_IntAddChecked);

void BM_Baseline_DecimalMultiply(benchmark::State& state)
{
    // Rounds to the same scale of 4 that the node benchmark gives its result type. The first row
    // is 12345.678 * 0.0625 = 771.604875, which becomes 771.6049.
    RunDirect(state, Decimals("12345.678"), Decimals("0.0625"),
        [](const TDWExactNumericType& l, const TDWExactNumericType& r) { return (l * r).Round(4); });
}
BENCHMARK(BM_Baseline_DecimalMultiply);

void BM_Node_DecimalMultiply(benchmark::State& state)
{
    RunNode(state, Orvex::SQLEngine::SE_ARITH_MULTIPLY, SQL_DECIMAL, SQL_DECIMAL, SQL_DECIMAL, Decimals("12345.678"),
        Decimals("0.0625"), 4);
}
BENCHMARK(BM_Node_DecimalMultiply);

void BM_Baseline_DecimalDivide(benchmark::State& state)
{
    // Division cuts the extra digits where multiplication rounds them. The first row, 12345.678 /
    // 3.25 = 3798.67015..., becomes 3798.6701; rounding would give 3798.6702.
    RunDirect(state, Decimals("12345.678"), Decimals("3.25"),
        [](const TDWExactNumericType& l, const TDWExactNumericType& r) { return (l / r).Truncate(4); });
}
BENCHMARK(BM_Baseline_DecimalDivide);

void BM_Node_DecimalDivide(benchmark::State& state)
{
    RunNode(state, Orvex::SQLEngine::SE_ARITH_DIVIDE, SQL_DECIMAL, SQL_DECIMAL, SQL_DECIMAL, Decimals("12345.678"),
        Decimals("3.25"), 4);
}
BENCHMARK(BM_Node_DecimalDivide);

// Days per row: 1 and 10^6.
void BM_Baseline_DatePlusDays(benchmark::State& state)
{
    // With the larger argument, dates that start in January 2000 land late in the year 4737, so
    // the sum crosses many leap years but keeps a four-digit year.
    const int days = static_cast<int>(state.range(0));
    RunDirect(state, Dates(), Column<int>([days](std::size_t) { return days; }),
        [](const TDWDate& l, int r) { return l + static_cast<long long>(r); });
}
BENCHMARK(BM_Baseline_DatePlusDays)->Arg(1)->Arg(1000000);

void BM_Node_DatePlusDays(benchmark::State& state)
{
    const int days = static_cast<int>(state.range(0));
    RunNode(state, Orvex::SQLEngine::SE_ARITH_ADD, SQL_TYPE_DATE, SQL_TYPE_DATE, SQL_INTEGER, Dates(),
        Column<int>([days](std::size_t) { return days; }));
}
BENCHMARK(BM_Node_DatePlusDays)->Arg(1)->Arg(1000000);

std::vector<Orvex::Support::TDWDaySecondInterval> DaySeconds()
{
    return Column<Orvex::Support::TDWDaySecondInterval>([](std::size_t i) {
        // The first argument cycles from 0 to 19, the fifth climbs from 0 to 63000, and the last
        // is false for rows 0, 3, 6 and so on, so both values of the flag occur in the column.
        return Orvex::Support::TDWDaySecondInterval(
            static_cast<unsigned int>(i % 20), 3, 4, 5, static_cast<unsigned int>(i * 1000), 0 != i % 3);
    });
}

std::vector<double> Divisors()
{
    // Divisors cycle through 1.5, 2.5, 3.5, 4.5 and 5.5. None is zero, so the division by zero
    // path is not part of the measurement.
    return Column<double>([](std::size_t i) { return 1.5 + static_cast<double>(i % 5); });
}

void BM_Baseline_IntervalDivideDouble(benchmark::State& state)
{
    RunDirect(state, DaySeconds(), Divisors(),
        [](const Orvex::Support::TDWDaySecondInterval& l, double r) { return l.Divide(r, 6); });
}
BENCHMARK(BM_Baseline_IntervalDivideDouble);

void BM_Node_IntervalDivideDouble(benchmark::State& state)
{
    RunNode(state, Orvex::SQLEngine::SE_ARITH_DIVIDE, SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND,
        SQL_DOUBLE, DaySeconds(), Divisors());
}
BENCHMARK(BM_Node_IntervalDivideDouble);

} // namespace
