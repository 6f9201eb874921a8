// The cost of writing prepared statements as Impala SQL, each against a baseline in the same
// run: a 10-way join of 100 items against its own Prepare, INSERT ... VALUES over 10^4
// parameter sets of 10 columns against formatting the same values into one string, and the
// literal escaping of 10 MB against copying the 10 MB.

#include "AEBuilder/FakeDataEngine.h"
#include "ImpalaODBC/GeneratorTestSupport.h"

#include "ImpalaODBC/ImpalaSQLGenerator.h"

#include <benchmark/benchmark.h>

#include <sql.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvex;
using ImpalaODBC::ImpalaSQLGenerator;
using ImpalaODBC::Test::ValueSets;
using ImpalaODBC::Test::ValueSource;

namespace {

// These counts are linked: ITEMS must not exceed TABLES * COLUMNS, or JoinQuery would name columns
// that do not exist. SETS * COLUMNS gives 100000 values, which fit easily in 32 bits.
constexpr int TABLES = 10;
constexpr int ITEMS = 100;
constexpr int COLUMNS = 10;
constexpr int SETS = 10000;
constexpr std::size_t LITERAL_BYTES = 10 * 1024 * 1024;

// Adds tables t0 to t9, each with integer columns c0 to c9, to one fake engine. The generated
// statements use exactly these names.
struct Objects
{
    Objects()
    {
        for (int t = 0; t < TABLES; ++t)
        {
            std::vector<SQLEngine::Test::FakeColumn> columns;
            for (int c = 0; c < COLUMNS; ++c)
            {
                columns.push_back({ "c" + std::to_string(c), SQL_INTEGER });
            }
            m_objects.m_engine.AddTable("C", "", "t" + std::to_string(t), columns);
        }
    }

    SQLEngine::Test::FakeEngineObjects m_objects;
};

// Builds the engine on first use and never deletes it, so it outlives the benchmarks and has no
// teardown at exit.
Objects& Shared()
{
    static Objects* objects = new Objects();
    return *objects;
}

// Builds the text of one SELECT whose items cycle through the tables and whose joins form a chain,
// each table tied to the one before it: t0.c0 = t1.c1, then t1.c0 = t2.c1, up to t9.
std::string JoinQuery()
{
    std::string sql = "SELECT ";
    for (int i = 0; i < ITEMS; ++i)
    {
        // The remainder picks the table and the quotient the column: item 37 is t7.c3, and the
        // last, item 99, is t9.c9. Each of the 100 columns appears once.
        sql += (i ? ", t" : "t") + std::to_string(i % TABLES) + ".c" + std::to_string(i / TABLES);
    }
    sql += " FROM t0";
    for (int t = 1; t < TABLES; ++t)
    {
        sql += " INNER JOIN t" + std::to_string(t) + " ON t" + std::to_string(t - 1) + ".c0 = t" + std::to_string(t) + ".c1";
    }
    return sql;
}

// Builds the column list and the markers in one loop, so their numbers agree. Each parameter set
// must then supply the same ten values.
std::string InsertStatement()
{
    std::string sql = "INSERT INTO t0 (";
    std::string markers;
    for (int c = 0; c < COLUMNS; ++c)
    {
        sql += (c ? ", c" : "c") + std::to_string(c);
        markers += c ? ", ?" : "?";
    }
    return sql + ") VALUES (" + markers + ")";
}

std::vector<std::vector<ValueSource>> InsertSets()
{
    std::vector<std::vector<ValueSource>> sets(SETS);
    for (int s = 0; s < SETS; ++s)
    {
        for (int c = 0; c < COLUMNS; ++c)
        {
            // Numbers the values in sequence across sets: set 3, column 4 holds 34. The format
            // baseline uses the same expression, so both write the same numbers.
            sets[s].push_back(ValueSource::Of(SQL_INTEGER, std::int32_t(s * COLUMNS + c)));
        }
    }
    return sets;
}

void BM_JoinPrepareBaseline(benchmark::State& state)
{
    const Support::orvex_wstring sql(JoinQuery());
    for (auto _ : state)
    {
        // Each iteration prepares and then frees an executor. The first call to Shared also builds
        // the engine, and that happens inside this loop if no earlier benchmark has done it.
        std::unique_ptr<DSI::IQueryExecutor> executor(Shared().m_objects.m_engine.Prepare(sql));
        benchmark::DoNotOptimize(executor.get());
    }
}
BENCHMARK(BM_JoinPrepareBaseline)->Unit(benchmark::kMicrosecond);

void BM_JoinGenerate(benchmark::State& state)
{
    // Prepared once before the loop, so the measurement covers writing the SQL and not parsing it.
    // The executor must stay alive throughout, since its statements are read in each iteration.
    std::unique_ptr<SQLEngine::Test::FakeQueryExecutor> executor = Shared().m_objects.Prepare(JoinQuery());
    for (auto _ : state)
    {
        // The join has no markers, so a single empty parameter set is enough.
        ValueSets sets(std::vector<std::vector<ValueSource>>(1));
        // A new string each time means no capacity is carried over, so growing the output is part
        // of the cost, as it is in the baseline.
        std::string text;
        ImpalaSQLGenerator::Generate(executor->GetStatements(), &sets, text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_JoinGenerate)->Unit(benchmark::kMicrosecond);

// The floor: the same values formatted and appended to one string, no tree walked.
void BM_InsertFormatBaseline(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string text = "INSERT INTO `t0`(...) VALUES";
        for (int s = 0; s < SETS; ++s)
        {
            text += s ? ",(" : "(";
            for (int c = 0; c < COLUMNS; ++c)
            {
                // The second set begins ",(CAST(10 AS INT), CAST(11 AS INT)". The separators
                // depend on the index, so the first set and the first value have none before them.
                text += (c ? ", CAST(" : "CAST(") + std::to_string(s * COLUMNS + c) + " AS INT)";
            }
            text += " )";
        }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_InsertFormatBaseline)->Unit(benchmark::kMillisecond);

void BM_InsertGenerate(benchmark::State& state)
{
    std::unique_ptr<SQLEngine::Test::FakeQueryExecutor> executor = Shared().m_objects.Prepare(InsertStatement());
    const std::vector<std::vector<ValueSource>> values = InsertSets();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each iteration gets its own sets built from the values prepared above. With 10000 sets
        // that work is large, so it is done with the clock stopped.
        ValueSets sets(values);
        state.ResumeTiming();
        std::string text;
        ImpalaSQLGenerator::Generate(executor->GetStatements(), &sets, text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_InsertGenerate)->Unit(benchmark::kMillisecond);

void BM_CopyBaseline(benchmark::State& state)
{
    // Argument 0 fills the input with the letter a and any other argument with single quotes. The
    // same choice is made in BM_EscapeLiteral, so rows with equal arguments share their input.
    const std::string input(LITERAL_BYTES, 0 == state.range(0) ? 'a' : '\'');
    for (auto _ : state)
    {
        // Allocation, copy and release are all timed, which makes this the least that producing a
        // separate 10 MB string costs.
        std::string copy(input);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LITERAL_BYTES));
}
BENCHMARK(BM_CopyBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: no character to escape; arg 1: every byte a quote.
void BM_EscapeLiteral(benchmark::State& state)
{
    const std::string input(LITERAL_BYTES, 0 == state.range(0) ? 'a' : '\'');
    for (auto _ : state)
    {
        std::string escaped = ImpalaSQLGenerator::EscapeLiteral(input);
        benchmark::DoNotOptimize(escaped.data());
    }
    // Counts input bytes and not the length of the escaped result, so the rate stays comparable
    // with the copy even if escaping lengthens the text.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LITERAL_BYTES));
}
BENCHMARK(BM_EscapeLiteral)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
