// The cost of validating a copied tree, against making the same copy alone in the same run: a
// SELECT of many columns of one table and a GROUP BY over many columns read through proxies.
// Every copied column moves from the source table's referenced-column list to the copy's, so the
// list operations set how the cost grows with the column count.

#include "SQLEngine/AETree/AETableTestNodes.h"
#include "SQLEngine/AETree/AEValueTestNodes.h"

#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace AETestNodes;
namespace SE = Orvex::SQLEngine;

namespace {

AutoPtr<AERelationalExpr> WideTable(std::size_t columns)
{
    std::vector<ColumnDef> defs;
    for (std::size_t i = 0; i < columns; ++i)
    {
        defs.push_back({"c" + std::to_string(i)});
    }
    return AutoPtr<AERelationalExpr>(MakeTable("k", "s", "t", defs).Detach());
}

AutoPtr<SE::AEValueList> ColumnsOf(AERelationalExpr* table, std::size_t columns)
{
    AutoPtr<SE::AEValueList> list(new SE::AEValueList());
    for (std::size_t i = 0; i < columns; ++i)
    {
        list->AddNode(MakeColumnRef(table->GetAsNamedRelationalExpr(), static_cast<std::uint16_t>(i)));
    }
    return list;
}

// SELECT c0, ..., cn-1 FROM t.
AutoPtr<AENode> Select(std::size_t columns)
{
    AutoPtr<AERelationalExpr> table = WideTable(columns);
    AERelationalExpr* raw = table.Get();
    return AutoPtr<AENode>(new SE::AEProject(std::move(table), ColumnsOf(raw, columns)));
}

// SELECT c0, ..., cn-1 FROM t GROUP BY c0, ..., cn-1, the select list reading the aggregation.
AutoPtr<AENode> GroupBy(std::size_t columns)
{
    AutoPtr<AERelationalExpr> table = WideTable(columns);
    AERelationalExpr* raw = table.Get();
    AutoPtr<AERelationalExpr> aggregate(new SE::AEAggregate(
        std::move(table), ColumnsOf(raw, columns), {}, ColumnsOf(raw, columns), SomeScope()));
    AERelationalExpr* grouped = aggregate.Get();
    AutoPtr<SE::AEValueList> proxies(new SE::AEValueList());
    for (std::size_t i = 0; i < columns; ++i)
    {
        proxies->AddNode(SharedPtr<AEValueExpr>(new SE::AEProxyColumn(
            MakeValue(), SomeScope(), grouped, static_cast<std::uint16_t>(i))));
    }
    return AutoPtr<AENode>(new SE::AEProject(std::move(aggregate), std::move(proxies)));
}

using Builder = AutoPtr<AENode> (*)(std::size_t);

// Baseline: the copy alone. The validation that returns the source's lists to their own columns
// runs outside the timing, so every iteration copies the same source.
void CopyOnly(benchmark::State& state, Builder build)
{
    AutoPtr<AENode> source = build(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        AutoPtr<AENode> copy(source->Clone());
        benchmark::DoNotOptimize(copy.Get());
        state.PauseTiming();
        SE::AECloneValidator::ValidateCopy(copy.Get());
        copy.Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CopyAndValidate(benchmark::State& state, Builder build)
{
    AutoPtr<AENode> source = build(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        AutoPtr<AENode> copy(source->Clone());
        SE::AECloneValidator::ValidateCopy(copy.Get());
        benchmark::DoNotOptimize(copy.Get());
        state.PauseTiming();
        copy.Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SelectCopy(benchmark::State& state)
{
    CopyOnly(state, Select);
}

void BM_SelectCopyValidated(benchmark::State& state)
{
    CopyAndValidate(state, Select);
}

void BM_GroupByCopy(benchmark::State& state)
{
    CopyOnly(state, GroupBy);
}

void BM_GroupByCopyValidated(benchmark::State& state)
{
    CopyAndValidate(state, GroupBy);
}

} // namespace

BENCHMARK(BM_SelectCopy)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectCopyValidated)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupByCopy)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupByCopyValidated)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
