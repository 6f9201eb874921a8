// Catalog filtering: the filtered result walks a generated source of n tables,
// writing each candidate cell into the filters' holders and judging it.
#include "DSI/DSITypeUtilities.h"
#include "DSI/Metadata/BasicFilteredMetadataResult.h"
#include "DSI/Metadata/DSIMetadataSource.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/IDMetadataFilter.h"
#include "DSI/Metadata/PVMetadataFilter.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Orvex::DSI;
using Orvex::Support::orvex_wstring;
using Orvex::Support::SingletonWrapperT;

// The null test on one instance stands for all three, so they have to be installed together. Later
// calls in the same process find it set and do nothing.
void InstallSingletons()
{
    if (nullptr == SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance)
    {
        SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::SetInstance(new Orvex::Support::SqlDataTypeUtilities());
        SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::SetInstance(new Orvex::Support::SqlTypeMetadataFactory());
        SingletonWrapperT<Orvex::Support::SqlDataFactory>::SetInstance(new Orvex::Support::SqlDataFactory());
    }
}

// Schema "s<i % 10>", table "table_<i>".
class GeneratedSource : public DSIMetadataSource
{
public:
    explicit GeneratedSource(std::int64_t rows) : DSIMetadataSource(DSIMetadataRestrictionMap()), m_rows(rows) {}

    // Returns to the position before the first row, so the next Move lands on row 0.
    void CloseCursor() override { m_row = -1; }

    // The cell is computed from the current row, so row 13 gives schema "s3" and table name
    // "table_13". Any tag other than the schema's gets the table name. A cell has meaning only
    // after a Move that returned true.
    bool GetMetadata(DSIOutputMetadataColumnTag tag, Orvex::Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
        override
    {
        const std::string text =
            (DSI_TABLE_SCHEM_TAG == tag) ? "s" + std::to_string(m_row % 10) : "table_" + std::to_string(m_row);
        return DSITypeUtilities::OutputWVarCharStringData(orvex_wstring(text), out, offset, maxSize);
    }

    // Counting up from -1 puts the first Move on row 0, and after m_rows successes the next call
    // returns false. Direction and offset are ignored, so the walk only goes forward.
    bool Move(DSIDirection, std::intptr_t) override { return ++m_row < m_rows; }

private:
    std::int64_t m_rows;
    std::int64_t m_row = -1;
};

template <typename MakeFilters>
void Filter(benchmark::State& state, MakeFilters makeFilters)
{
    InstallSingletons();
    for (auto _ : state)
    {
        std::vector<DSIOutputMetadataColumn*> columns;
        // Filters and source are built anew in each iteration, so every walk starts before row 0.
        // Their construction is part of the measured time.
        std::vector<DSIMetadataFilter*> filters = makeFilters();
        BasicFilteredMetadataResult result(new GeneratedSource(state.range(0)), columns, filters, nullptr, true);
        std::int64_t kept = 0;
        while (result.Move(DIR_NEXT, 0))
        {
            ++kept;
        }
        benchmark::DoNotOptimize(kept);
    }
    // Counts the rows walked and not the rows kept, so filters that keep different shares stay
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PatternFilters(benchmark::State& state)
{
    // As SQL patterns, the first matches all ten schemas and the second keeps names ending in 7,
    // which is 10,000 of the 100,000 rows.
    Filter(state, [] {
        return std::vector<DSIMetadataFilter*>{
            new PVMetadataFilter(orvex_wstring(L"s_"), orvex_wstring(L"\\"), DSI_TABLE_SCHEM_TAG, true),
            new PVMetadataFilter(orvex_wstring(L"table%7"), orvex_wstring(L"\\"), DSI_TABLE_NAME_TAG, true) };
    });
}
BENCHMARK(BM_PatternFilters)->Arg(100000);

void BM_IdentifierFilters(benchmark::State& state)
{
    // The names differ in case from the generated ones. Compared without regard to case, they meet
    // in row 13 alone, since 13 % 10 is 3.
    Filter(state, [] {
        return std::vector<DSIMetadataFilter*>{
            new IDMetadataFilter(orvex_wstring(L"S3"), orvex_wstring(L"`"), DSI_TABLE_SCHEM_TAG, true),
            new IDMetadataFilter(orvex_wstring(L"TABLE_13"), orvex_wstring(L"`"), DSI_TABLE_NAME_TAG, true) };
    });
}
BENCHMARK(BM_IdentifierFilters)->Arg(100000);

} // namespace
