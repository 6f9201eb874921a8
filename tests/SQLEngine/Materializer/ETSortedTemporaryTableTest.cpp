/*
 * Drives a sorted temporary table through filling, sorting and reading back, and checks null
 * placement, duplicate handling, refused calls, cancellation and swapping to files. Most tests
 * copy integers from a fake forward-only source into the table, call Sort, choose a move mode and
 * then read forward until Move returns false. The distinct modes work only on a sorted table, so
 * Sort has to come before the first Move in them. The fixture shares one cell holder between
 * writing and reading, and one cancel flag with the tables it makes. Two tests use the plain
 * unsorted table instead, for the truncation of long values and for the column layout.
 */
#include "SortTestHelpers.h"

#include "DSI/IResult.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "SQLEngine/Materializer/ETSortedTemporaryTable.h"
#include "SQLEngine/Materializer/ETTemporaryTableInfo.h"

#include <sqlext.h>

#include <atomic>
#include <random>
#include <set>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::DSI::DIR_FIRST;
using Orvex::DSI::DIR_NEXT;
using Orvex::DSI::IColumns;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::MakeHolder;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::Support::AutoPtr;
using Orvex::Support::SqlData;

namespace {

// A column of nullable integers; an empty optional stands for SQL NULL.
typedef std::vector<OptInt> Ints;

// A forward-only result of one nullable INTEGER column, as a metadata source delivers rows.
class FakeIntResult : public Orvex::DSI::IResult
{
public:
    // The columns are borrowed and must outlive this object, while the rows are its own copy.
    FakeIntResult(IColumns* columns, Ints rows) : m_columns(columns), m_rows(std::move(rows)) {}

    void CloseCursor() override {}
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }
    bool RetrieveData(std::uint16_t, SqlData* out, std::intptr_t, std::intptr_t) override
    {
        // m_position counts the rows already delivered, so the current row sits one below it:
        // after the first Move it is 1 and m_rows[0] is read. A call before any successful Move
        // would index below zero.
        SetInt(*out, m_rows[m_position - 1]);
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
        // The direction is ignored and each call steps forward. At the end m_position stays put,
        // so further calls keep returning false.
        if (m_position >= m_rows.size())
        {
            return false;
        }
        ++m_position;
        return true;
    }

private:
    IColumns* m_columns;
    Ints m_rows;
    std::size_t m_position = 0;
};

class ETSortedTemporaryTableTest : public ::testing::Test
{
protected:
    // The holder is made from the metadata of column 0, so m_columns has to be initialized before
    // it; the member declaration order, not this list, decides that.
    ETSortedTemporaryTableTest() :
        m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100),
        m_columns(MakeColumns({{SQL_INTEGER, 0}})),
        m_holder(MakeHolder(m_columns->GetColumn(0)))
    {
    }

    // Sorts on column 0 alone. The layout is given no source relation. The defaults of 1 MiB
    // blocks and a block count of 8 leave these small integer sets well within memory, so a test
    // that wants swapping passes smaller values.
    std::unique_ptr<ETSortedTemporaryTable> MakeTable(
        bool ascending, unsigned int nullCollation = SQL_NC_LOW, unsigned int blockSize = 0x100000, std::uintptr_t blockCount = 8)
    {
        return std::unique_ptr<ETSortedTemporaryTable>(new ETSortedTemporaryTable({SESortSpec{0, ascending}},
            AutoPtr<Orvex::DSI::TemporaryTableInfo>(new ETTemporaryTableInfo(m_columns.get(), nullptr, false)), nullptr,
            2, blockSize, blockCount, m_cancel, nullptr, nullCollation));
    }

    // Copies every row of a source into the table, as the catalog result does.
    void Fill(ETSortedTemporaryTable& table, const Ints& rows)
    {
        FakeIntResult source(m_columns.get(), rows);
        while (source.Move(DIR_NEXT, 0))
        {
            // The row must exist before WriteData can fill its cell, so the append comes first;
            // offset 0 with length -1 then fetches the whole value.
            table.AppendRow(true);
            source.RetrieveData(0, m_holder.get(), 0, -1);
            table.WriteData(0, m_holder.get(), 0);
        }
    }

    // Reads from the current position, not from the first row, and leaves the table past its end.
    // To read again the caller has to restart it, which the tests do by calling SetMoveMode.
    Ints ReadRemaining(ETSortedTemporaryTable& table)
    {
        Ints values;
        while (table.Move(DIR_NEXT, 0))
        {
            table.RetrieveData(0, m_holder.get(), 0, -1);
            values.push_back(GetInt(*m_holder));
        }
        return values;
    }

    // Declared first, so that it is built before the members below and destroyed after them.
    StorageEnvironment m_env;
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_columns;
    std::unique_ptr<SqlData> m_holder;
    // Tables from MakeTable watch this flag itself, so a test can set it after the table is made
    // and the next Sort sees it.
    std::atomic<bool> m_cancel{false};
};

const OptInt NUL = std::nullopt;

// One null collation and direction, with the order that the input of the test must come back in.
struct OrderCase
{
    const char* name;
    unsigned int nullCollation;
    bool ascending;
    Ints expected;
};

class ETSortedTemporaryTableOrderTest : public ETSortedTemporaryTableTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(ETSortedTemporaryTableOrderTest, SortsAFakeResultWithNullsWhereTheCollationSays)
{
    const OrderCase& c = GetParam();
    std::unique_ptr<ETSortedTemporaryTable> table = MakeTable(c.ascending, c.nullCollation);
    // Two nulls lie apart in the input, so the sort must bring them together as well as place
    // them. With HIGH and ascending order, 3, NULL, 1, 2, NULL becomes 1, 2, 3, NULL, NULL.
    Fill(*table, {3, NUL, 1, 2, NUL});
    table->Sort();
    EXPECT_TRUE(table->IsSorted());
    EXPECT_EQ(c.expected, ReadRemaining(*table));
}

// HIGH and LOW rank nulls above or below the values, so reversing the direction moves them to the
// other end. START keeps them in front either way, which is why it differs from LOW only in the
// descending case.
INSTANTIATE_TEST_SUITE_P(Cases, ETSortedTemporaryTableOrderTest,
    ::testing::Values(OrderCase{"HighAscending", SQL_NC_HIGH, true, {1, 2, 3, NUL, NUL}},
        OrderCase{"HighDescending", SQL_NC_HIGH, false, {NUL, NUL, 3, 2, 1}},
        OrderCase{"LowAscending", SQL_NC_LOW, true, {NUL, NUL, 1, 2, 3}},
        OrderCase{"LowDescending", SQL_NC_LOW, false, {3, 2, 1, NUL, NUL}},
        OrderCase{"StartAscending", SQL_NC_START, true, {NUL, NUL, 1, 2, 3}},
        OrderCase{"StartDescending", SQL_NC_START, false, {NUL, NUL, 3, 2, 1}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(ETSortedTemporaryTableTest, AnEmptySourceSortsAndTheFirstMoveFailsInEveryMode)
{
    std::unique_ptr<ETSortedTemporaryTable> table = MakeTable(true);
    Fill(*table, {});
    table->Sort();
    EXPECT_FALSE(table->Move(DIR_NEXT, 0));
    EXPECT_FALSE(table->Move(DIR_FIRST, 0));
    for (ETMoveMode mode : {ET_MOVE_DISTINCT, ET_MOVE_DISTINCT_SEQ})
    {
        table->SetMoveMode(mode);
        EXPECT_FALSE(table->Move(DIR_NEXT, 0));
    }
    // The loop leaves the table in ET_MOVE_DISTINCT_SEQ, the mode in which this question is
    // allowed. With no current row the answer is false rather than an error.
    EXPECT_FALSE(table->IsDuplicateRow());
}

TEST_F(ETSortedTemporaryTableTest, OneRowComesOnceInEveryMode)
{
    std::unique_ptr<ETSortedTemporaryTable> table = MakeTable(true);
    Fill(*table, {42});
    table->Sort();
    EXPECT_EQ(Ints{42}, ReadRemaining(*table));
    // The plain pass ran off the end; changing the mode puts the table before its first row again,
    // so the value can be read a second time.
    table->SetMoveMode(ET_MOVE_DISTINCT);
    EXPECT_EQ(Ints{42}, ReadRemaining(*table));
    table->SetMoveMode(ET_MOVE_DISTINCT_SEQ);
    // This mode visits duplicates too and only flags them, and the first row has no predecessor to
    // repeat.
    ASSERT_TRUE(table->Move(DIR_NEXT, 0));
    EXPECT_FALSE(table->IsDuplicateRow());
    EXPECT_FALSE(table->Move(DIR_NEXT, 0));
}

TEST_F(ETSortedTemporaryTableTest, DistinctTreatsNullsAsDuplicates)
{
    std::unique_ptr<ETSortedTemporaryTable> table = MakeTable(true);
    Fill(*table, {2, NUL, 1, NUL, 1});
    table->Sort();
    table->SetMoveMode(ET_MOVE_DISTINCT);
    // Sorted with low nulls the rows are NULL, NULL, 1, 1, 2. Two nulls count as equal here,
    // unlike in an SQL comparison, so one of them remains.
    EXPECT_EQ((Ints{NUL, 1, 2}), ReadRemaining(*table));

    table->SetMoveMode(ET_MOVE_DISTINCT_SEQ);
    std::vector<bool> duplicates;
    while (table->Move(DIR_NEXT, 0))
    {
        duplicates.push_back(table->IsDuplicateRow());
    }
    // One flag for each of the five sorted rows: the second NULL and the second 1 repeat the row
    // before them.
    EXPECT_EQ((std::vector<bool>{false, true, false, true, false}), duplicates);
}

struct DistinctCase
{
    const char* name;
    std::size_t rows;
    // The inclusive upper bound of the keys, so 30 allows 31 different values, 0 to 30.
    std::int32_t keyRange;
    unsigned int blockSize;
    std::uintptr_t blockCount;
};

class ETSortedTemporaryTableDistinctTest : public ETSortedTemporaryTableTest,
                                           public ::testing::WithParamInterface<DistinctCase>
{
};

// Small blocks put duplicates on both sides of block boundaries, before and after a merge
// that swaps blocks out.
TEST_P(ETSortedTemporaryTableDistinctTest, DuplicatesAcrossBlockBoundariesAreRecognised)
{
    const DistinctCase& c = GetParam();
    // Seeding with the row count gives a case the same generator sequence on every run, so a
    // failure can be repeated.
    std::mt19937 random(c.rows);
    std::uniform_int_distribution<std::int32_t> keys(0, c.keyRange);
    Ints rows;
    // An ordered set already has the ascending, duplicate-free form that the distinct pass must
    // return.
    std::set<std::int32_t> unique;
    for (std::size_t i = 0; i < c.rows; ++i)
    {
        rows.push_back(keys(random));
        unique.insert(*rows.back());
    }
    std::unique_ptr<ETSortedTemporaryTable> table = MakeTable(true, SQL_NC_LOW, c.blockSize, c.blockCount);
    Fill(*table, rows);
    table->Sort();
    table->SetMoveMode(ET_MOVE_DISTINCT);
    const Ints distinct = ReadRemaining(*table);
    EXPECT_EQ(Ints(unique.begin(), unique.end()), distinct);

    table->SetMoveMode(ET_MOVE_DISTINCT_SEQ);
    std::size_t visited = 0;
    std::size_t firsts = 0;
    // Starts out as NULL. Since the generated keys are never NULL, the first row compares unequal
    // and is expected not to be a duplicate; adding nulls to the data would break that start
    // value.
    OptInt last;
    while (table->Move(DIR_NEXT, 0))
    {
        ++visited;
        table->RetrieveData(0, m_holder.get(), 0, -1);
        const OptInt value = GetInt(*m_holder);
        EXPECT_EQ(last == value, table->IsDuplicateRow()) << "row " << visited;
        firsts += table->IsDuplicateRow() ? 0 : 1;
        last = value;
    }
    EXPECT_EQ(c.rows, visited);
    // Each run of equal keys must have exactly one row that is not flagged, so these rows number
    // as many as the unique keys.
    EXPECT_EQ(unique.size(), firsts);
}

// 200 integers take at least 800 bytes: they fit one 1 MiB block but need several of 256 bytes. In
// the last case 20000 integers take at least 80000 bytes against 4 blocks of 1024, which forces
// swapping, and 701 possible keys give runs of about 28 equal rows.
INSTANTIATE_TEST_SUITE_P(Cases, ETSortedTemporaryTableDistinctTest,
    ::testing::Values(DistinctCase{"OneBlockSortedInPlace", 200, 30, 0x100000, 8},
        DistinctCase{"SmallBlocksInMemory", 200, 30, 256, 16},
        DistinctCase{"SwappedAndMerged", 20000, 700, 1024, 4}),
    [](const ::testing::TestParamInfo<DistinctCase>& info) { return std::string(info.param.name); });

TEST_F(ETSortedTemporaryTableTest, DistinctModesRefuseOtherDirectionsAndUnsortedTables)
{
    std::unique_ptr<ETSortedTemporaryTable> table = MakeTable(true);
    Fill(*table, {1, 2});
    for (ETMoveMode mode : {ET_MOVE_DISTINCT, ET_MOVE_DISTINCT_SEQ})
    {
        table->SetMoveMode(mode);
        EXPECT_SE_ERROR(table->Move(DIR_NEXT, 0), "InvalidOperation");
        // The table is still unsorted here, yet the error is about the argument: the direction is
        // checked before the sort state.
        EXPECT_SE_ERROR(table->Move(DIR_FIRST, 0), "InvalidArgument");
    }
    EXPECT_SE_ERROR(table->IsDuplicateRow(), "InvalidOperation");
    table->Sort();
    // The mode is still ET_MOVE_DISTINCT_SEQ, so sorting lifts the first refusal but not the one
    // for directions other than DIR_NEXT.
    EXPECT_SE_ERROR(table->Move(DIR_FIRST, 0), "InvalidArgument");
    table->SetMoveMode(ET_MOVE_DISTINCT);
    // ET_MOVE_DISTINCT skips duplicates instead of flagging them, so the question is refused even
    // on a sorted table.
    EXPECT_SE_ERROR(table->IsDuplicateRow(), "InvalidOperation");
    // SetMoveMode accepts an unknown value without complaint; the error appears at the next Move.
    table->SetMoveMode(static_cast<ETMoveMode>(7));
    EXPECT_SE_ERROR(table->Move(DIR_NEXT, 0), "LogicError");
}

// A null collation outside 0, 1, 2, 4 and a block-count request of one (a resident limit
// of one block cannot swap, a fan-in of one cannot merge) are refused when the table is
// made; what it was given is freed.
TEST_F(ETSortedTemporaryTableTest, ConstructionRefusesABadNullCollationAndASingleBlockRequest)
{
    EXPECT_SE_ERROR(MakeTable(true, 3), "InvalidArgument");
    EXPECT_SE_ERROR(MakeTable(true, SQL_NC_LOW, 0x100000, 1), "InvalidArgument");
}

TEST_F(ETSortedTemporaryTableTest, SwitchingToADistinctModeRestartsAtTheFirstRow)
{
    std::unique_ptr<ETSortedTemporaryTable> table = MakeTable(false);
    Fill(*table, {1, 3, 3, 2});
    table->Sort();
    ASSERT_TRUE(table->Move(DIR_NEXT, 0));
    // Descending order is 3, 3, 2, 1, so the table now stands on the second 3. Without a restart
    // the distinct pass could not begin with 3.
    ASSERT_TRUE(table->Move(DIR_NEXT, 0));
    table->SetMoveMode(ET_MOVE_DISTINCT);
    EXPECT_EQ((Ints{3, 2, 1}), ReadRemaining(*table));
    // Closing the cursor empties the table and clears its sorted state as well.
    table->CloseCursor();
    EXPECT_FALSE(table->IsSorted());
    EXPECT_EQ(0u, table->GetRowCount());
}

// A cancel the sort sees raises; the table stays unsorted with every row.
TEST_F(ETSortedTemporaryTableTest, ACanceledSortLeavesTheTableUnsortedAndComplete)
{
    std::unique_ptr<ETSortedTemporaryTable> table = MakeTable(true, SQL_NC_LOW, 1024, 4);
    Ints rows;
    for (std::int32_t i = 0; i < 3000; ++i)
    {
        // 3001 is prime and does not divide 7919, so the 3000 values all differ and arrive
        // unordered: 0, 1917, 833 and so on. The largest product is under 24 million and fits the
        // 32-bit type.
        rows.push_back((i * 7919) % 3001);
    }
    Fill(*table, rows);
    // Set after the fill, so that it is the sort which meets it. The rows need at least 12000
    // bytes against 4 blocks of 1024, so blocks are swapped.
    m_cancel = true;
    EXPECT_SE_ERROR(table->Sort(), "OperationCanceled");
    EXPECT_FALSE(table->IsSorted());
    table->SetMoveMode(ET_MOVE_DISTINCT);
    EXPECT_SE_ERROR(table->Move(DIR_NEXT, 0), "InvalidOperation");
    table->SetMoveMode(ET_MOVE_PLAIN);
    Ints read = ReadRemaining(*table);
    // The order left by a canceled sort is not checked, so both sides are sorted before comparing;
    // only a lost, changed or doubled row can make them differ.
    std::sort(rows.begin(), rows.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(rows, read);

    m_cancel = false;
    // The same table can be sorted after the flag is cleared. As rows is now in order, its front
    // is the smallest value, 0.
    table->Sort();
    table->Move(DIR_FIRST, 0);
    table->RetrieveData(0, m_holder.get(), 0, -1);
    EXPECT_EQ(rows.front(), GetInt(*m_holder));
    table->CloseCursor();
}

// Without a source the part of a long value beyond the row cannot be reached again:
// the write says so, and the kept bytes read back.
TEST_F(ETSortedTemporaryTableTest, ALongValueWithoutSourceReportsTruncation)
{
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> columns = MakeColumns({{SQL_LONGVARCHAR, 5000}});
    std::unique_ptr<SqlData> holder = MakeHolder(columns->GetColumn(0));
    ETTemporaryTable table(AutoPtr<Orvex::DSI::TemporaryTableInfo>(new ETTemporaryTableInfo(columns.get(), nullptr, false)),
        nullptr, 2, 0x10000, 3, new ETMSSwapAssistant(0));
    const std::string longText(1000, 'x');
    const std::string shortText(100, 'y');
    table.AppendRow(true);
    SetText(*holder, longText);
    // WriteData returns true when it could not keep the whole value. The test relies on the limit
    // for long values lying between 100 and 1000 bytes.
    EXPECT_TRUE(table.WriteData(0, holder.get(), 0));
    table.AppendRow(true);
    SetText(*holder, shortText);
    EXPECT_FALSE(table.WriteData(0, holder.get(), 0));

    ASSERT_TRUE(table.Move(DIR_FIRST, 0));
    table.RetrieveData(0, holder.get(), 0, -1);
    EXPECT_EQ(Orvex::DSI::TemporaryTable::GetMaxCachedLOBSize(), holder->GetLength());
    ASSERT_TRUE(table.Move(DIR_NEXT, 0));
    table.RetrieveData(0, holder.get(), 0, -1);
    EXPECT_EQ(shortText, std::string(static_cast<const char*>(holder->GetBuffer()), holder->GetLength()));
}

TEST_F(ETSortedTemporaryTableTest, LayoutFlagsLongDataAndMappingsKeepTheFirst)
{
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> columns =
        MakeColumns({{SQL_INTEGER, 0}, {SQL_WLONGVARCHAR, 9000}, {SQL_LONGVARBINARY, 9000}});
    // The table takes ownership of the layout further down, so the raw pointer is used for checks
    // before that.
    ETTemporaryTableInfo* info = new ETTemporaryTableInfo(columns.get(), nullptr, true);
    EXPECT_EQ((std::vector<unsigned char>{0, 1, 1}), info->m_longDataFlags);
    // Caching was requested, but without a source there is nothing to fetch the rest of a long
    // value from, so no hidden bookmark column is added.
    EXPECT_EQ(-1, info->m_bookmarkColumn);
    EXPECT_EQ(nullptr, info->m_extraColumn);
    ETTemporaryTable table(AutoPtr<Orvex::DSI::TemporaryTableInfo>(info), nullptr, 2, 0x10000, 1, new ETMSSwapAssistant(0));
    table.SetMappedIndex(2, 5);
    // The first mapping of a column wins, so column 2 stays on 5. Column 1 was never mapped and
    // answers with its own number.
    table.SetMappedIndex(2, 7);
    EXPECT_EQ(5, table.GetSourceColumn(2));
    EXPECT_EQ(1, table.GetSourceColumn(1));
}

} // namespace

namespace {

// The catalog configuration: 1 MiB blocks and a request of 8, with more rows than 8 blocks hold.
TEST_F(ETSortedTemporaryTableTest, ACatalogSortLargerThanEightBlocksSwapsAndComesBackInOrder)
{
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> columns = MakeColumns({{SQL_VARCHAR, 200}, {SQL_INTEGER, 0}});
    std::unique_ptr<SqlData> text = MakeHolder(columns->GetColumn(0));
    std::unique_ptr<SqlData> number = MakeHolder(columns->GetColumn(1));
    // The number is the second key and is unique per row, so rows with equal text still have one
    // correct order, the same one that std::sort gives the pairs.
    ETSortedTemporaryTable table({SESortSpec{0, true}, SESortSpec{1, true}},
        AutoPtr<Orvex::DSI::TemporaryTableInfo>(new ETTemporaryTableInfo(columns.get(), nullptr, false)), nullptr, 2,
        0x100000, 8, m_cancel, nullptr, SQL_NC_LOW);
    std::mt19937 random(41);
    std::vector<std::pair<std::string, std::int32_t>> rows;
    for (std::int32_t i = 0; i < 50000; ++i)
    {
        // The text has 150 to 196 equal letters and up to three digits, at most 199 characters, so
        // it fits the 200 of the column. With about 176 characters and a 4-byte number per row,
        // 50000 rows need roughly 9 million bytes, more than the 8388608 of eight blocks; fewer
        // rows could end the swapping. The calls to random() may run in a different order per
        // compiler, which does no harm because rows records what was written.
        rows.emplace_back(std::string(150 + random() % 47, static_cast<char>('a' + random() % 26)) +
                std::to_string(random() % 1000),
            i);
        table.AppendRow(true);
        SetText(*text, rows.back().first);
        table.WriteData(0, text.get(), 0);
        SetInt(*number, rows.back().second);
        table.WriteData(1, number.get(), 0);
    }
    table.Sort();
    std::sort(rows.begin(), rows.end());
    std::size_t position = 0;
    while (table.Move(DIR_NEXT, 0))
    {
        // Stops before the index below runs past the vector if the table returns too many rows.
        ASSERT_LT(position, rows.size());
        table.RetrieveData(0, text.get(), 0, -1);
        table.RetrieveData(1, number.get(), 0, -1);
        ASSERT_EQ(rows[position].first, std::string(static_cast<const char*>(text->GetBuffer()), text->GetLength()));
        ASSERT_EQ(rows[position].second, *GetInt(*number));
        ++position;
    }
    EXPECT_EQ(rows.size(), position);
    // Correct order alone would also come from a sort held in memory; the swap files show that
    // blocks really were written out.
    EXPECT_FALSE(m_env.SwapFiles().empty());
}

} // namespace
