// The filter optimizer over a 10-way cross join whose WHERE clause holds 200 conjuncts, 20 of them
// OR groups, against preparing the same statement alone in the same run (every optimization needs
// a freshly built tree, so the optimized figure includes the prepare).

#include "AEBuilder/FakeDataEngine.h"

#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"

#include <benchmark/benchmark.h>

#include <sql.h>

#include <string>

using namespace Orvex::SQLEngine;

namespace {

constexpr int TABLES = 10;
constexpr int CONJUNCTS = 200;
constexpr int OR_GROUPS = 20;

std::string Table(int i)
{
    return "t" + std::to_string(i);
}

// Join predicates between neighbours, single-table comparisons and OR groups on one table each.
std::string BuildQuery()
{
    std::string sql = "SELECT t0.a FROM t0";
    for (int i = 1; i < TABLES; ++i)
    {
        sql += ", " + Table(i);
    }
    sql += " WHERE ";
    for (int c = 0; c < CONJUNCTS; ++c)
    {
        const int table = c % TABLES;
        std::string conjunct;
        if (c < OR_GROUPS)
        {
            conjunct = "(" + Table(table) + ".x = " + std::to_string(c) + " OR " + Table(table) + ".k < " +
                std::to_string(c) + ")";
        }
        else if (0 == c % 3)
        {
            conjunct = Table(table) + ".a = " + Table((table + 1) % TABLES) + ".b";
        }
        else
        {
            conjunct = Table(table) + ".b > " + std::to_string(c);
        }
        sql += (0 == c ? "" : " AND ") + conjunct;
    }
    return sql;
}

struct Objects
{
    Objects()
    {
        m_objects.m_connection.SetUInt32(82, 0); // no statement length limit
        for (int key : {66, 68, 78, 81, 83})
        {
            m_objects.m_connection.SetUInt16(key, 0);
        }
        for (int i = 0; i < TABLES; ++i)
        {
            m_objects.m_engine.AddTable(
                "C", "", Table(i), {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}, {"k", SQL_INTEGER}, {"x", SQL_INTEGER}});
        }
    }

    Test::FakeEngineObjects m_objects;
    DSIExtPassdownInformation m_passdown;
};

void BM_PrepareAlone(benchmark::State& state)
{
    Objects objects;
    const std::string sql = BuildQuery();
    for (auto _ : state)
    {
        auto executor = objects.m_objects.Prepare(sql);
        benchmark::DoNotOptimize(executor->GetStatement());
    }
}
BENCHMARK(BM_PrepareAlone);

void BM_PrepareAndFilterOptimize(benchmark::State& state)
{
    Objects objects;
    const std::string sql = BuildQuery();
    for (auto _ : state)
    {
        auto executor = objects.m_objects.Prepare(sql);
        AEFilterOptimizer optimizer(objects.m_objects.m_engine.GetContext().Get(), &objects.m_passdown);
        optimizer.Optimize(executor->GetStatement());
        benchmark::DoNotOptimize(executor->GetStatement());
    }
}
BENCHMARK(BM_PrepareAndFilterOptimize);

} // namespace
