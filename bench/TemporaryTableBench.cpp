// Temporary-table throughput in rows per second: appending and scanning, with every
// block resident and with at most four blocks resident (the rest in a swap file).

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RoundRobinSwapAssistant.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "DSI/TemporaryTable/TemporaryTableFactory.h"
#include "Support/AutoPtr.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <benchmark/benchmark.h>
#include <sqlext.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::Support;

namespace {

// Fill appends this many rows and both benchmarks multiply their iterations by it, so the reported
// rates stay right if it changes.
const std::int64_t ROWS = 100000;
const unsigned int BLOCK_SIZE = 65536;

// Type singletons, and swap files in a private temporary directory.
struct Setup
{
    Setup()
    {
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
        SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
        // mkdtemp writes the chosen name over the six X characters, so this must be a writable
        // array and not a pointer to a literal. If it fails, the swap files go to the current
        // directory.
        char pattern[] = "/tmp/orvex_bench_XXXXXX";
        m_directory = (nullptr != mkdtemp(pattern)) ? pattern : ".";
        OrvexSettingReader::InitializeInstance(orvex_wstring("orvex_bench_none.ini"),
            orvex_wstring("ORVEX_BENCH_NONE"), orvex_wstring("Driver"));
        OrvexSettingReader::SetSetting("SWAPFILEPATH", m_directory);
        // The order fixes the column indices: Fill casts holder 0 to 32 bits and holder 1 to 64
        // bits, and the scan reads column 1 as BIGINT. A change here must be carried through to
        // both.
        const short types[] = { SQL_INTEGER, SQL_BIGINT, SQL_VARCHAR };
        for (const short type : types)
        {
            DSIColumnMetadata* metadata = new DSIColumnMetadata();
            metadata->m_columnLength = 16;
            m_columns.AddColumn(new DSIResultSetColumn(
                SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(type, false, TDWBufferOwnership(0)), metadata));
        }
        for (std::uint16_t c = 0; c < 3; ++c)
        {
            // Each holder is created from the metadata of its own column, so holder c has the type
            // of column c.
            m_holders.emplace_back(SqlDataFactory().CreateNewSqlData(m_columns.GetColumn(c)->GetMetadata()));
            m_holders.back()->SetNull(false);
        }
        // Filled once for the whole run: Fill changes only the two numeric holders, so every row
        // carries the same 16 characters, the column length set above.
        m_holders[2]->SetLength(16);
        std::memset(m_holders[2]->GetBuffer(), 'v', 16);
    }

    ~Setup()
    {
        // The holders go before the memory manager instance is reset and before the columns whose
        // metadata they were created from are destroyed.
        m_holders.clear();
        MemoryManager::SetInstance(nullptr);
        // rmdir removes only an empty directory, so anything still in it keeps it in place. With
        // the "." fallback the call fails and removes nothing.
        rmdir(m_directory.c_str());
    }

    std::string m_directory;
    // MakeTable gives each table a pointer to these columns, so they must outlive the tables. They
    // do, because Setup is a static object and the tables are local to the benchmarks.
    DSIResultSetColumns m_columns;
    std::vector<std::unique_ptr<SqlData>> m_holders;
};

Setup& GetSetup()
{
    static Setup s_setup;
    return s_setup;
}

// range(0): the resident-block maximum, 0 for no maximum.
std::unique_ptr<TemporaryTable> MakeTable(unsigned long long maxResident)
{
    return std::unique_ptr<TemporaryTable>(TemporaryTableFactory::MakeNewTemporaryTable(
        AutoPtr<TemporaryTableInfo>(new TemporaryTableInfo(&GetSetup().m_columns)), 256, 1, BLOCK_SIZE, 1,
        new RoundRobinSwapAssistant(maxResident)));
}

void Fill(TemporaryTable& table)
{
    Setup& setup = GetSetup();
    for (std::int64_t row = 0; row < ROWS; ++row)
    {
        // The row must be appended first, since WriteData takes a column but no row number and so
        // writes to the current row. Row 5, for example, receives 5, 15 and sixteen 'v'
        // characters.
        table.AppendRow(true);
        *static_cast<std::int32_t*>(setup.m_holders[0]->GetBuffer()) = static_cast<std::int32_t>(row);
        *static_cast<std::int64_t*>(setup.m_holders[1]->GetBuffer()) = row * 3;
        for (std::uint16_t c = 0; c < 3; ++c)
        {
            table.WriteData(c, setup.m_holders[c].get(), 0);
        }
    }
}

void BM_TemporaryTableAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The table is created and destroyed inside the loop, so each iteration starts empty and
        // its set-up and teardown count towards the append time.
        std::unique_ptr<TemporaryTable> table = MakeTable(static_cast<unsigned long long>(state.range(0)));
        Fill(*table);
        benchmark::DoNotOptimize(table->GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}

void BM_TemporaryTableScan(benchmark::State& state)
{
    std::unique_ptr<TemporaryTable> table = MakeTable(static_cast<unsigned long long>(state.range(0)));
    // Filled once, outside the timing; each iteration then rereads the same table from MoveFirst.
    Fill(*table);
    SqlData* holder = GetSetup().m_holders[1].get();
    for (auto _ : state)
    {
        // The sum is 3 * (0 + ... + 99999) = 14,999,850,000, which does not fit in 32 bits. It is
        // handed to DoNotOptimize so that the reads keep a visible result.
        std::int64_t sum = 0;
        bool more = table->MoveFirst();
        while (more)
        {
            table->RetrieveData(1, holder, 0, -1);
            sum += *static_cast<std::int64_t*>(holder->GetBuffer());
            more = table->MoveNext(1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}

} // namespace

// 0: every block resident; 4: at most four resident, the rest swapped.
BENCHMARK(BM_TemporaryTableAppend)->ArgName("maxResident")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemporaryTableScan)->ArgName("maxResident")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
