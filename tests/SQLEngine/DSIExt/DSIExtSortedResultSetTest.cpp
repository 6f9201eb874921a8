/*
 * Checks that a result set sorted by the engine gives back its source's rows whole, in key order,
 * with NULLs placed by collation and direction. Two in-memory forward-only sources feed it, one of
 * integer pairs and one of raw cell bytes. The tests hand a source to DSIExtSortedResultSet, whose
 * constructor reads and closes it, then move through the sorted rows and retrieve cells into
 * reused holders. The storage fixtures can also measure the swap files after the sort and before
 * reading back. Column sets must outlive the results, because the sources keep plain pointers to
 * them.
 */
#include "../Materializer/SortTestHelpers.h"

#include "DSI/IResult.h"
#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

#include <sqlext.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::DSI::DIR_LAST;
using Orvex::DSI::DIR_NEXT;
using Orvex::DSI::IColumns;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::Test::ColumnSpec;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::MakeHolder;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::Support::AutoPtr;
using Orvex::Support::SqlData;

namespace {

typedef std::vector<OptInt> Ints;
const OptInt NUL = std::nullopt;

// A forward-only result of a key column and a payload column, both nullable INTEGER.
class FakePairResult : public Orvex::DSI::IResult
{
public:
    // The column set is only borrowed. The close count is a reference to the fixture's counter, so
    // a test can still read it after the sorted result has taken over the source.
    FakePairResult(IColumns* columns, std::vector<std::pair<OptInt, OptInt>> rows, int& closeCount)
        : m_columns(columns), m_rows(std::move(rows)), m_closeCount(closeCount)
    {
    }

    void CloseCursor() override { ++m_closeCount; }
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }
    bool RetrieveData(std::uint16_t column, SqlData* out, std::intptr_t, std::intptr_t) override
    {
        // m_position counts the rows moved to, so the current row sits one below it. A Move must
        // have succeeded first: at 0 the subtraction would wrap round.
        const std::pair<OptInt, OptInt>& row = m_rows[m_position - 1];
        SetInt(*out, (0 == column) ? row.first : row.second);
        // False tells the caller that nothing of the value is left to fetch. Offset and size are
        // ignored, since an integer is handed over in one piece.
        return false;
    }
    void MarkCell(std::uint16_t) override {}
    Orvex::DSI::DSIResultType GetResultType() override { return Orvex::DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override { return true; }
    std::uintptr_t GetRowCount() override { return m_rows.size(); }
    IColumns* GetSelectColumns() override { return m_columns; }
    void SetCursorType(Orvex::DSI::DSICursorType) override {}
    void SetFetchRowsetSize(std::uintptr_t) override {}
    // Direction and count are ignored; a successful call steps one row. With two rows the position
    // goes 1, 2, and further calls return false and leave it at 2.
    bool Move(Orvex::DSI::DSIDirection, std::intptr_t) override
    {
        if (m_position >= m_rows.size())
        {
            return false;
        }
        ++m_position;
        return true;
    }

private:
    IColumns* m_columns;
    std::vector<std::pair<OptInt, OptInt>> m_rows;
    std::size_t m_position = 0;
    int& m_closeCount;
};

class DSIExtSortedResultSetTest : public ::testing::Test
{
protected:
    // One holder, made for column 0, serves both columns because their specifications are the
    // same. It is built from m_columns, so that member has to be declared before it.
    DSIExtSortedResultSetTest()
        : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100),
          m_columns(MakeColumns({{SQL_INTEGER, 0}, {SQL_INTEGER, 0}})),
          m_holder(MakeHolder(m_columns->GetColumn(0)))
    {
        // The result makes its value holders through the process's data factory.
        if (nullptr == Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance)
        {
            // The instance belongs to the process and stays in place for later tests, so it is
            // installed only when none is there yet.
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::SetInstance(new Orvex::Support::SqlDataFactory());
        }
    }

    // Column 0 is the only sort key, so the payload never decides the order. The result receives
    // the source in an AutoPtr, while the fixture keeps the columns and the close counter.
    std::unique_ptr<DSIExtSortedResultSet> Make(
        std::vector<std::pair<OptInt, OptInt>> rows, bool ascending, unsigned int nullCollation = SQL_NC_LOW)
    {
        return std::unique_ptr<DSIExtSortedResultSet>(new DSIExtSortedResultSet(
            AutoPtr<Orvex::DSI::IResult>(new FakePairResult(m_columns.get(), std::move(rows), m_closeCount)),
            {SESortSpec{0, ascending}}, nullptr, nullCollation));
    }

    // Offset 0 with size -1 asks for the whole value. The shared holder is written again by the
    // next call, so the value is returned as an OptInt of its own.
    OptInt Read(DSIExtSortedResultSet& result, std::uint16_t column)
    {
        result.RetrieveData(column, m_holder.get(), 0, -1);
        return GetInt(*m_holder);
    }

    // Keys and payloads of every row from the first move on.
    std::vector<std::pair<OptInt, OptInt>> ReadAll(DSIExtSortedResultSet& result)
    {
        std::vector<std::pair<OptInt, OptInt>> rows;
        while (result.Move(DIR_NEXT, 1))
        {
            // A statement of its own makes sure that column 0 is read before column 1; two calls
            // in one argument list could run in either order.
            const OptInt key = Read(result, 0);
            rows.emplace_back(key, Read(result, 1));
        }
        return rows;
    }

    // Declared first, so the storage environment is set up before the columns and the holder and
    // torn down after them.
    StorageEnvironment m_env;
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_columns;
    std::unique_ptr<SqlData> m_holder;
    // Every source from Make adds to this one counter, so an exact count is meaningful only in a
    // test that makes a single result.
    int m_closeCount = 0;
};

// The source rows are the same in each case; m_keys is the key order expected for the given
// collation and direction.
struct NullOrderCase
{
    const char* m_name;
    unsigned int m_nullCollation;
    bool m_ascending;
    Ints m_keys;
};

class DSIExtSortedResultSetNullTest : public DSIExtSortedResultSetTest, public ::testing::WithParamInterface<NullOrderCase>
{
};

TEST_P(DSIExtSortedResultSetNullTest, PlacesNullsByCollationAndDirection)
{
    const NullOrderCase& c = GetParam();
    // Payloads travel with their keys.
    std::unique_ptr<DSIExtSortedResultSet> result = Make({{2, 20}, {NUL, 0}, {1, 10}, {3, 30}}, c.m_ascending, c.m_nullCollation);
    std::vector<std::pair<OptInt, OptInt>> expected;
    for (const OptInt& key : c.m_keys)
    {
        // Rebuilds the payload each key had in the source: 3 gives 30, and the NULL key gives 0,
        // not NULL. A payload that came apart from its key in the sort would therefore show up.
        expected.emplace_back(key, key ? OptInt(*key * 10) : OptInt(0));
    }
    EXPECT_EQ(expected, ReadAll(*result));
}

// HIGH and LOW treat NULL as the largest or smallest value, so its place flips with the direction:
// under HIGH it is last ascending and first descending. START is independent of direction, and
// NULL leads both ways.
INSTANTIATE_TEST_SUITE_P(Collations, DSIExtSortedResultSetNullTest,
    ::testing::Values(NullOrderCase{"HighAscending", SQL_NC_HIGH, true, {1, 2, 3, NUL}},
        NullOrderCase{"HighDescending", SQL_NC_HIGH, false, {NUL, 3, 2, 1}},
        NullOrderCase{"LowAscending", SQL_NC_LOW, true, {NUL, 1, 2, 3}},
        NullOrderCase{"LowDescending", SQL_NC_LOW, false, {3, 2, 1, NUL}},
        NullOrderCase{"StartAscending", SQL_NC_START, true, {NUL, 1, 2, 3}},
        NullOrderCase{"StartDescending", SQL_NC_START, false, {NUL, 3, 2, 1}}),
    [](const ::testing::TestParamInfo<NullOrderCase>& info) { return std::string(info.param.m_name); });

TEST_F(DSIExtSortedResultSetTest, ReadsTheSourceWholeAndClosesIt)
{
    std::unique_ptr<DSIExtSortedResultSet> result = Make({{2, 20}, {1, 10}}, true);
    // No Move has been made yet, so the count of 1 shows that construction alone drains the source
    // and closes it exactly once.
    EXPECT_EQ(1, m_closeCount);
    // Compares addresses: the sorted result passes on the source's own column set, not a copy.
    EXPECT_EQ(m_columns.get(), result->GetSelectColumns());
    EXPECT_EQ(Orvex::DSI::RESULT_RESULT_SET, result->GetResultType());
    EXPECT_EQ(2u, result->GetRowCount());
}

TEST_F(DSIExtSortedResultSetTest, EmptySourceHasNoFirstRow)
{
    std::unique_ptr<DSIExtSortedResultSet> result = Make({}, true);
    EXPECT_FALSE(result->Move(DIR_NEXT, 1));
    // Asking again after a failed first move must fail too, so the special handling of the first
    // move cannot turn into a row.
    EXPECT_FALSE(result->Move(DIR_NEXT, 1));
}

TEST_F(DSIExtSortedResultSetTest, FirstMoveGoesToTheFirstRowWhateverItAsks)
{
    std::unique_ptr<DSIExtSortedResultSet> next = Make({{3, 30}, {1, 10}, {2, 20}}, true);
    ASSERT_TRUE(next->Move(DIR_NEXT, 1));
    EXPECT_EQ(OptInt(1), Read(*next, 0));
    ASSERT_TRUE(next->Move(DIR_NEXT, 1));
    EXPECT_EQ(OptInt(2), Read(*next, 0));

    std::unique_ptr<DSIExtSortedResultSet> last = Make({{3, 30}, {1, 10}, {2, 20}}, true);
    // DIR_LAST as the very first move still lands on key 1, the lowest. Only the second DIR_LAST,
    // below, reaches key 3.
    ASSERT_TRUE(last->Move(DIR_LAST, 0));
    EXPECT_EQ(OptInt(1), Read(*last, 0));
    // Later moves pass through.
    ASSERT_TRUE(last->Move(DIR_LAST, 0));
    EXPECT_EQ(OptInt(3), Read(*last, 0));
}

TEST_F(DSIExtSortedResultSetTest, RefusesNoSourceAndScrollingCursors)
{
    EXPECT_SE_ERROR(DSIExtSortedResultSet(AutoPtr<Orvex::DSI::IResult>(), {SESortSpec{0, true}}, nullptr, SQL_NC_LOW),
        "InvalidArgument");
    std::unique_ptr<DSIExtSortedResultSet> result = Make({{1, 10}}, true);
    // This call stands outside any error check because cursor type 0 has to be accepted without
    // throwing; type 1 is the one refused.
    result->SetCursorType(Orvex::DSI::DSICursorType(0));
    EXPECT_SE_ERROR(result->SetCursorType(Orvex::DSI::DSICursorType(1)), "CursorTypeNotSupported");
}

// Rows of raw cell bytes, one optional per column (nullopt is NULL), served forward only.
typedef std::vector<OptText> Cells;

class FakeRowsResult : public Orvex::DSI::IResult
{
public:
    // Unlike FakePairResult, this source does not copy its rows. The vector passed in has to
    // outlive it, as do the columns.
    FakeRowsResult(IColumns* columns, const std::vector<Cells>& rows) : m_columns(columns), m_rows(rows) {}

    void CloseCursor() override {}
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }
    bool RetrieveData(std::uint16_t column, SqlData* out, std::intptr_t, std::intptr_t) override
    {
        const OptText& cell = m_rows[m_position - 1][column];
        // Set for every cell, in both directions, because a holder may still carry the NULL mark
        // of an earlier row.
        out->SetNull(!cell);
        if (cell)
        {
            // The length is set before the buffer is asked for, so the copy goes into the buffer
            // that belongs to that length. Cells may be longer than the column declares, for
            // example 300 characters in a column of 254.
            out->SetLength(static_cast<unsigned int>(cell->size()));
            std::memcpy(out->GetBuffer(), cell->data(), cell->size());
        }
        return false;
    }
    void MarkCell(std::uint16_t) override {}
    Orvex::DSI::DSIResultType GetResultType() override { return Orvex::DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override { return true; }
    std::uintptr_t GetRowCount() override { return m_rows.size(); }
    IColumns* GetSelectColumns() override { return m_columns; }
    void SetCursorType(Orvex::DSI::DSICursorType) override {}
    void SetFetchRowsetSize(std::uintptr_t) override {}
    bool Move(Orvex::DSI::DSIDirection, std::intptr_t) override
    {
        if (m_position >= m_rows.size())
        {
            return false;
        }
        ++m_position;
        return true;
    }

private:
    IColumns* m_columns;
    const std::vector<Cells>& m_rows;
    std::size_t m_position = 0;
};

// Catalog-shaped results: wide names, wide text columns declared far wider than their values,
// and fixed-size numbers.
class DSIExtSortedResultSetStorageTest : public ::testing::Test
{
protected:
    DSIExtSortedResultSetStorageTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        if (nullptr == Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance)
        {
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::SetInstance(new Orvex::Support::SqlDataFactory());
        }
    }

    // Sorts the rows and reads every row back whole, in the result's order.
    std::vector<Cells> SortAndRead(const std::vector<ColumnSpec>& specs, const std::vector<Cells>& rows,
        const std::vector<SESortSpec>& keys, std::uint64_t* swapBytes = nullptr)
    {
        // Declared before the result so that it is destroyed after it; the source inside the
        // result holds only a plain pointer to these columns.
        std::unique_ptr<Orvex::DSI::DSIResultSetColumns> columns = MakeColumns(specs);
        DSIExtSortedResultSet result(
            AutoPtr<Orvex::DSI::IResult>(new FakeRowsResult(columns.get(), rows)), keys, nullptr, SQL_NC_LOW);
        // Measured as soon as the constructor has sorted the rows, so the figure is for the sort
        // and not for the reading that follows.
        if (nullptr != swapBytes)
        {
            *swapBytes = SwapBytes();
        }
        std::vector<std::unique_ptr<SqlData>> holders;
        for (std::uint16_t column = 0; column < columns->GetColumnCount(); ++column)
        {
            // One holder per column is enough for the whole run, since each cell is copied into a
            // string before the next row is read.
            holders.push_back(MakeHolder(columns->GetColumn(column)));
        }
        std::vector<Cells> read;
        while (result.Move(DIR_NEXT, 1))
        {
            Cells row;
            for (std::uint16_t column = 0; column < columns->GetColumnCount(); ++column)
            {
                SqlData& holder = *holders[column];
                // Clears a NULL left by the previous row, so that IsNull below speaks for the
                // current value only.
                holder.SetNull(false);
                EXPECT_FALSE(result.RetrieveData(column, &holder, 0, -1));
                // NULL becomes an empty optional and a zero-length value an empty string, so the
                // comparisons can tell the two apart. The explicit length keeps zero bytes inside
                // the value.
                row.push_back(holder.IsNull() ? OptText()
                                              : OptText(std::string(static_cast<const char*>(holder.GetBuffer()), holder.GetLength())));
            }
            read.push_back(row);
        }
        return read;
    }

    // Bytes of the swap files on disk now.
    std::uint64_t SwapBytes() const
    {
        std::uint64_t total = 0;
        for (const std::string& name : m_env.SwapFiles())
        {
            struct stat status{};
            // A file that cannot be examined, for instance because it has gone since it was
            // listed, adds nothing to the total.
            if (0 == stat(name.c_str(), &status))
            {
                total += static_cast<std::uint64_t>(status.st_size);
            }
        }
        return total;
    }

    // ASCII text in the code units of the wide type's encoding, low byte first.
    std::string Wide(const std::string& text) const
    {
        std::string bytes;
        for (const char c : text)
        {
            bytes.push_back(c);
            // Pads each character to a full code unit. With two-byte units "ab" becomes a, 0, b,
            // 0; with four-byte units each letter is followed by three zero bytes.
            bytes.append(m_wideUnit - 1, '\0');
        }
        return bytes;
    }

    // Copies the four bytes in the machine's own order, the form in which an INTEGER cell travels
    // through the holders.
    static std::string Int32(std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), sizeof(value)); }

    StorageEnvironment m_env;
    // Taken from the encoding of a real wide column, so the tests do not assume two or four bytes.
    // The column set is a temporary and only the number is kept.
    const unsigned char m_wideUnit = Orvex::Support::EncodingInfo::GetNumBytesInCodeUnit(
        MakeColumns({{SQL_WVARCHAR, 1}})->GetColumn(0)->GetMetadata()->GetEncoding());
};

// Shaped as SQLColumns: TABLE_NAME (key), ORDINAL_POSITION (key), REMARKS, COLUMN_DEF.
const std::vector<ColumnSpec> CATALOG_COLUMNS = {{SQL_WVARCHAR, 128}, {SQL_INTEGER, 0}, {SQL_WVARCHAR, 254}, {SQL_WVARCHAR, 4000}};

TEST_F(DSIExtSortedResultSetStorageTest, StoresRowsAtTheWidthOfTheirValuesNotOfTheirDeclaredColumns)
{
    // 4,000 rows of short values: about 100 bytes each as they are, but over 9 KB each at the
    // declared widths, which would spill far past the sort's eight resident blocks of 1 MiB.
    // One row's long REMARKS and COLUMN_DEF must not widen the others.
    std::vector<Cells> rows;
    for (std::int32_t row = 0; row < 4000; ++row)
    {
        // Forty names are shared by 4,000 rows, 100 rows each, so the row number as second key
        // decides within a name and makes each key pair unique.
        rows.push_back({Wide("table_" + std::to_string(row % 40)), Int32(row), Wide("note"), OptText()});
    }
    // The remark, at 300 characters, is longer than the declared 254, while the column default
    // below fills its declared 4,000 exactly.
    rows[1234][2] = Wide(std::string(300, 'r'));
    rows[1234][3] = Wide(std::string(4000, 'd'));
    std::uint64_t swapBytes = 0;
    const std::vector<Cells> read = SortAndRead(CATALOG_COLUMNS, rows, {SESortSpec{0, true}, SESortSpec{1, true}}, &swapBytes);
    EXPECT_EQ(0u, swapBytes);
    ASSERT_EQ(rows.size(), read.size());
    // Row 0 has the lowest name, table_0, and the lowest number within it, so it stays first after
    // the sort.
    EXPECT_EQ(rows[0], read[0]);
    // Row numbers are unique, so a count of 1 means that the long row came back complete and was
    // neither lost nor doubled.
    EXPECT_EQ(1, std::count(read.begin(), read.end(), rows[1234]));
}

struct StrategyCase
{
    const char* m_name;
    unsigned short m_strategy;
    bool m_swaps;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name instead
// of dumping its bytes.
void PrintTo(const StrategyCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class DSIExtSortedResultSetStrategyTest : public DSIExtSortedResultSetStorageTest,
                                          public ::testing::WithParamInterface<StrategyCase>
{
};

TEST_P(DSIExtSortedResultSetStrategyTest, ResultsPastOneBlockComeBackWholeAndInOrder)
{
    // Values of every length up to past the declared widths (REMARKS beyond 254 characters is
    // kept whole), enough rows that the values outgrow the spool's buffer and, with a bounded
    // residency, the table swaps and merges; under memory only, nothing goes to disk.
    m_env.SelectStrategy(GetParam().m_strategy);
    // The fixture has already set itself up for bounded residency, so the case's strategy is
    // selected and a manager with the same two limits installed before anything is sorted.
    MemoryManager::SetInstance(new MemoryManager(200000000, 100));
    std::vector<Cells> rows;
    const std::int32_t count = 30000;
    for (std::int32_t row = 0; row < count; ++row)
    {
        // Scatters the rows over 500 names: row 0 gives table_1000, row 1 gives table_1419, row 2
        // gives table_1338. 7919 shares no factor with 500, so each name gets 60 rows, and
        // starting at 1000 keeps the names equally long. The largest product, about 237.6 million,
        // fits in 32 bits.
        const std::string table = std::to_string(1000 + (row * 7919) % 500);
        // The number falls as the row index rises, so rows of one name arrive in reverse: row 0
        // carries 30000 and row 500, also table_1000, carries 29500 and must come first.
        rows.push_back({Wide("table_" + table), Int32(count - row),
            (0 == row % 11) ? OptText() : OptText(Wide(std::string(static_cast<std::size_t>(row % 301), 'r'))),
            (0 == row % 1000) ? OptText(Wide(std::string(4000, 'd'))) : OptText()});
    }
    std::uint64_t swapBytes = 0;
    const std::vector<Cells> read = SortAndRead(CATALOG_COLUMNS, rows, {SESortSpec{0, true}, SESortSpec{1, true}}, &swapBytes);
    // Only whether anything reached the disk is compared, not how much, since the exact size is
    // not part of what the case promises.
    EXPECT_EQ(GetParam().m_swaps, 0u < swapBytes);

    std::vector<Cells> expected = rows;
    // The names are of one length and one case, so they collate as their bytes.
    std::sort(expected.begin(), expected.end(), [](const Cells& a, const Cells& b) {
        // The numbers are copied out because their bytes do not sort as numbers: stored low byte
        // first, 256 would come before 1. Neither key column is NULL in these rows, so the
        // optionals can be dereferenced.
        std::int32_t left = 0;
        std::int32_t right = 0;
        std::memcpy(&left, a[1]->data(), sizeof(left));
        std::memcpy(&right, b[1]->data(), sizeof(right));
        return std::make_pair(*a[0], left) < std::make_pair(*b[0], right);
    });
    ASSERT_EQ(expected.size(), read.size());
    // Counting the differences reports one number on failure instead of printing up to 30,000 long
    // rows.
    std::size_t mismatches = 0;
    for (std::size_t row = 0; row < read.size(); ++row)
    {
        mismatches += (expected[row] == read[row]) ? 0 : 1;
    }
    EXPECT_EQ(0u, mismatches);
}

INSTANTIATE_TEST_SUITE_P(Strategies, DSIExtSortedResultSetStrategyTest,
    ::testing::Values(StrategyCase{"BoundedResidency", MemoryManager::STRATEGY_BOUNDED_RESIDENCY, true},
        StrategyCase{"MemoryOnly", MemoryManager::STRATEGY_MEMORY_ONLY, false}),
    [](const ::testing::TestParamInfo<StrategyCase>& info) { return std::string(info.param.m_name); });

struct WidthCase
{
    const char* m_name;
    ColumnSpec m_column;
    // The cell bytes; text of a wide column is given as ASCII and widened when the test runs.
    std::vector<OptText> m_values;
};

void PrintTo(const WidthCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class DSIExtSortedResultSetWidthTest : public DSIExtSortedResultSetStorageTest, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(DSIExtSortedResultSetWidthTest, ValuesOfEveryWidthComeBackAsTheyWere)
{
    const WidthCase& c = GetParam();
    // Keyed in reverse so that the sort moves every row.
    std::vector<Cells> rows;
    std::vector<Cells> expected;
    // Only SQL_WVARCHAR values are widened; the bytes of other types go in exactly as the case
    // lists them.
    const bool isWide = (SQL_WVARCHAR == c.m_column.sqlType);
    for (std::size_t i = 0; i < c.m_values.size(); ++i)
    {
        // Keys run downwards from the number of values: three values get 3, 2, 1.
        const std::int32_t key = static_cast<std::int32_t>(c.m_values.size() - i);
        const OptText& value = c.m_values[i];
        rows.push_back({Int32(key), (isWide && value) ? OptText(Wide(*value)) : value});
        // Inserting at the front turns the descending keys into ascending order, which is what the
        // sort should return.
        expected.insert(expected.begin(), rows.back());
    }
    EXPECT_EQ(expected, SortAndRead({{SQL_INTEGER, 0}, c.m_column}, rows, {SESortSpec{0, true}}));
}

// The lengths are spelled out because both literals contain zero bytes; without a length the
// string would end at the first one, leaving a single byte here.
const std::string BYTES_8("\x01\x00\x00\x00\xff\xff\xff\x7f", 8);
const std::string BYTES_16("\xe8\x07\x0c\x00\x13\x00\x0e\x00\x25\x00\x3b\x00\x40\x42\x0f\x00", 16);

// The bounded text and binary cases include values past the declared size, such as 16 characters
// in a VARCHAR of 10 and 40 bytes in a VARBINARY of 16. Empty strings and NULLs appear side by
// side because they must stay distinct.
INSTANTIATE_TEST_SUITE_P(Classes, DSIExtSortedResultSetWidthTest,
    ::testing::Values(
        WidthCase{"WideText", {SQL_WVARCHAR, 254},
            {OptText(), std::string(""), std::string("YES"),
                OptText(std::string(254, 'w')),
                OptText(std::string(300, 'x'))}},
        WidthCase{"WideLongDeclared", {SQL_WVARCHAR, 4000},
            {OptText(std::string(4000, 'd')), OptText(), std::string("0")}},
        WidthCase{"NarrowText", {SQL_VARCHAR, 10}, {std::string(""), std::string("abc"), std::string("0123456789"),
            std::string("0123456789abcdef"), OptText()}},
        WidthCase{"FixedText", {SQL_CHAR, 3}, {std::string("ab "), std::string("xyz"), OptText()}},
        WidthCase{"Binary", {SQL_VARBINARY, 16}, {std::string("\x00\x01\x00", 3), std::string(16, '\xff'), std::string(),
            std::string(40, '\x5a')}},
        WidthCase{"AllNull", {SQL_WVARCHAR, 128}, {OptText(), OptText()}},
        WidthCase{"LongData", {SQL_LONGVARCHAR, 0}, {std::string(1000, 'l'), std::string("short"), OptText()}},
        WidthCase{"Integer", {SQL_INTEGER, 0}, {BYTES_8.substr(0, 4), OptText(), BYTES_8.substr(4, 4)}},
        WidthCase{"SmallInt", {SQL_SMALLINT, 0}, {BYTES_8.substr(0, 2), BYTES_8.substr(6, 2), OptText()}},
        WidthCase{"BigInt", {SQL_BIGINT, 0}, {BYTES_8, OptText()}},
        WidthCase{"Double", {SQL_DOUBLE, 0}, {BYTES_8, std::string(8, '\0')}},
        WidthCase{"Timestamp", {SQL_TYPE_TIMESTAMP, 0}, {BYTES_16, OptText()}}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.m_name); });

TEST_F(DSIExtSortedResultSetStorageTest, ReadsAValueWiderThanItsDeclaredSizeInPieces)
{
    // Two halves of different letters, so a piece read from the wrong offset cannot pass for the
    // right one. The 300 characters exceed the declared 254.
    const std::string remark = Wide(std::string(150, 'a') + std::string(150, 'b'));
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> columns = MakeColumns({{SQL_INTEGER, 0}, {SQL_WVARCHAR, 254}});
    const std::vector<Cells> rows = {{Int32(1), remark}};
    DSIExtSortedResultSet result(
        AutoPtr<Orvex::DSI::IResult>(new FakeRowsResult(columns.get(), rows)), {SESortSpec{0, true}}, nullptr, SQL_NC_LOW);
    ASSERT_TRUE(result.Move(DIR_NEXT, 1));
    std::unique_ptr<SqlData> holder = MakeHolder(columns->GetColumn(1));
    const std::intptr_t half = static_cast<std::intptr_t>(remark.size() / 2);
    // True means that more of the value remains. With two-byte units the value has 600 bytes: the
    // first 300 return true, and the next 300, which end it exactly, return false.
    EXPECT_TRUE(result.RetrieveData(1, holder.get(), 0, half));
    EXPECT_EQ(remark.substr(0, remark.size() / 2), std::string(static_cast<const char*>(holder->GetBuffer()), holder->GetLength()));
    EXPECT_FALSE(result.RetrieveData(1, holder.get(), half, half));
    EXPECT_EQ(remark.substr(remark.size() / 2), std::string(static_cast<const char*>(holder->GetBuffer()), holder->GetLength()));
    // As for a value in the row: the end gives nothing, past the end is refused.
    const std::intptr_t end = static_cast<std::intptr_t>(remark.size());
    EXPECT_FALSE(result.RetrieveData(1, holder.get(), end, -1));
    EXPECT_EQ(0u, holder->GetLength());
    EXPECT_SE_ERROR(result.RetrieveData(1, holder.get(), end + 1, -1), "SwapInvalidOffset");
}

TEST_F(DSIExtSortedResultSetStorageTest, KeysLongerThanALongDataPrefixSortOnTheirWholeValue)
{
    // Keys stay whole in the row however long: these differ only after 300 characters.
    const std::string common(300, 'k');
    // A comparison that stopped at 300 characters would find the three text keys equal. The number
    // in the second column is no key and only identifies the row.
    const std::vector<Cells> rows = {{Wide(common + "c"), Int32(1)}, {Wide(common + "a"), Int32(2)}, {Wide(common + "b"), Int32(3)},
        {OptText(), Int32(4)}};
    // NULL comes first under SQL_NC_LOW ascending, followed by the endings a, b and c, which are
    // source rows 1, 2 and 0.
    const std::vector<Cells> expected = {rows[3], rows[1], rows[2], rows[0]};
    EXPECT_EQ(expected, SortAndRead({{SQL_WVARCHAR, 128}, {SQL_INTEGER, 0}}, rows, {SESortSpec{0, true}}));
}

} // namespace
