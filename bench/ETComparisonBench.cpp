// The execution tree's comparisons, IN over a subquery and LIKE, one row per iteration, over value nodes that cost
// next to nothing (a preset value copied into the request, as a column delivers it), against the
// same values compared or scanned directly in the same run: the difference is the nodes'.
// Reported: time per row, and allocations per row through a counting operator new.
#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/Boolean/ETLikePredicate.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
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

using Orvex::SQLEngine::ETBooleanExpr;
using Orvex::SQLEngine::ETDataRequest;
using Orvex::SQLEngine::ETValueExpr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;

std::unique_ptr<SqlTypeMetadata> Type(short sqlType)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    type->SetEncoding(Orvex::Support::ENC_UTF_8);
    return type;
}

template <typename T>
std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Delivers its rows' bytes in turn, whole, as a column of a table scan does.
class RowValue : public ETValueExpr
{
public:
    explicit RowValue(std::vector<std::string> rows) : m_rows(std::move(rows)) {}

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_COLUMN_REF; }
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("RowValue"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("RowValue"); }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}
    bool RetrieveData(ETDataRequest& request) override
    {
        const std::string& row = m_rows[m_next];
        m_next = (m_next + 1 == m_rows.size()) ? 0 : m_next + 1;
        Orvex::Support::SqlData* data = request.GetSqlData();
        data->SetLength(static_cast<unsigned int>(row.size()));
        std::memcpy(data->GetBuffer(), row.data(), row.size());
        return false;
    }

private:
    std::vector<std::string> m_rows;
    std::size_t m_next = 0;
};

// Reports allocations per row at the end of a benchmark.
void CountAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs/row"] = benchmark::Counter(
        static_cast<double>(Orvex::Bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
}

// The comparison the factory builds for `sqlType`, over two columns of those rows.
struct Comparison
{
    Comparison(short sqlType, Orvex::SQLEngine::SEComparisonType op, std::vector<std::string> left,
        std::vector<std::string> right, std::uint32_t collatorKind = 0)
        : m_type(Type(sqlType))
    {
        m_column.m_collatingSequence.m_collatorKind = collatorKind;
        m_node.reset(Orvex::SQLEngine::ETComparisonFactory::MakeNewComparison(op, m_type.get(), m_column,
            SharedPtr<ETValueExpr>(new RowValue(std::move(left))), SharedPtr<ETValueExpr>(new RowValue(std::move(right))),
            &m_functors, &m_collators, false));
        m_node->Open();
    }

    std::unique_ptr<SqlTypeMetadata> m_type;
    Orvex::DSI::DSIColumnMetadata m_column;
    Orvex::SQLEngine::DSIExtFunctorFactory m_functors;
    Orvex::SQLEngine::DSIExtCollatorFactory m_collators;
    std::unique_ptr<ETBooleanExpr> m_node;
};

void RunComparison(benchmark::State& state, Comparison& comparison)
{
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(comparison.m_node->Evaluate());
    }
    CountAllocations(state, before);
}

constexpr std::size_t ROWS = 64;

template <typename T>
std::vector<std::string> Column(T first)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < ROWS; ++i)
    {
        rows.push_back(Bytes(static_cast<T>(first + static_cast<T>(i % 7))));
    }
    return rows;
}

// The baseline: the same values read from their rows and compared in place.
template <typename T>
void BM_Baseline_DirectCompare(benchmark::State& state)
{
    const std::vector<std::string> left = Column<T>(T(3));
    const std::vector<std::string> right = Column<T>(T(5));
    std::size_t next = 0;
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        T l;
        T r;
        std::memcpy(&l, left[next].data(), sizeof(T));
        std::memcpy(&r, right[next].data(), sizeof(T));
        next = (next + 1 == ROWS) ? 0 : next + 1;
        benchmark::DoNotOptimize(l == r);
    }
    CountAllocations(state, before);
}
BENCHMARK_TEMPLATE(BM_Baseline_DirectCompare, int);
BENCHMARK_TEMPLATE(BM_Baseline_DirectCompare, double);

void BM_Typed_IntegerEQ(benchmark::State& state)
{
    Comparison comparison(SQL_INTEGER, Orvex::SQLEngine::SE_COMP_EQUAL, Column<int>(3), Column<int>(5));
    RunComparison(state, comparison);
}
BENCHMARK(BM_Typed_IntegerEQ);

void BM_Typed_BigIntLT(benchmark::State& state)
{
    Comparison comparison(SQL_BIGINT, Orvex::SQLEngine::SE_COMP_LESS_THAN, Column<long long>(3), Column<long long>(5));
    RunComparison(state, comparison);
}
BENCHMARK(BM_Typed_BigIntLT);

void BM_Typed_DoubleLT(benchmark::State& state)
{
    Comparison comparison(SQL_DOUBLE, Orvex::SQLEngine::SE_COMP_LESS_THAN, Column<double>(3.5), Column<double>(5.25));
    RunComparison(state, comparison);
}
BENCHMARK(BM_Typed_DoubleLT);

void BM_Typed_TimestampEQ(benchmark::State& state)
{
    std::vector<std::string> left;
    std::vector<std::string> right;
    for (std::size_t i = 0; i < ROWS; ++i)
    {
        const std::string day = "2024-01-" + std::string((i % 2) ? "11" : "12") + " 10:00:00";
        left.push_back(Bytes(Orvex::Support::TDWTimestamp("2024-01-11 10:00:00", true)));
        right.push_back(Bytes(Orvex::Support::TDWTimestamp(day.c_str(), true)));
    }
    Comparison comparison(SQL_TYPE_TIMESTAMP, Orvex::SQLEngine::SE_COMP_EQUAL, left, right);
    RunComparison(state, comparison);
}
BENCHMARK(BM_Typed_TimestampEQ);

// Character comparison, trailing blanks on one side: range(0) is the value length, range(1) the
// collator (0 byte order, 1 the Unicode collator of the default locale).
void BM_Char_VarCharEQ(benchmark::State& state)
{
    const std::string value(static_cast<std::size_t>(state.range(0)), 'x');
    Comparison comparison(SQL_VARCHAR, Orvex::SQLEngine::SE_COMP_EQUAL, {value + "   "}, {value},
        static_cast<std::uint32_t>(state.range(1)));
    RunComparison(state, comparison);
}
BENCHMARK(BM_Char_VarCharEQ)->Args({8, 0})->Args({8, 1})->Args({1024, 0})->Args({1024, 1});

// The character baseline: the same values compared byte by byte after the blanks are cut.
void BM_Baseline_DirectCharEQ(benchmark::State& state)
{
    const std::string value(static_cast<std::size_t>(state.range(0)), 'x');
    const std::string left = value + "   ";
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        std::size_t length = left.size();
        while (0 < length && ' ' == left[length - 1])
        {
            --length;
        }
        benchmark::DoNotOptimize((length == value.size()) && (0 == std::memcmp(left.data(), value.data(), length)));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_Baseline_DirectCharEQ)->Arg(8)->Arg(1024);

// A one-column subquery of integers 0..n-1, rewound by a reset, as a table scan serves it.
class IntegerRelation : public Orvex::SQLEngine::ETRelationalExpr
{
public:
    explicit IntegerRelation(int rows) : m_rows(rows) {}

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_TABLE; }
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("IntegerRelation"); }
    Orvex::Support::orvex_wstring GetLogString() const override
    {
        return Orvex::Support::orvex_wstring("IntegerRelation");
    }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Reset() override { m_position = -1; }
    void Open(Orvex::DSI::DSICursorType) override { m_position = -1; }
    std::uint16_t GetColumnCount() override { return 1; }
    std::size_t GetRowCount() override { return static_cast<std::size_t>(m_rows); }
    bool IsOffsetSupported() override { return false; }
    bool RetrieveData(std::uint16_t, ETDataRequest& request) override
    {
        std::memcpy(request.GetSqlData()->GetBuffer(), &m_position, sizeof(m_position));
        return false;
    }
    unsigned short GetBookmarkSize() override { return sizeof(int); }
    void GetBookmark(unsigned char* out) override { std::memcpy(out, &m_position, sizeof(m_position)); }
    bool GotoBookmark(const unsigned char* bookmark) override
    {
        std::memcpy(&m_position, bookmark, sizeof(m_position));
        return m_position < m_rows;
    }

protected:
    bool DoMove(const Orvex::SQLEngine::ETMoveRequest&) override { return ++m_position < m_rows; }

private:
    int m_rows;
    int m_position = -1;
};

// value IN (subquery of range(0) rows); range(1) 0 finds the value in the first row, 1 in the
// last, 2 not at all. The subquery is read again for every row.
void BM_In_SubQueryRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int wanted = (0 == state.range(1)) ? 0 : ((1 == state.range(1)) ? rows - 1 : rows);
    auto type = Type(SQL_INTEGER);
    Orvex::DSI::DSIColumnMetadata column;
    Orvex::SQLEngine::DSIExtFunctorFactory functors;
    Orvex::SQLEngine::DSIExtCollatorFactory collators;
    std::unique_ptr<ETBooleanExpr> in(Orvex::SQLEngine::ETComparisonFactory::MakeNewInPredicate(type.get(), column,
        SharedPtr<ETValueExpr>(new RowValue({Bytes(wanted)})),
        Orvex::Support::AutoPtr<Orvex::SQLEngine::ETRelationalExpr>(new IntegerRelation(rows)), &collators, &functors,
        false));
    in->Open();
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(in->Evaluate());
    }
    CountAllocations(state, before);
    state.counters["subquery rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_In_SubQueryRows)
    ->ArgsProduct({{10, 100, 1000, 10000, 100000}, {0, 1, 2}});

// The IN baseline: the same search as a direct loop over the same integers.
void BM_Baseline_DirectSearch(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::vector<int> values(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
    {
        values[static_cast<std::size_t>(i)] = i;
    }
    const int wanted = rows;  // absent: the whole column is read
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        bool found = false;
        for (int value : values)
        {
            benchmark::DoNotOptimize(value);
            if (value == wanted)
            {
                found = true;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_Baseline_DirectSearch)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

constexpr std::size_t LIKE_VALUE_BYTES = 10 * 1024;

// 10 KB values for '%a%a%a%b': range(0) 0 is all 'a' with no 'b' (the matcher's worst case),
// 1 is mixed text ending in "aaab" (a match).
std::string LikeValue(std::int64_t kind)
{
    if (0 == kind)
    {
        return std::string(LIKE_VALUE_BYTES, 'a');
    }
    std::string value;
    while (value.size() + 4 < LIKE_VALUE_BYTES)
    {
        value += "xyaz";
    }
    return value + "aaab";
}

void BM_Like_PercentRuns10KB(benchmark::State& state)
{
    auto type = Type(SQL_VARCHAR);
    Orvex::SQLEngine::ETLikePredicate like(type.get(), false,
        SharedPtr<ETValueExpr>(new RowValue({LikeValue(state.range(0))})),
        SharedPtr<ETValueExpr>(new RowValue({"%a%a%a%b"})), SharedPtr<ETValueExpr>());
    like.Open();
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(like.Evaluate());
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LIKE_VALUE_BYTES));
}
BENCHMARK(BM_Like_PercentRuns10KB)->Arg(0)->Arg(1);

// The LIKE baseline: one pass over the same value looking for the pattern's last character,
// the least any matcher must read.
void BM_Baseline_ScanFor_b_10KB(benchmark::State& state)
{
    const std::string value = LikeValue(state.range(0));
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(std::memchr(value.data(), 'b', value.size()));
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LIKE_VALUE_BYTES));
}
BENCHMARK(BM_Baseline_ScanFor_b_10KB)->Arg(0)->Arg(1);

} // namespace
