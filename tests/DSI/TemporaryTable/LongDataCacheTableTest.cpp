/*
 * Exercises a table that keeps long column values in a separate cache file. WriteData on
 * CachingTable calls back into WriteDataToCacheFromSource, which lets the cache pull the value
 * from its source in chunks and then stores the cache row's bookmark in the main row. Reading goes
 * the other way: the bookmark leads to the cache row, whose locator gives the length and file
 * offset of the bytes. The fixture wires the two tables together, and AppendValue and Read drive
 * them from the main table's side.
 */
#include "StorageTestHelpers.h"

#include "DSI/MemoryFile.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "DSI/TemporaryTable/RoundRobinSwapAssistant.h"
#include "DSI/TemporaryTable/RowBlock.h"

#include <sqlext.h>

#include <cstring>

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;

namespace {

using Orvex::Support::AutoPtr;
using Orvex::Support::SqlData;

// A cache whose source hands out one prepared value in chunks of the requested size.
class FakeSourceCache : public LongDataCacheTable
{
public:
    FakeSourceCache(AutoPtr<LongDataCacheInfo> cacheInfo, AutoPtr<TemporaryTableInfo> tableInfo) :
        LongDataCacheTable(cacheInfo, tableInfo, 1, 4096, new RoundRobinSwapAssistant(0))
    {
    }

    // Returns true while bytes remain, which makes the caller ask again. The offset stays 0 on
    // every call because m_position remembers how far the value has been handed out.
    bool RetrieveSourceDataToCache(unsigned short, SqlData* out, int offset, int maxLength) override
    {
        EXPECT_EQ(0, offset);
        // The last chunk is whatever is left: 150000 bytes in steps of 65532 give 65532, 65532 and
        // 18936.
        const size_t count = std::min(static_cast<size_t>(maxLength), m_source.size() - m_position);
        out->SetNull(false);
        out->SetLength(static_cast<unsigned int>(count));
        std::memcpy(out->GetBuffer(), m_source.data() + m_position, count);
        m_position += count;
        m_chunks.push_back(count);
        return m_position < m_source.size();
    }

    // Must run before each write; otherwise the position would still stand at the end of the
    // previous value.
    void SetSource(const std::string& value)
    {
        m_source = value;
        m_position = 0;
        m_chunks.clear();
    }

    // The raw locator of a cache column in the current row.
    std::pair<std::uint32_t, std::uint32_t> Locator(IColumn* type)
    {
        std::unique_ptr<SqlData> holder(MakeHolder(type));
        // The qualified call skips the cache's own RetrieveData, which would follow the locator
        // and return the value instead of the two stored numbers.
        TemporaryTable::RetrieveData(0, holder.get(), 0, -1);
        // The first number is the value's length, the second its offset in the cache file.
        std::uint32_t parts[2];
        std::memcpy(parts, holder->GetBuffer(), sizeof(parts));
        return { parts[0], parts[1] };
    }

    using LongDataCacheTable::GetCacheFile;

    std::string m_source;
    size_t m_position = 0;
    std::vector<size_t> m_chunks;
};

// A main table that copies each long value into its cache and stores the cache row
// as the row's bookmark, as the SQL engine's tables do.
class CachingTable : public TemporaryTable
{
public:
    CachingTable(AutoPtr<TemporaryTableInfo> info, FakeSourceCache* cache) :
        TemporaryTable(info, GetMaxCachedLOBSize(), 1, 4096, 1, new RoundRobinSwapAssistant(0)),
        m_cache(cache)
    {
    }

    void WriteDataToCacheFromSource(unsigned short column, unsigned short sourceColumn, SqlData* value, unsigned int) override
    {
        // The order is fixed: the source is loaded, the cache copies it, and only then does the
        // bookmark name the cache row that holds the value.
        m_cache->SetSource(m_nextValue);
        m_cache->WriteAllData(column, sourceColumn, value);
        unsigned char bookmark[4];
        m_cache->GetBookmark(bookmark);
        // The four bytes must agree with m_bookmarkSize, which the fixture sets to 4.
        GetCurrentBlock()->WriteData(static_cast<unsigned short>(GetInfo()->m_bookmarkColumn), bookmark, 4, 0);
    }

    FakeSourceCache* m_cache;
    std::string m_nextValue;
};

std::string Pattern(size_t length, char seed)
{
    std::string value(length, '\0');
    for (size_t i = 0; i < length; ++i)
    {
        // The bytes repeat every 61 positions, so a read from a wrong offset shows. With seed 'A',
        // offset 256 holds 'M' because 256 % 61 is 12. Bytes beyond ASCII do no harm, as values
        // are compared byte by byte.
        value[i] = static_cast<char>(seed + static_cast<char>(i % 61));
    }
    return value;
}

class LongDataCacheTableTest : public ::testing::Test
{
protected:
    // The default argument serves the plain tests, while the derived fixture passes another
    // strategy. m_env is declared first, so it exists before the tables and outlives them.
    explicit LongDataCacheTableTest(unsigned short strategy = MemoryManager::STRATEGY_BOUNDED_RESIDENCY) :
        m_env(strategy, 100000000, 100),
        m_columns(MakeColumns({ { SQL_INTEGER, 0 }, { SQL_LONGVARBINARY, 0 } })),
        m_value(MakeHolder(m_columns->GetColumn(1))),
        m_out(MakeHolder(m_columns->GetColumn(1)))
    {
        m_env.SelectStrategy(strategy);
        AutoPtr<LongDataCacheInfo> cacheInfo = LongDataCacheTable::Prepare(m_columns.get());
        // The column pointer is fetched before cacheInfo is passed on, since the next statement
        // needs both.
        IColumns* cacheColumns = cacheInfo->m_columns.Get();
        m_cache = new FakeSourceCache(cacheInfo, AutoPtr<TemporaryTableInfo>(new TemporaryTableInfo(cacheColumns)));

        TemporaryTableInfo* info = new TemporaryTableInfo(m_columns.get());
        info->m_bookmarkSize = 4;
        // The two data columns use indexes 0 and 1, so the bookmark goes into index 2 behind them.
        info->m_bookmarkColumn = 2;
        info->m_extraColumn = MakeColumn(SQL_INTEGER);
        info->m_bookmarkHolder = MakeHolder(info->m_extraColumn).release();
        // One flag for each data column: the integer is stored in the row, the long binary goes
        // through the cache.
        info->m_longDataFlags = { 0, 1 };
        info->m_longDataCache = m_cache;
        m_table.reset(new CachingTable(AutoPtr<TemporaryTableInfo>(info), m_cache));
    }

    void AppendValue(const std::string& value)
    {
        m_table->AppendRow(true);
        // Must be set before WriteData, which reads it in the callback while the value is being
        // cached.
        m_table->m_nextValue = value;
        m_value->SetNull(false);
        m_value->SetLength(static_cast<unsigned int>(value.size()));
        std::memcpy(m_value->GetBuffer(), value.data(), value.size());
        EXPECT_FALSE(m_table->WriteData(1, m_value.get(), 0));
    }

    std::string Read(std::intptr_t offset, std::intptr_t maxSize, bool& more)
    {
        more = m_table->RetrieveData(1, m_out.get(), offset, maxSize);
        // The length is given explicitly because the bytes are binary and need not end in a zero.
        return std::string(static_cast<const char*>(m_out->GetBuffer()), m_out->GetLength());
    }

    StorageEnvironment m_env;
    std::unique_ptr<DSIResultSetColumns> m_columns;
    std::unique_ptr<SqlData> m_value;
    std::unique_ptr<SqlData> m_out;
    FakeSourceCache* m_cache;
    std::unique_ptr<CachingTable> m_table;
};

TEST_F(LongDataCacheTableTest, PrepareMapsLongDataColumnsOnly)
{
    auto source = MakeColumns({ { SQL_INTEGER, 0 }, { SQL_LONGVARCHAR, 5000 }, { SQL_VARCHAR, 10 }, { SQL_LONGVARBINARY, 7000 } });
    AutoPtr<LongDataCacheInfo> info = LongDataCacheTable::Prepare(source.get());
    ASSERT_EQ(2u, info->m_columns->GetColumnCount());
    // The map leads from source index to cache index. The long columns 1 and 3 become 0 and 1,
    // while the integer and the short text column have no entry.
    EXPECT_EQ((std::map<unsigned short, unsigned short>{ { 1, 0 }, { 3, 1 } }), info->m_columnMap);
    EXPECT_EQ(SQL_LONGVARCHAR, info->m_columns->GetColumn(0)->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_LONGVARBINARY, info->m_columns->GetColumn(1)->GetMetadata()->GetSqlType());
    EXPECT_EQ(7000u, info->m_columns->GetColumn(1)->GetColumnSize());
}

TEST_F(LongDataCacheTableTest, LongValueIsReadPastTheRowThroughTheBookmark)
{
    const std::string value = Pattern(300, 'A');
    AppendValue(value);
    // The second value leaves the cache on a later row, so reading the first one correctly depends
    // on the bookmark in its own row.
    AppendValue(Pattern(100, 'a'));
    ASSERT_TRUE(m_table->MoveFirst());
    bool more = true;
    EXPECT_EQ(value, Read(0, 1000, more));
    EXPECT_FALSE(more);
    // Asking for 100 of 300 bytes leaves 200, so more data is reported.
    EXPECT_EQ(value.substr(0, 100), Read(0, 100, more));
    EXPECT_TRUE(more);
    EXPECT_EQ(value.substr(256), Read(256, -1, more));
    EXPECT_FALSE(more);

    ASSERT_TRUE(m_table->MoveNext(1));
    EXPECT_EQ(Pattern(100, 'a'), Read(0, 1000, more));
    EXPECT_FALSE(more);
}

TEST_F(LongDataCacheTableTest, ChunksLocatorsAndReadsFromTheCache)
{
    // The starting position is recorded because the test does not assume that the file begins
    // empty.
    const std::int64_t before = m_cache->GetCacheFile().GetPosition();
    AppendValue(Pattern(150000, '0'));
    EXPECT_EQ((std::vector<size_t>{ 65532, 65532, 18936 }), m_cache->m_chunks);
    EXPECT_EQ(before + 150000, m_cache->GetCacheFile().GetPosition());
    EXPECT_EQ(std::make_pair(150000u, static_cast<std::uint32_t>(before)), m_cache->Locator(m_columns->GetColumn(1)));

    const std::uint32_t p = static_cast<std::uint32_t>(m_cache->GetCacheFile().GetPosition());
    AppendValue(Pattern(10, 'k'));
    EXPECT_EQ(std::make_pair(10u, p), m_cache->Locator(m_columns->GetColumn(1)));
    AppendValue(Pattern(20, 'm'));
    // Values lie back to back: ten bytes at p put the next one at p + 10.
    EXPECT_EQ(std::make_pair(20u, p + 10), m_cache->Locator(m_columns->GetColumn(1)));

    AppendValue(Pattern(300, 'Q'));
    const std::string value = Pattern(300, 'Q');
    unsigned char bookmark[4];
    m_cache->GetBookmark(bookmark);
    ASSERT_TRUE(m_cache->GotoBookmark(bookmark));
    // Taken after all writes and compared after the reads, to show that reading leaves the file
    // position where the next value would be appended.
    const std::int64_t position = m_cache->GetCacheFile().GetPosition();
    // The cache is addressed with the main table's column index, so 1 is right although the cache
    // has a single column.
    EXPECT_TRUE(m_cache->RetrieveData(1, m_out.get(), 0, 100));
    EXPECT_EQ(value.substr(0, 100), std::string(static_cast<const char*>(m_out->GetBuffer()), m_out->GetLength()));
    // Offset 200 plus 100 bytes ends exactly at 300, so nothing more is reported.
    EXPECT_FALSE(m_cache->RetrieveData(1, m_out.get(), 200, 100));
    EXPECT_EQ(value.substr(200, 100), std::string(static_cast<const char*>(m_out->GetBuffer()), m_out->GetLength()));
    EXPECT_FALSE(m_cache->RetrieveData(1, m_out.get(), 256, -1));
    EXPECT_EQ(44u, m_out->GetLength());
    EXPECT_EQ(position, m_cache->GetCacheFile().GetPosition());
    // Column 0 is the integer, which has no cache column, so both reading and writing it are
    // refused.
    EXPECT_STORAGE_ERROR(m_cache->RetrieveData(0, m_out.get(), 0, -1), "InvalidArgument");
    EXPECT_STORAGE_ERROR(m_cache->WriteAllData(0, 0, m_value.get()), "InvalidArgument");
}

TEST_F(LongDataCacheTableTest, RowWithoutCachedValueNeverAnswersWithAnotherRowsValue)
{
    AppendValue(Pattern(300, 'A'));
    // A row whose long value is NULL: neither a bookmark nor a locator is stored for it.
    m_table->AppendRow(true);
    m_value->SetNull(true);
    EXPECT_FALSE(m_table->WriteData(1, m_value.get(), 0));

    ASSERT_TRUE(m_table->MoveFirst());
    bool more = true;
    EXPECT_EQ(Pattern(300, 'A'), Read(0, -1, more));
    ASSERT_TRUE(m_table->MoveNext(1));
    // The flag is cleared first, so that finding it set proves this call did it. The previous row
    // has 44 bytes beyond offset 256 that a wrong lookup could return.
    m_out->SetNull(false);
    EXPECT_FALSE(m_table->RetrieveData(1, m_out.get(), 256, -1));
    EXPECT_TRUE(m_out->IsNull());

    // The cache row itself holds no locator.
    const std::int32_t cacheRow = 1;
    // Cache rows count from 0, and the NULL value also has a row there, numbered 1. The row
    // number's four bytes serve as the bookmark.
    ASSERT_TRUE(m_cache->GotoBookmark(reinterpret_cast<const unsigned char*>(&cacheRow)));
    m_out->SetNull(false);
    EXPECT_FALSE(m_cache->RetrieveData(1, m_out.get(), 0, -1));
    EXPECT_TRUE(m_out->IsNull());
}

TEST_F(LongDataCacheTableTest, BookmarksAndRetrieveSize)
{
    EXPECT_EQ(4u, m_cache->GetBookmarkSize());
    AppendValue(Pattern(5, 'b'));
    std::int32_t row = -1;
    m_cache->GetBookmark(reinterpret_cast<unsigned char*>(&row));
    // The first cache row is number 0. Starting from -1 shows that GetBookmark really wrote the
    // variable.
    EXPECT_EQ(0, row);
    EXPECT_TRUE(m_cache->GotoBookmark(reinterpret_cast<unsigned char*>(&row)));
    EXPECT_EQ(0u, m_cache->GetCurrentRow());

    EXPECT_EQ(65532u, LongDataCacheTable::GetRetrieveSize());
    // Zero and negative settings are not used as sizes; both give 1048576 bytes.
    m_env.SetRetrieveSize(0);
    EXPECT_EQ(1048576u, LongDataCacheTable::GetRetrieveSize());
    m_env.SetRetrieveSize(-5);
    EXPECT_EQ(1048576u, LongDataCacheTable::GetRetrieveSize());
}

TEST_F(LongDataCacheTableTest, CacheFileIsASwapFileRemovedWithTheTable)
{
    // The swap file exists before any row is appended, and it must disappear while m_env is still
    // alive to look for it.
    EXPECT_EQ(1u, m_env.SwapFiles().size());
    m_table.reset();
    EXPECT_TRUE(m_env.SwapFiles().empty());
}

class MemoryOnlyLongDataCacheTableTest : public LongDataCacheTableTest
{
protected:
    MemoryOnlyLongDataCacheTableTest() : LongDataCacheTableTest(MemoryManager::STRATEGY_MEMORY_ONLY) {}
};

TEST_F(MemoryOnlyLongDataCacheTableTest, NeverTouchesTheDisk)
{
    EXPECT_NE(nullptr, dynamic_cast<MemoryFile*>(&m_cache->GetCacheFile()));
    AppendValue(Pattern(150000, 'z'));
    ASSERT_TRUE(m_table->MoveFirst());
    bool more = true;
    EXPECT_EQ(Pattern(150000, 'z'), Read(0, -1, more));
    // Checked after a value spanning several chunks was written and read back, so neither step may
    // have created a file.
    EXPECT_TRUE(m_env.SwapFiles().empty());
}

TEST_F(MemoryOnlyLongDataCacheTableTest, LocatorsThatWouldWrapAreRefused)
{
    // A cache file already 4 GiB long (the memory file leaves the stretch unallocated).
    m_cache->GetCacheFile().Seek(4294967296LL, Orvex::Support::IFile::SEEK_FROM_START);
    // The steps of AppendValue are repeated by hand because that helper expects the write to
    // succeed.
    m_table->AppendRow(true);
    m_table->m_nextValue = "x";
    m_value->SetNull(false);
    m_value->SetLength(1);
    std::memset(m_value->GetBuffer(), 'x', 1);
    // One byte is enough. Its offset, 4294967296, does not fit the locator's 32 bits and would
    // wrap to 0, pointing at the start of the file.
    EXPECT_STORAGE_ERROR(m_table->WriteData(1, m_value.get(), 0), "LongDataCacheFull");
}

} // namespace
