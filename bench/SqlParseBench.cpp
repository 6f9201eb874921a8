// The cost of parsing ODBC SQL, against scanning the same text alone in the
// same run: statements per second and heap allocations per statement.

#include "PSGrammar.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SESqlEngineException.h"
#include "SQLEngine/Parser/ParserTestConnection.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

using namespace Orvex::SQLEngine;

namespace {

// Built on first use and kept until the process ends, so every scan and parse in the run shares
// one connection with the same settings.
Test::ParserTestContext& Context()
{
    static Test::ParserTestContext* context = [] {
        auto* c = new Test::ParserTestContext();
        c->m_connection.SetUInt32(82, 0); // no statement length limit: the 1 MB IN list must parse
        return c;
    }();
    return *context;
}

std::string ShortStatement()
{
    return "SELECT id, name FROM sales.customers WHERE id = ?";
}

// A statement of the kind reporting tools send: many columns, joins, escapes,
// CASE and grouping, repeated up to about 10 KB.
std::string BiStatement()
{
    std::string columns;
    // The size is tested before each column is added, so the list ends with the first column that
    // takes it to 8000 bytes or more; the fixed clauses below come on top of that.
    for (int i = 0; columns.size() < 8000; ++i)
    {
        const std::string n = std::to_string(i);
        // The std::string conversion is needed: without it the separator and the literal after it
        // would be two char pointers, which cannot be added. For i = 0 the separator is empty and
        // the item starts "CASE WHEN o.amount0 > 0".
        columns += (i ? ", " : "") + std::string("CASE WHEN o.amount") + n + " > " + n +
                   " THEN {fn UCASE(c.name" + n + ")} ELSE {fn CONVERT(o.qty" + n + ", SQL_VARCHAR)} END AS col" + n;
    }
    return "SELECT " + columns +
           " FROM {oj sales.orders o LEFT OUTER JOIN sales.customers c ON o.customer_id = c.id}"
           " WHERE o.placed >= {ts '2026-01-01 00:00:00'} AND c.region IN ('north', 'south')"
           " GROUP BY c.name ORDER BY 1 DESC";
}

std::string InList()
{
    std::string list;
    // The first item takes 6 bytes and each later one 7 with its comma, so the loop stops at
    // 149,797 items and 1,048,578 bytes. The last value is 249796, so the values keep six digits
    // throughout.
    for (int i = 0; list.size() < 1024 * 1024; ++i)
    {
        list += (i ? "," : "") + std::to_string(100000 + i);
    }
    return "SELECT id FROM t WHERE id IN (" + list + ")";
}

std::string DeepNesting()
{
    // Gives 2000 nested parentheses around a single 1, a statement of 4015 bytes whose cost lies
    // in the nesting rather than in names or clauses.
    const int depth = 2000;
    return "SELECT " + std::string(depth, '(') + "1" + std::string(depth, ')') + " FROM t";
}

// FORM is misspelt on purpose: BM_Parse expects this statement to be rejected, and correcting the
// word would make that benchmark stop with an error.
std::string FailingStatement()
{
    return "SELECT id, name FORM sales.customers WHERE id = 1";
}

void Scan(const std::string& bytes)
{
    // The checker and the builder are set up on each call, as in Parse, so both measurements
    // include that cost.
    PSLimitChecker checker(&Context().m_connection, true, false);
    // The "x" is only a placeholder; the next line hands the lexer the real text.
    PSParseTreeBuilder builder(&checker, Orvex::Support::orvex_wstring("x"));
    builder.GetLexer()->SetStringToParse(bytes);
    YYSTYPE value{};
    YYLTYPE location{1, 1, 1, 1};
    // yylex returns 0 at the end of the input. The tokens are thrown away, so no grammar rule runs
    // and no tree is built.
    while (0 != yylex(&value, &location, builder.GetLexer()->GetScanner(), &builder, &checker))
    {
    }
}

bool Parse(const Orvex::Support::orvex_wstring& sql)
{
    PSLimitChecker checker(&Context().m_connection, true, false);
    PSParseTreeBuilder builder(&checker, sql);
    try
    {
        // The tree is freed before the function returns, so its destruction is part of the
        // measured time. An exception of another type than the one caught below passes through to
        // the caller.
        std::unique_ptr<PSRootParseNode> root(builder.BuildParseTree());
        return nullptr != root;
    }
    catch (const SESqlEngineException&)
    {
        return false;
    }
}

template <std::string (*Text)()>
void BM_Scan(benchmark::State& state)
{
    const std::string text = Text();
    // Taken after the text is built, so the difference below counts only what the loop allocates;
    // kAvgIterations then divides it by the iterations.
    const long long start = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        Scan(text);
    }
    state.counters["allocs/stmt"] = benchmark::Counter(static_cast<double>(Orvex::Bench::HeapAllocations() - start),
        benchmark::Counter::kAvgIterations);
    state.counters["stmts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

template <std::string (*Text)()>
void BM_Parse(benchmark::State& state)
{
    const std::string text = Text();
    // The text is decoded once here, outside the timed loop. BM_Scan, by contrast, hands the lexer
    // the raw bytes.
    const Orvex::Support::orvex_wstring sql(reinterpret_cast<const unsigned char*>(text.data()),
        static_cast<int>(text.size()),
        Orvex::Support::ENC_UTF_8);
    const bool expected = Text != &FailingStatement;
    // A trial run before the allocation count and the timing start. Without it, a valid statement
    // that began to fail early would show up as a faster parse.
    if (Parse(sql) != expected)
    {
        state.SkipWithError("the statement did not parse as expected");
        return;
    }
    const long long start = Orvex::Bench::HeapAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Parse(sql));
    }
    state.counters["allocs/stmt"] = benchmark::Counter(static_cast<double>(Orvex::Bench::HeapAllocations() - start),
        benchmark::Counter::kAvgIterations);
    state.counters["stmts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK_TEMPLATE(BM_Scan, ShortStatement);
BENCHMARK_TEMPLATE(BM_Parse, ShortStatement);
BENCHMARK_TEMPLATE(BM_Scan, BiStatement);
BENCHMARK_TEMPLATE(BM_Parse, BiStatement);
BENCHMARK_TEMPLATE(BM_Scan, InList)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Parse, InList)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Scan, DeepNesting);
BENCHMARK_TEMPLATE(BM_Parse, DeepNesting);
BENCHMARK_TEMPLATE(BM_Scan, FailingStatement);
BENCHMARK_TEMPLATE(BM_Parse, FailingStatement);

} // namespace
