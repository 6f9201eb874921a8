// Rows per second through the execution tree's row sources over 8 mixed columns (integers,
// doubles, 50-byte texts) of an in-memory table of 10^6 rows: a table scan, a filter over it and
// a projection of every column, each against a direct loop over the same table in the same run.
// The filter is a real comparison of two integer columns that every row passes.
// Every benchmark reads every column of every row into value holders of the column's type.

#include "SQLEngine/AETree/AEValueTestNodes.h"
#include "SQLEngine/ETree/ETValueTestSupport.h"
#include "SQLEngine/ETree/InMemoryTestTable.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <benchmark/benchmark.h>

#include <sql.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SE = Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using ETTestSupport::InMemoryTestTable;

namespace {

constexpr std::size_t ROWS = 1000000;
const std::vector<InMemoryTestTable::Column> COLUMNS = {
    {"id", SQL_BIGINT}, {"qty", SQL_INTEGER}, {"price", SQL_DOUBLE}, {"name", SQL_VARCHAR},
    {"code", SQL_SMALLINT}, {"rate", SQL_DOUBLE}, {"note", SQL_VARCHAR}, {"flag", SQL_INTEGER}};

// Made once: the 10^6 rows are shared by every benchmark of the run. Calls are not logged.
SharedPtr<InMemoryTestTable> Table()
{
    static SharedPtr<InMemoryTestTable> table = [] {
        ETTestSupport::EnsureTypeFactories();
        InMemoryTestTable::Options options;
        options.m_logsCalls = false;
        SharedPtr<InMemoryTestTable> made(new InMemoryTestTable("bench", COLUMNS, options));
        for (std::size_t i = 0; i < ROWS; ++i)
        {
            const std::size_t row = made->AddRow();
            made->SetFixed<std::int64_t>(row, 0, static_cast<std::int64_t>(i));
            made->SetFixed<std::int32_t>(row, 1, static_cast<std::int32_t>(i % 1000));
            made->SetFixed<double>(row, 2, 0.25 * static_cast<double>(i));
            made->SetBytes(row, 3, std::string(42, 'n') + std::to_string(10000000 + i % 10000000));
            made->SetFixed<std::int16_t>(row, 4, static_cast<std::int16_t>(i % 30000));
            made->SetFixed<double>(row, 5, 1.0 / static_cast<double>(i + 1));
            if (0 == i % 10)
            {
                made->SetNull(row, 6);
            }
            else
            {
                made->SetBytes(row, 6, std::string(50, static_cast<char>('a' + i % 26)));
            }
            made->SetFixed<std::int32_t>(row, 7, static_cast<std::int32_t>(i & 1));
        }
        return made;
    }();
    return table;
}

// One holder per column, of the column's type, asking for whole values.
std::vector<std::unique_ptr<SE::ETDataRequest>> Requests()
{
    std::vector<std::unique_ptr<SE::ETDataRequest>> requests;
    for (const InMemoryTestTable::Column& column : COLUMNS)
    {
        requests.emplace_back(new SE::ETDataRequest(column.m_sqlType, column.m_isUnsigned));
        requests.back()->SetMaxSize(-1);
    }
    return requests;
}

void Finish(benchmark::State& state, std::size_t rowsRead)
{
    if (ROWS != rowsRead)
    {
        state.SkipWithError("not every row was read");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ROWS));
}

// The baseline: the table's own moves and reads, no tree.
void BM_DirectLoop(benchmark::State& state)
{
    SharedPtr<InMemoryTestTable> table = Table();
    std::vector<std::unique_ptr<SE::ETDataRequest>> requests = Requests();
    std::size_t rowsRead = 0;
    for (auto _ : state)
    {
        table->SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY);
        rowsRead = 0;
        while (table->Move(Orvex::DSI::DIR_NEXT, 0))
        {
            for (std::uint16_t column = 0; column < COLUMNS.size(); ++column)
            {
                benchmark::DoNotOptimize(table->RetrieveData(column, requests[column]->GetSqlData(), 0, -1));
            }
            ++rowsRead;
        }
        table->CloseCursor();
    }
    Finish(state, rowsRead);
}

// Opens the tree, moves it to its end reading every column, closes it.
void RunTree(benchmark::State& state, SE::ETRelationalExpr& tree)
{
    std::vector<std::unique_ptr<SE::ETDataRequest>> requests = Requests();
    const SE::ETMoveRequest next{Orvex::DSI::DIR_NEXT, 0};
    std::size_t rowsRead = 0;
    for (auto _ : state)
    {
        tree.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        rowsRead = 0;
        while (tree.Move(next))
        {
            for (std::uint16_t column = 0; column < COLUMNS.size(); ++column)
            {
                benchmark::DoNotOptimize(tree.RetrieveData(column, *requests[column]));
            }
            ++rowsRead;
        }
        tree.Close();
    }
    Finish(state, rowsRead);
}

AutoPtr<SE::ETRelationalExpr> Scan()
{
    return AutoPtr<SE::ETRelationalExpr>(new SE::ETTable(SharedPtr<SE::DSIExtResultSet>(Table()), false));
}

void BM_Scan(benchmark::State& state)
{
    AutoPtr<SE::ETRelationalExpr> scan = Scan();
    RunTree(state, *scan);
}

// qty >= flag, which every row passes (qty is 0 only on even rows, where flag is 0): the cost of
// the filter's comparison and its own step per row.
void BM_Select(benchmark::State& state)
{
    AutoPtr<SE::ETRelationalExpr> scan = Scan();
    SE::ETRelationalExpr* input = scan.Get();
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_INTEGER, false, Orvex::Support::TDW_BUFFER_OWNED));
    Orvex::DSI::DSIColumnMetadata column;
    SE::DSIExtFunctorFactory functors;
    SE::DSIExtCollatorFactory collators;
    AutoPtr<SE::ETBooleanExpr> condition(SE::ETComparisonFactory::MakeNewComparison(SE::SE_COMP_GREATER_THAN_OR_EQUAL,
        type.get(), column, SharedPtr<SE::ETValueExpr>(new SE::ETColumnRef(input, 1, false)),
        SharedPtr<SE::ETValueExpr>(new SE::ETColumnRef(input, 7, false)), &functors, &collators, false));
    SE::ETSelect select(std::move(scan), std::move(condition));
    RunTree(state, select);
}

// Every column through a column reference of the select list.
void BM_Project(benchmark::State& state)
{
    AutoPtr<SE::ETRelationalExpr> scan = Scan();
    SE::ETRelationalExpr* input = scan.Get();
    AutoPtr<SE::ETValueList> list(new SE::ETValueList());
    AutoPtr<SE::AEValueList> selectList(new SE::AEValueList());
    for (std::uint16_t column = 0; column < COLUMNS.size(); ++column)
    {
        list->AddNode(SharedPtr<SE::ETValueExpr>(new SE::ETColumnRef(input, column, false)));
        selectList->AddNode(AETestNodes::MakeValue());
    }
    SE::ETProject project(std::move(scan), std::move(list), selectList.Get());
    RunTree(state, project);
}

} // namespace

BENCHMARK(BM_DirectLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Project)->Unit(benchmark::kMillisecond);
