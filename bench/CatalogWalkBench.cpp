// SQLTables- and SQLColumns-shaped catalog requests through the engine's dispatch, over a
// generated metadata helper (100 schemas of 1,000 tables, 50 columns each): filtered, sorted
// results read to the end. The baseline walks the same helper alone. Counters: rows per second
// and the process's peak resident size.

#include "SQLEngine/DSIExt/CatalogTestEngine.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>
#include <vector>

using namespace Orvex;
using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;

namespace {

// With the two constants below this gives 100,000 tables and 5,000,000 columns for the whole
// catalog.
const int SCHEMAS = 100;
const int TABLES_PER_SCHEMA = 1000;
const int COLUMNS_PER_TABLE = 50;

// Names every table of every schema, computed as it goes.
class GeneratedHelper : public DSIExtMetadataHelper
{
public:
    explicit GeneratedHelper(int schemas) : m_schemas(schemas) {}

    // Reports the end at once, so the catalog has no procedures.
    bool GetNextProcedure(_Identifier&) override { return false; }

    // One running number yields both names: 1234 becomes schema_1 and table_234. Tables therefore
    // come grouped by schema, but in numeric and not in text order, as table_10 follows table_9.
    // At the end the identifier is left as it was.
    bool GetNextTable(_Identifier& identifier) override
    {
        if (m_next >= m_schemas * TABLES_PER_SCHEMA)
        {
            return false;
        }
        identifier.m_catalog = Support::orvex_wstring("impala");
        identifier.m_schema = Support::orvex_wstring("schema_" + std::to_string(m_next / TABLES_PER_SCHEMA));
        identifier.m_name = Support::orvex_wstring("table_" + std::to_string(m_next % TABLES_PER_SCHEMA));
        ++m_next;
        return true;
    }

private:
    int m_schemas;
    int m_next = 0;
};

// Every table the helper names opens with the same fifty columns.
class GeneratedEngine : public FakeDataEngine
{
public:
    GeneratedEngine(DSI::IStatement* statement, int schemas) : FakeDataEngine(statement), m_schemas(schemas)
    {
        for (int column = 0; column < COLUMNS_PER_TABLE; ++column)
        {
            // The type codes repeat every three columns: column_0 gets 4, column_1 gets 12 and
            // column_2 gets 93. Only code 12 carries a length, 64; the others pass 0.
            const short type = (0 == column % 3) ? 4 : ((1 == column % 3) ? 12 : 93);
            m_columns.push_back(FakeColumn{"column_" + std::to_string(column), type, (12 == type) ? 64u : 0u});
        }
    }

    // Each call returns a new helper that starts at table 0, so requests do not share a position.
    Support::AutoPtr<DSIExtMetadataHelper> CreateMetadataHelper() override
    {
        return Support::AutoPtr<DSIExtMetadataHelper>(new GeneratedHelper(m_schemas));
    }

    // The table is made from the names asked for, without checking that the helper lists them. The
    // open type makes no difference.
    Support::SharedPtr<DSIExtResultSet> OpenTable(const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema, const Support::orvex_wstring& table, DSIExtTableOpenType) override
    {
        return Support::SharedPtr<DSIExtResultSet>(
            new FakeTable(catalog.GetAsUTF8(), schema.GetAsUTF8(), table.GetAsUTF8(), m_columns));
    }

private:
    int m_schemas;
    std::vector<FakeColumn> m_columns;
};

struct BenchObjects
{
    BenchObjects()
    {
        DSI::Test::EnsureCatalogSingletons();
        m_driver.Set(22, Support::AttributeData::MakeNewUInt32AttributeData(1));
    }

    // Each member takes the address of the one before it, so the declaration order must stay. All
    // four are built before the constructor body runs and are destroyed in reverse order.
    DSI::Test::FakeDriver m_driver;
    DSI::Test::TestEnvironment m_environment{&m_driver};
    FakeEngineConnection m_connection{&m_environment};
    FakeEngineStatement m_statement{&m_connection};
};

// The library divides a rate counter by the elapsed time, so rows must be the total over all
// iterations and not the count of one.
void SetCounters(benchmark::State& state, std::int64_t rows)
{
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, hence the division by 1024. It is the highest value since
    // the process started, so it includes benchmarks that ran earlier; run one alone to get its
    // own peak.
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Reads every row, touching the first column as a caller would.
std::int64_t Drain(DSI::IResult& result)
{
    std::int64_t rows = 0;
    while (result.Move(DSI::DIR_NEXT, 0))
    {
        benchmark::DoNotOptimize(CellText(result, 2));
        ++rows;
    }
    return rows;
}

void BM_HelperWalkBaseline(benchmark::State& state)
{
    std::int64_t rows = 0;
    for (auto _ : state)
    {
        // A used helper stays at its end, so each iteration needs a new one. It yields 100,000
        // rows.
        GeneratedHelper helper(SCHEMAS);
        _Identifier identifier;
        while (helper.GetNextTable(identifier))
        {
            benchmark::DoNotOptimize(identifier.m_name.GetAsUTF8());
            ++rows;
        }
    }
    SetCounters(state, rows);
}

void BM_TablesRequest(benchmark::State& state)
{
    BenchObjects objects;
    std::int64_t rows = 0;
    for (auto _ : state)
    {
        GeneratedEngine engine(&objects.m_statement, SCHEMAS);
        const Support::Variant nul;
        // The engine is declared before the result and so outlives it. The "%" patterns admit
        // every schema and table name, which makes the request cover the same tables as the
        // baseline walk.
        std::unique_ptr<DSI::IResult> result(engine.MakeNewMetadataResult(DSI::DSI_TABLES_METADATA,
            {nul, Text("%"), Text("%"), nul}, Support::orvex_wstring(L"\\"), Support::orvex_wstring(L"\""), false));
        rows += Drain(*result);
    }
    SetCounters(state, rows);
}

// The argument is the number of schemas walked; 100 is the whole catalog (5,000,000 rows).
void BM_ColumnsRequest(benchmark::State& state)
{
    // Each schema adds 1,000 tables of 50 columns, so an argument of 1 yields 50,000 rows.
    const int schemas = static_cast<int>(state.range(0));
    BenchObjects objects;
    std::int64_t rows = 0;
    for (auto _ : state)
    {
        GeneratedEngine engine(&objects.m_statement, schemas);
        const Support::Variant nul;
        std::unique_ptr<DSI::IResult> result(engine.MakeNewMetadataResult(DSI::DSI_COLUMNS_METADATA,
            {nul, Text("%"), Text("%"), Text("%")}, Support::orvex_wstring(L"\\"), Support::orvex_wstring(L"\""), false));
        rows += Drain(*result);
    }
    SetCounters(state, rows);
}

} // namespace

BENCHMARK(BM_HelperWalkBaseline)->Unit(benchmark::kMillisecond);
// The iteration count is fixed here and below, because the library would otherwise choose one
// itself and might repeat these long walks more often.
BENCHMARK(BM_TablesRequest)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ColumnsRequest)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
