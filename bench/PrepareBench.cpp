// The cost of Prepare (parse, build the algebraic tree, settle parameters) on an engine whose
// tables cost nothing to open, against parsing the same text alone in the same run.

#include "AEBuilder/FakeDataEngine.h"

#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"

#include <benchmark/benchmark.h>

#include <sql.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;

namespace {

// Hands out one table object per name, made on first use, so opening is free.
class ZeroLatencyEngine : public Test::FakeDataEngine
{
public:
    using FakeDataEngine::FakeDataEngine;

    // The key is the table name alone. Catalog, schema and open type matter only for the first
    // open of a name, and later opens get that same object whatever they pass. This suits the
    // tables added here, whose names are distinct and which share one catalog.
    Orvex::Support::SharedPtr<DSIExtResultSet> OpenTable(const Orvex::Support::orvex_wstring& catalog,
        const Orvex::Support::orvex_wstring& schema, const Orvex::Support::orvex_wstring& table,
        DSIExtTableOpenType openType) override
    {
        const std::string key = table.GetAsUTF8();
        auto found = m_opened.find(key);
        if (m_opened.end() == found)
        {
            // The qualified call goes to the base class, where a plain OpenTable would call this
            // override again without end. emplace returns an iterator and a flag, and the iterator
            // leads to the stored entry.
            found = m_opened.emplace(key, FakeDataEngine::OpenTable(catalog, schema, table, openType)).first;
        }
        return found->second;
    }

private:
    // Holds a reference to each opened table for the engine's lifetime, so destroying an executor
    // does not discard the table.
    std::map<std::string, Orvex::Support::SharedPtr<DSIExtResultSet>> m_opened;
};

// One complete driver, environment, connection, statement and engine, with four tables named w10
// to w10000. Their columns run from Col_0 upward, and the generated statements depend on those
// names.
struct Objects
{
    explicit Objects(bool caseSensitive)
    {
        Orvex::DSI::Test::EnsureCatalogSingletons();
        m_connection.SetUInt32(82, 0); // no statement length limit
        for (int key : {66, 68, 78, 81, 83})
        {
            m_connection.SetUInt16(key, 0);
        }
        // This setting is the one difference between the two Objects instances, so a gap between
        // Prepare and PrepareCaseSensitive comes from it.
        m_connection.SetUInt16(57, caseSensitive ? 3 : 4);
        for (int width : {10, 100, 1000, 10000})
        {
            std::vector<Test::FakeColumn> columns;
            for (int i = 0; i < width; ++i)
            {
                columns.push_back({"Col_" + std::to_string(i), SQL_INTEGER});
            }
            m_engine.AddTable("C", "", "w" + std::to_string(width), columns);
        }
    }

    // The order of these members matters: each later one takes the address of the one before it.
    // Reversing two would pass a pointer to an object not yet constructed, and destruction runs
    // safely backwards from engine to driver.
    Orvex::DSI::Test::FakeDriver m_driver;
    Orvex::DSI::Test::TestEnvironment m_environment{&m_driver};
    Test::FakeEngineConnection m_connection{&m_environment};
    Test::FakeEngineStatement m_statement{&m_connection};
    ZeroLatencyEngine m_engine{&m_statement};
};

// The first call builds both instances, whichever one is asked for, and later calls reuse them.
// They are never deleted, so no teardown runs at exit. Callers fetch them before the timed loop to
// keep the setup out of the measurement.
Objects& ObjectsFor(bool caseSensitive)
{
    static Objects* blind = new Objects(false);
    static Objects* sensitive = new Objects(true);
    return caseSensitive ? *sensitive : *blind;
}

// Puts the separator before each item except the first, so a count of 3 gives "a, b, c" with none
// trailing. A count of 0 gives an empty string.
std::string Join(int count, const std::string& separator, const std::function<std::string(int)>& item)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        text += (i ? separator : "") + item(i);
    }
    return text;
}

std::string StarOver(int width)
{
    return "SELECT * FROM w" + std::to_string(width);
}

std::string ListOver(int width)
{
    return "SELECT " + Join(width, ", ", [](int i) { return "Col_" + std::to_string(i); }) + " FROM w"
        + std::to_string(width);
}

// AndChain(2) ends in "Col_1 <> 0 AND Col_1 <> 1". The constants differ, so no two terms are the
// same text.
std::string AndChain(int terms)
{
    return "SELECT Col_0 FROM w10 WHERE " + Join(terms, " AND ", [](int i) { return "Col_1 <> " + std::to_string(i); });
}

std::string InMarkers(int markers)
{
    return "SELECT Col_0 FROM w10 WHERE Col_1 IN (" + Join(markers, ", ", [](int) { return std::string("?"); }) + ")";
}

std::string CaseWhens(int whens)
{
    return "SELECT CASE Col_0 "
        + Join(whens, " ", [](int i) { return "WHEN " + std::to_string(i) + " THEN " + std::to_string(i); })
        + " ELSE 0 END FROM w10";
}

// Works from the inside out: each pass wraps the current text in another IN subquery. Depth 0 is
// the plain query, and depth 2 holds three SELECTs, one inside the other.
std::string Nested(int depth)
{
    std::string text = "SELECT Col_0 FROM w10";
    for (int i = 0; i < depth; ++i)
    {
        text = "SELECT Col_0 FROM w10 WHERE Col_1 IN (" + text + ")";
    }
    return text;
}

// The text is widened once before the loop. The executor is released at the end of each iteration,
// so its destruction counts towards the time as well as its construction.
void Prepare(benchmark::State& state, const std::string& sql, bool caseSensitive)
{
    Objects& objects = ObjectsFor(caseSensitive);
    const Orvex::Support::orvex_wstring text(sql);
    for (auto _ : state)
    {
        std::unique_ptr<Orvex::DSI::IQueryExecutor> executor(objects.m_engine.Prepare(text));
        benchmark::DoNotOptimize(executor.get());
    }
}

// Uses the connection of the case-insensitive instance, the same one the plain Prepare runs use.
// The tree is freed inside the loop, as the executor is in Prepare.
void Parse(benchmark::State& state, const std::string& sql)
{
    Objects& objects = ObjectsFor(false);
    const Orvex::Support::orvex_wstring text(sql);
    for (auto _ : state)
    {
        std::unique_ptr<PSRootParseNode> tree(PSParser::Parse(&objects.m_connection, text, false));
        benchmark::DoNotOptimize(tree.get());
    }
}

// The lambdas capture the SQL by value because they run long after this call has returned, when a
// reference to the parameter would dangle.
void Register(const std::string& name, const std::string& sql, bool withCaseSensitive)
{
    benchmark::RegisterBenchmark(("Parse/" + name).c_str(), [sql](benchmark::State& s) { Parse(s, sql); });
    benchmark::RegisterBenchmark(("Prepare/" + name).c_str(), [sql](benchmark::State& s) { Prepare(s, sql, false); });
    if (withCaseSensitive)
    {
        benchmark::RegisterBenchmark(
            ("PrepareCaseSensitive/" + name).c_str(), [sql](benchmark::State& s) { Prepare(s, sql, true); });
    }
}

// Initialising this constant registers the benchmarks before main starts. Only the statement texts
// are built at that point; the engines wait until a benchmark first runs. Widths used here must
// also be in the list of tables that Objects creates, or the statement names an unknown table.
const bool registered = [] {
    for (int width : {100, 1000, 10000})
    {
        Register("Star/" + std::to_string(width), StarOver(width), true);
        Register("List/" + std::to_string(width), ListOver(width), true);
    }
    Register("AndChain/1000", AndChain(1000), false);
    Register("InMarkers/1000", InMarkers(1000), false);
    Register("CaseWhens/100", CaseWhens(100), false);
    Register("CaseWhens/1000", CaseWhens(1000), false);
    Register("Nested/10", Nested(10), false);
    Register("Nested/50", Nested(50), false);
    return true;
}();

} // namespace
