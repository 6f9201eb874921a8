// Cost of one Convert on the fetch path for DECIMAL(18,2) into SQL_C_CHAR and
// TIMESTAMP(9) into SQL_C_CHAR and SQL_TIMESTAMP_STRUCT, with the heap
// allocations each makes, against the value types' own text and a plain copy
// measured in the same run.

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <sqlext.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

using namespace Orvex::Support;

namespace
{
// The three singletons are set together, so the null test on the first stands for all of them and
// repeated calls install nothing more. Metadata calls this each time, which leaves the benchmarks
// free to run in any order or through a filter.
void InstallSingletons()
{
    if (nullptr == SingletonWrapperT<SqlDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
        SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(new SqlCDataTypeUtilities());
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
    }
}

// Builds the column description for a source value: the factory picks the metadata by SQL type,
// then precision and scale are set on it. The caller owns the result and passes a raw pointer to
// the source, so each benchmark declares the metadata first and it is destroyed last.
std::unique_ptr<SqlTypeMetadata> Metadata(short sqlType, short precision, short scale)
{
    InstallSingletons();
    std::unique_ptr<SqlTypeMetadata> metadata(
        SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_OWNED));
    metadata->SetPrecision(precision);
    metadata->SetScale(scale);
    return metadata;
}

// Runs `convert` per iteration and reports the allocations per call.
template <typename Convert>
void Measure(benchmark::State& state, Convert&& convert)
{
    // Read after the benchmark has built its source, target and converter, so their allocations
    // stay out of the figure.
    const long long before = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        convert();
    }
    // kAvgIterations divides the total by the iteration count: 3000 allocations over 1000
    // iterations are reported as 3.
    state.counters["allocs_per_convert"] =
        benchmark::Counter(static_cast<double>(Orvex::Bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_DecimalToCChar(benchmark::State& state)
{
    // The value below fills the type, with 16 digits before the point and 2 after it making 18.
    // With sign and point its text is 20 characters, which leaves ample room in the 64-byte
    // buffer.
    const std::unique_ptr<SqlTypeMetadata> type = Metadata(SQL_DECIMAL, 18, 2);
    SqlFixedLengthType<TDWExactNumericType> source(type.get());
    *static_cast<TDWExactNumericType*>(source.GetBuffer()) = TDWExactNumericType("-1234567890123456.78", true);
    char buffer[64];
    SqlCData target(SQL_C_CHAR);
    target.SetDataBuffer(buffer);
    target.GetMetadata().SetOctetLength(sizeof(buffer));
    SENExactNumToCharCvt converter;
    Measure(state, [&] {
        // The unique_ptr frees the result inside the timed call, so a conversion pays for
        // releasing its result as well as for making it.
        std::unique_ptr<ConversionResult> result(converter.Convert(source, target));
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(buffer);
    });
}
BENCHMARK(BM_DecimalToCChar);

// Baseline: the value type's own exact text.
void BM_DecimalToStringBaseline(benchmark::State& state)
{
    const TDWExactNumericType value("-1234567890123456.78", true);
    Measure(state, [&] { benchmark::DoNotOptimize(value.ToString(false)); });
}
BENCHMARK(BM_DecimalToStringBaseline);

void BM_TimestampToCChar(benchmark::State& state)
{
    // All nine fraction digits are significant, ending in 9, so no trailing zero can shorten the
    // work. In the usual form, 2020-02-29 23:59:59.123456789, the text has 29 characters.
    const std::unique_ptr<SqlTypeMetadata> type = Metadata(SQL_TYPE_TIMESTAMP, 9, 9);
    SqlFixedLengthType<TDWTimestamp> source(type.get());
    *static_cast<TDWTimestamp*>(source.GetBuffer()) = TDWTimestamp(2020, 2, 29, 23, 59, 59, 123456789);
    char buffer[64];
    SqlCData target(SQL_C_CHAR);
    target.SetDataBuffer(buffer);
    target.GetMetadata().SetOctetLength(sizeof(buffer));
    // The template argument names the form written and has to agree with the C type given to the
    // target: char* with SQL_C_CHAR here, the struct with SQL_C_TYPE_TIMESTAMP in
    // BM_TimestampToStruct.
    TimestampCvt<char*> converter;
    Measure(state, [&] {
        std::unique_ptr<ConversionResult> result(converter.Convert(source, target));
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(buffer);
    });
}
BENCHMARK(BM_TimestampToCChar);

// Baseline: the value type's own text.
void BM_TimestampToStringBaseline(benchmark::State& state)
{
    const TDWTimestamp value(2020, 2, 29, 23, 59, 59, 123456789);
    Measure(state, [&] { benchmark::DoNotOptimize(value.ToString(9)); });
}
BENCHMARK(BM_TimestampToStringBaseline);

void BM_TimestampToStruct(benchmark::State& state)
{
    const std::unique_ptr<SqlTypeMetadata> type = Metadata(SQL_TYPE_TIMESTAMP, 9, 9);
    SqlFixedLengthType<TDWTimestamp> source(type.get());
    *static_cast<TDWTimestamp*>(source.GetBuffer()) = TDWTimestamp(2020, 2, 29, 23, 59, 59, 123456000);
    SQL_TIMESTAMP_STRUCT structure;
    SqlCData target(SQL_C_TYPE_TIMESTAMP);
    // The struct has a fixed size, so the target gets just its address, without the octet length
    // that the character targets need.
    target.SetDataBuffer(&structure);
    TimestampCvt<tagTIMESTAMP_STRUCT> converter;
    Measure(state, [&] {
        std::unique_ptr<ConversionResult> result(converter.Convert(source, target));
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(structure);
    });
}
BENCHMARK(BM_TimestampToStruct);

// Baseline: copying the 16 bytes, the least any conversion does.
void BM_TimestampCopyBaseline(benchmark::State& state)
{
    const TDWTimestamp value(2020, 2, 29, 23, 59, 59, 123456000);
    SQL_TIMESTAMP_STRUCT structure;
    Measure(state, [&] {
        // The length is that of the destination, so TDWTimestamp must be at least as large as the
        // struct for the read to stay within the value.
        std::memcpy(&structure, &value, sizeof(structure));
        benchmark::DoNotOptimize(structure);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_TimestampCopyBaseline);
}
