// The interval kernels per value: DAY TO SECOND into C text, into the C
// structure and into another SQL interval kind, each beside the plain work
// of the same result in the same run (formatting with snprintf, copying the
// structure, folding the fields by hand).
#include "Support/TypedDataWrapper/Conversions/STCIntervalDaySecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalDaySecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDaySecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <benchmark/benchmark.h>

#include <sqlext.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace Orvex::Support;

// Every benchmark here reaches this through DaySecondSource before its timed loop. The null check
// on the first wrapper stands for all three, so they have to be installed as a group. Later calls
// find it set and do nothing, which keeps one set of objects for the whole run.
void InstallSingletons()
{
    if (nullptr == SingletonWrapperT<SqlDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
        SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(new SqlCDataTypeUtilities());
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
    }
}

// Pairs a value with the metadata it was created from. The value is built from a raw pointer to
// the metadata, so both must live equally long. Returning a Holder by value is fine, because
// moving the unique_ptrs leaves the heap objects at the same addresses.
struct Holder
{
    explicit Holder(short sqlType)
        : metadata(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_OWNED))
    {
        data.reset(SqlDataFactory().CreateNewSqlData(metadata.get()));
    }

    // Declared before data on purpose: the constructor needs it first, and members are destroyed
    // in reverse, so the value goes before its metadata.
    std::unique_ptr<SqlTypeMetadata> metadata;
    std::unique_ptr<SqlData> data;
};

Holder DaySecondSource()
{
    InstallSingletons();
    Holder source(SQL_INTERVAL_DAY_TO_SECOND);
    // Five leading digits leave room for the 1234 days stored below, and six fractional digits
    // match the %06u of the snprintf baseline.
    source.metadata->SetLengthOrIntervalPrecision(5);
    source.metadata->SetPrecision(6);
    *static_cast<TDWDaySecondInterval*>(source.data->GetBuffer()) = TDWDaySecondInterval(1234, 6, 7, 8, 90, false);
    return source;
}

void BM_DaySecondToCText(benchmark::State& state)
{
    Holder source = DaySecondSource();
    char buffer[64];
    SqlCData target(SQL_C_CHAR);
    // The target works on the local array, and the octet length set next is its capacity. The text
    // for this value is 20 characters plus a terminator, well inside 64.
    target.SetDataBuffer(buffer);
    target.GetMetadata().SetOctetLength(sizeof(buffer));
    STCIntervalDaySecondCvt<char*> converter;
    for (auto _ : state)
    {
        // Convert hands back a heap object or null that the caller must free. Deleting it at once
        // prevents a leak per iteration, and deleting null does nothing. That release is part of
        // the measured time.
        delete converter.Convert(*source.data, target);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_DaySecondToCText);

void BM_DaySecondSnprintfBaseline(benchmark::State& state)
{
    Holder source = DaySecondSource();
    char buffer[64];
    for (auto _ : state)
    {
        const TDWDaySecondInterval& v = *static_cast<const TDWDaySecondInterval*>(source.data->GetBuffer());
        // Zero padding keeps the fields fixed in width: a fraction of 90 prints as 000090, so the
        // whole text is "1234 06:07:08.000090". The sign is a separate string because the fields
        // are printed as unsigned.
        std::snprintf(buffer, sizeof(buffer), "%s%u %02u:%02u:%02u.%06u", v.IsNegative ? "-" : "", v.Day, v.Hour,
                      v.Minute, v.Second, v.Fraction);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_DaySecondSnprintfBaseline);

void BM_DaySecondToCStructure(benchmark::State& state)
{
    Holder source = DaySecondSource();
    SQL_INTERVAL_STRUCT structure;
    SqlCData target(SQL_C_INTERVAL_HOUR_TO_SECOND);
    target.SetDataBuffer(&structure);
    // The days must be folded into hours, since the target has no day field: 1234 * 24 + 6 = 29622
    // hours. That is five digits, so a leading precision of 9 holds it.
    target.GetMetadata().SetLengthOrIntervalPrecision(9);
    target.GetMetadata().SetPrecision(6);
    // The second template argument is the same interval code that the hand-written baseline stores
    // in interval_type.
    STCIntervalDaySecondToIntervalCvt<TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_IS_HOUR_TO_SECOND> converter;
    for (auto _ : state)
    {
        delete converter.Convert(*source.data, target);
        benchmark::DoNotOptimize(structure);
    }
}
BENCHMARK(BM_DaySecondToCStructure);

void BM_DaySecondFoldByHandBaseline(benchmark::State& state)
{
    Holder source = DaySecondSource();
    SQL_INTERVAL_STRUCT structure;
    for (auto _ : state)
    {
        const TDWDaySecondInterval& v = *static_cast<const TDWDaySecondInterval*>(source.data->GetBuffer());
        // Clears the whole structure first, so the unused day field and any padding are zero and
        // not left over from the previous iteration.
        std::memset(&structure, 0, sizeof(structure));
        structure.interval_type = SQL_IS_HOUR_TO_SECOND;
        structure.interval_sign = v.IsNegative ? SQL_TRUE : SQL_FALSE;
        // Days are carried into hours here: 1234 * 24 + 6 gives 29622. Minute, second and fraction
        // need no change because they lie below the leading field.
        structure.intval.day_second.hour = v.Day * 24 + v.Hour;
        structure.intval.day_second.minute = v.Minute;
        structure.intval.day_second.second = v.Second;
        structure.intval.day_second.fraction = v.Fraction;
        benchmark::DoNotOptimize(structure);
    }
}
BENCHMARK(BM_DaySecondFoldByHandBaseline);

void BM_DaySecondToSqlSecond(benchmark::State& state)
{
    Holder source = DaySecondSource();
    Holder target(SQL_INTERVAL_SECOND);
    // The full nine digits are needed: 1234 days, 6 hours, 7 minutes and 8 seconds come to
    // 106617600 + 21600 + 420 + 8 = 106639628 seconds. A smaller leading precision could not hold
    // the value.
    target.metadata->SetLengthOrIntervalPrecision(9);
    target.metadata->SetPrecision(6);
    STSIntervalDaySecondToIntervalCvt<TDW_SQL_INTERVAL_SECOND> converter;
    for (auto _ : state)
    {
        // Source and target are reused across iterations, so neither their creation nor their
        // metadata setup is timed. The returned object is freed as in the other converters.
        delete converter.Convert(*source.data, *target.data);
        benchmark::DoNotOptimize(target.data->GetBuffer());
    }
}
BENCHMARK(BM_DaySecondToSqlSecond);

} // namespace
