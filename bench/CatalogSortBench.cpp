// The ordering of a catalog result: rows of four character columns (type, catalog,
// schema, name) copied into a sorted temporary table and sorted on all four, with every
// block resident and with 64 KiB blocks of which at most four stay resident (the rest
// swapped), by the binary and by the Unicode collator; beside std::sort of the same rows
// in a vector with the same comparisons.

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/DSIExtUnicodeCollator.h"
#include "SQLEngine/Materializer/ETSortedTemporaryTable.h"
#include "SQLEngine/Materializer/ETTemporaryTableInfo.h"
#include "Support/AutoPtr.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <benchmark/benchmark.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <map>
#include <atomic>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::SQLEngine;
using namespace Orvex::Support;

namespace {

// Sizes the row array, the column sets and the key list. Changing it also needs a matching length
// in Setup and a matching value in Rows.
const unsigned short COLUMNS = 4;

typedef std::array<std::string, COLUMNS> CatalogRow;

// Type singletons, swap files in a private directory, and two column sets: binary
// collation and Unicode collation.
struct Setup
{
    Setup()
    {
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
        SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
        // mkdtemp writes the final name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal. If no directory can be made, the current one is
        // used.
        char pattern[] = "/tmp/orvex_bench_XXXXXX";
        m_directory = (nullptr != mkdtemp(pattern)) ? pattern : ".";
        OrvexSettingReader::InitializeInstance(orvex_wstring("orvex_bench_none.ini"), orvex_wstring("ORVEX_BENCH_NONE"),
            orvex_wstring("Driver"));
        OrvexSettingReader::SetSetting("SWAPFILEPATH", m_directory);
        // In column order: type, catalog, schema, name. The generated values stay below these
        // lengths: "SYSTEM TABLE" has 12 characters, a schema 12 and a name at most 47.
        const std::uint32_t lengths[COLUMNS] = {16, 32, 32, 64};
        // The index into m_columns doubles as the collator kind, 0 for binary and 1 for Unicode.
        // SortInTable relies on this when it picks a set.
        for (int unicode = 0; unicode < 2; ++unicode)
        {
            for (unsigned short c = 0; c < COLUMNS; ++c)
            {
                DSIColumnMetadata* metadata = new DSIColumnMetadata();
                metadata->m_columnLength = lengths[c];
                metadata->m_collatingSequence.m_collatorKind = unicode;
                SqlTypeMetadata* type = SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, TDWBufferOwnership(0));
                type->SetEncoding(ENC_UTF_8);
                m_columns[unicode].AddColumn(new DSIResultSetColumn(type, metadata));
            }
        }
        // Made from column 3, the widest with 64, so that one holder can carry the values of all
        // four columns in turn.
        m_holder.reset(SqlDataFactory().CreateNewSqlData(m_columns[0].GetColumn(3)->GetMetadata()));
    }

    // rmdir removes only an empty directory, so the holder and the memory manager are released
    // before it is called.
    ~Setup()
    {
        m_holder.reset();
        MemoryManager::SetInstance(nullptr);
        rmdir(m_directory.c_str());
    }

    std::string m_directory;
    DSIResultSetColumns m_columns[2];
    std::unique_ptr<SqlData> m_holder;
};

// Built at the first call and then shared by all table benchmarks. The destructor, and with it the
// removal of the directory, runs at process exit.
Setup& GetSetup()
{
    static Setup s_setup;
    return s_setup;
}

std::string Word(std::mt19937& random, std::size_t length)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
    std::string word(length, 'a');
    for (char& c : word)
    {
        // sizeof counts the terminating null as well, so one is subtracted to draw from the 63
        // visible characters only.
        c = letters[random() % (sizeof(letters) - 1)];
    }
    return word;
}

// Few types and catalogs, more schemas, many tables, as a catalog listing has.
const std::vector<CatalogRow>& Rows(std::size_t count)
{
    // Rows are kept per count, so every benchmark of one size sorts the same data and generation
    // happens before the timed loop. Inserting into a map leaves references to its other elements
    // valid, so a returned reference stays usable.
    static std::map<std::size_t, std::vector<CatalogRow>> s_rows;
    std::vector<CatalogRow>& rows = s_rows[count];
    if (rows.empty())
    {
        // Seeding with the count makes the rows the same in every run of the program.
        std::mt19937 random(static_cast<unsigned int>(count));
        const char* types[] = {"TABLE", "VIEW", "SYSTEM TABLE"};
        std::vector<std::string> catalogs{"hive", "impala", "warehouse"};
        std::vector<std::string> schemas;
        for (int i = 0; i < 40; ++i)
        {
            schemas.push_back(Word(random, 12));
        }
        rows.resize(count);
        for (CatalogRow& row : rows)
        {
            // Braced initialisers are evaluated from left to right, which fixes the order of the
            // random draws. The name gets 8 to 47 characters, so names seldom repeat, while the
            // first three columns tie often and push comparisons on to the last one.
            row = {types[random() % 3], catalogs[random() % catalogs.size()], schemas[random() % schemas.size()],
                Word(random, 8 + random() % 40)};
        }
    }
    return rows;
}

void SortInTable(benchmark::State& state, bool unicode, unsigned int blockSize, std::uintptr_t blockCount)
{
    Setup& setup = GetSetup();
    const std::vector<CatalogRow>& rows = Rows(static_cast<std::size_t>(state.range(0)));
    std::atomic<bool> cancel{false};
    std::vector<SESortSpec> keys;
    for (unsigned short c = 0; c < COLUMNS; ++c)
    {
        // Keys are added in column order, so the type decides first and the name last, as in the
        // comparison that StdSort uses.
        keys.push_back(SESortSpec{c, true});
    }
    for (auto _ : state)
    {
        // The table lives for one iteration, so creating, filling, sorting and destroying it are
        // all timed. The flag picks the column set and thereby the collator.
        ETSortedTemporaryTable table(keys,
            AutoPtr<TemporaryTableInfo>(new ETTemporaryTableInfo(&setup.m_columns[unicode ? 1 : 0], nullptr, false)), nullptr,
            2, blockSize, blockCount, cancel, nullptr, SQL_NC_LOW);
        for (const CatalogRow& row : rows)
        {
            // The row is appended before its cells, because WriteData names only a column and
            // needs a current row to write to.
            table.AppendRow(true);
            for (unsigned short c = 0; c < COLUMNS; ++c)
            {
                // The holder still describes the previous cell, so null state and length are set
                // anew for each value before its bytes are copied.
                setup.m_holder->SetNull(false);
                setup.m_holder->SetLength(static_cast<unsigned int>(row[c].size()));
                std::memcpy(setup.m_holder->GetBuffer(), row[c].data(), row[c].size());
                table.WriteData(c, setup.m_holder.get(), 0);
            }
        }
        // Sorting comes after the last row is written. Moving to the first row then puts the
        // sorted result to use.
        table.Sort();
        benchmark::DoNotOptimize(table.Move(DIR_FIRST, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StdSort(benchmark::State& state, const ICollator& collator)
{
    const std::vector<CatalogRow>& rows = Rows(static_cast<std::size_t>(state.range(0)));
    // The first column that differs decides. For TABLE/hive against TABLE/impala, column 0 gives 0
    // and column 1 a negative result, so the answer is true. Rows equal in all four columns give
    // false, as std::sort requires of a strict ordering.
    auto less = [&collator](const CatalogRow& left, const CatalogRow& right) {
        for (unsigned short c = 0; c < COLUMNS; ++c)
        {
            const int result = collator.Compare(reinterpret_cast<const unsigned char*>(left[c].data()),
                static_cast<unsigned int>(left[c].size()), reinterpret_cast<const unsigned char*>(right[c].data()),
                static_cast<unsigned int>(right[c].size()));
            if (0 != result)
            {
                return result < 0;
            }
        }
        return false;
    };
    for (auto _ : state)
    {
        // A fresh copy is sorted each time, since sorting in place would hand later iterations
        // input that is already in order. The copy is timed, as filling the table is in
        // SortInTable.
        std::vector<CatalogRow> copy(rows);
        std::sort(copy.begin(), copy.end(), less);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdSortBinary(benchmark::State& state)
{
    DSIExtCollator collator;
    StdSort(state, collator);
}

void BM_StdSortUnicode(benchmark::State& state)
{
    DSICollatingSequence sequence;
    // The same kind as in the second column set of Setup, so that both Unicode benchmarks order by
    // the same rule.
    sequence.m_collatorKind = 1;
    DSIExtUnicodeCollator collator(sequence, ENC_UTF_8);
    StdSort(state, collator);
}

void BM_TableSortBinaryInMemory(benchmark::State& state)
{
    // Blocks of 1 MiB, up to 1,024 of them, allow 1 GiB to stay resident.
    SortInTable(state, false, 0x100000, 1024);
}

void BM_TableSortBinarySwapping(benchmark::State& state)
{
    // Four blocks of 64 KiB leave 256 KiB resident. The smallest run already exceeds this: 10,000
    // names of 27.5 bytes on average take about 275,000 bytes before the other columns are
    // counted.
    SortInTable(state, false, 0x10000, 4);
}

void BM_TableSortUnicodeInMemory(benchmark::State& state)
{
    SortInTable(state, true, 0x100000, 1024);
}

void BM_TableSortUnicodeSwapping(benchmark::State& state)
{
    SortInTable(state, true, 0x10000, 4);
}

} // namespace

// The range runs through 10,000, 100,000 and 1,000,000 rows. The table benchmarks below use the
// same sizes, so results can be set side by side.
BENCHMARK(BM_StdSortBinary)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableSortBinaryInMemory)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableSortBinarySwapping)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortUnicode)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableSortUnicodeInMemory)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableSortUnicodeSwapping)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
