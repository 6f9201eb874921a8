/*
 * Exercises the temporary table's cursor, its cell reads and writes and its block swapping, from
 * tables of a few rows up to a random run compared with a model in memory. The fixture owns the
 * storage environment, a one-column description and one reusable cell holder. A test appends a
 * row, fills the holder and writes it to the current row, then moves the cursor and reads back
 * through the same holder. Because the holder keeps its last content, a test has to reset it when
 * stale data could pass for a result. The swap tests use small blocks and a small resident limit,
 * and look at the environment's swap files to learn whether blocks left memory.
 */
#include "StorageTestHelpers.h"

#include "DSI/TemporaryTable/RoundRobinSwapAssistant.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "DSI/TemporaryTable/TemporaryTableFactory.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;

namespace {

using Orvex::Support::AutoPtr;
using Orvex::Support::SqlData;

// The returned pointer owns the table. The table hands the caller's columns pointer back from
// GetSelectColumns, so the columns must outlive it. Callers pass a newly allocated assistant and
// do not delete it afterwards, or pass nullptr to leave the choice to the code behind the factory.
std::unique_ptr<TemporaryTable> MakeTable(
    IColumns* columns, unsigned int blockSize, ISwapAssistant* assistant, unsigned long long minBlocks = 1)
{
    return std::unique_ptr<TemporaryTable>(TemporaryTableFactory::MakeNewTemporaryTable(
        AutoPtr<TemporaryTableInfo>(new TemporaryTableInfo(columns)), 256, 1, blockSize, minBlocks, assistant));
}

void SetInt(SqlData& holder, std::int32_t value)
{
    // The holder is reused, so a NULL flag left by an earlier read has to be cleared or the new
    // value would be written as NULL.
    holder.SetNull(false);
    std::memcpy(holder.GetBuffer(), &value, sizeof(value));
}

// Ignores the NULL flag, so a caller that may meet a NULL cell has to ask IsNull first.
std::int32_t GetInt(SqlData& holder)
{
    std::int32_t value = 0;
    std::memcpy(&value, holder.GetBuffer(), sizeof(value));
    return value;
}

class TemporaryTableTest : public ::testing::Test
{
protected:
    TemporaryTableTest() :
        m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 100000000, 100),
        m_columns(MakeColumns({ { SQL_INTEGER, 0 } })),
        m_holder(MakeHolder(m_columns->GetColumn(0)))
    {
    }

    // Row i holds i * 10, so three rows hold 0, 10 and 20, and Current divides by 10 to get the
    // row number back. The last AppendRow(true) leaves the cursor at the new row, not at the first
    // one.
    std::unique_ptr<TemporaryTable> TableOf(std::int32_t rows)
    {
        std::unique_ptr<TemporaryTable> table = MakeTable(m_columns.get(), 4096, nullptr);
        for (std::int32_t i = 0; i < rows; ++i)
        {
            table->AppendRow(true);
            SetInt(*m_holder, i * 10);
            table->WriteData(0, m_holder.get(), 0);
        }
        return table;
    }

    // The value of the current row, -1 without a current row.
    std::int32_t Current(TemporaryTable& table)
    {
        try
        {
            // The read goes through m_holder, so a value prepared there for a later write does not
            // survive a call to Current.
            table.RetrieveData(0, m_holder.get(), 0, -1);
            return GetInt(*m_holder) / 10;
        }
        catch (const Orvex::Support::ErrorException&)
        {
            return -1;
        }
    }

    // Declared first so that it is built before the columns and the holder and destroyed after
    // them. The order of the next two matters as well, since m_holder is made from a column of
    // m_columns. A table local to a test is gone before all three.
    StorageEnvironment m_env;
    std::unique_ptr<DSIResultSetColumns> m_columns;
    std::unique_ptr<SqlData> m_holder;
};

// One cursor move and what it must leave behind. The direction is the raw number cast to
// DSIDirection: in the cases below 0 goes to the first row, 1 to the last, 2 to the next, 3 to the
// prior, 4 to an absolute row and 6 moves relative to the current one. The row is checked even
// when the move is expected to fail.
struct MoveStep
{
    int direction;
    std::intptr_t offset;
    bool result;
    std::int32_t row;
};

struct MoveCase
{
    // Becomes part of the test's name, so GoogleTest needs it unique and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<MoveStep> steps;
};

class TemporaryTableMoveTest : public TemporaryTableTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(TemporaryTableMoveTest, CursorOverThreeRows)
{
    // One table serves all steps, so each step starts where the one before left the cursor, and
    // the first starts behind the appends.
    std::unique_ptr<TemporaryTable> table = TableOf(3);
    int index = 0;
    for (const MoveStep& step : GetParam().steps)
    {
        EXPECT_EQ(step.result, table->Move(static_cast<DSIDirection>(step.direction), step.offset)) << "step " << index;
        EXPECT_EQ(step.row, Current(*table)) << "step " << index;
        ++index;
    }
}

// Valid rows are 0 to 2. In RelativeForward the cursor goes 0, then 0 + 2 = 2, and one further
// step returns false and stays on 2. After appends the position counts as past the last row
// although that row can be read: next fails with row 2 still readable, and prior then lands on 2,
// not on 1.
INSTANTIATE_TEST_SUITE_P(Directions,
    TemporaryTableMoveTest,
    ::testing::Values(MoveCase{ "FirstLast", { { 0, 0, true, 0 }, { 1, 0, true, 2 } } },
        MoveCase{ "AbsoluteInside", { { 4, 2, true, 2 } } },
        MoveCase{ "AbsolutePastTheEndRestsOnTheLast", { { 4, 2, true, 2 }, { 4, 3, false, 2 } } },
        MoveCase{ "RelativeBack", { { 4, 2, true, 2 }, { 6, -2, true, 0 } } },
        MoveCase{ "RelativeForward", { { 0, 0, true, 0 }, { 6, 2, true, 2 }, { 6, 1, false, 2 } } },
        MoveCase{ "PriorAtTheStart", { { 0, 0, true, 0 }, { 3, 0, false, 0 } } },
        MoveCase{ "NextWalksAndStops", { { 0, 0, true, 0 }, { 2, 0, true, 1 }, { 2, 0, true, 2 }, { 2, 0, false, 2 } } },
        MoveCase{ "AfterAppendsNextEndsPriorGoesToTheLast", { { 2, 0, false, 2 }, { 3, 0, true, 2 } } },
        MoveCase{ "RelativeZero", { { 0, 0, true, 0 }, { 6, 0, true, 0 } } }),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(TemporaryTableTest, UnsupportedMovesThrow)
{
    std::unique_ptr<TemporaryTable> table = TableOf(3);
    EXPECT_STORAGE_ERROR(table->Move(static_cast<DSIDirection>(5), 0), "TempTableTraverseDirNotSupported");
    EXPECT_STORAGE_ERROR(table->Move(static_cast<DSIDirection>(7), 0), "TempTableTraverseDirNotSupported");
    EXPECT_STORAGE_ERROR(table->Move(DIR_ABSOLUTE, -1), "TempTableTraverseDirNotSupported");
    // The direction is already in the method's name, so a negative offset is refused and does not
    // turn the move around.
    EXPECT_STORAGE_ERROR(table->MoveNext(-1), "TempTableTraverseDirNotSupported");
    EXPECT_STORAGE_ERROR(table->MovePrior(-1), "TempTableTraverseDirNotSupported");
    // An offset of zero is a valid move, and the table still answers after the refused ones.
    EXPECT_TRUE(table->MoveNext(0));
}

TEST_F(TemporaryTableTest, EmptyTableHasNoCurrentRow)
{
    std::unique_ptr<TemporaryTable> table = TableOf(0);
    EXPECT_FALSE(table->MoveFirst());
    EXPECT_FALSE(table->MoveLast());
    EXPECT_FALSE(table->MovePrior(1));
    EXPECT_FALSE(table->MoveNext(1));
    EXPECT_FALSE(table->Move(DIR_ABSOLUTE, 0));
    // The moves above report an empty table by returning false, but touching a cell throws, so a
    // caller has to look at a move's result before it reads or writes.
    EXPECT_STORAGE_ERROR(table->RetrieveData(0, m_holder.get(), 0, -1), "CannotAccessDataWithCursor");
    EXPECT_STORAGE_ERROR(table->WriteData(0, m_holder.get(), 0), "CannotAccessDataWithCursor");
    EXPECT_EQ(RESULT_RESULT_SET, table->GetResultType());
    EXPECT_TRUE(table->HasRowCount());
    // Compares pointers: the table returns the very object it was given, not a copy.
    EXPECT_EQ(m_columns.get(), table->GetSelectColumns());
}

TEST_F(TemporaryTableTest, AppendMakesTheNewRowCurrent)
{
    std::unique_ptr<TemporaryTable> table = TableOf(2);
    table->AppendRow(true);
    // Right after an append the position equals the row count, here 3, one more than the
    // zero-based index 2 of the new row. Writes still reach that row, while MoveNext finds nothing
    // behind it.
    EXPECT_EQ(3u, table->GetCurrentRow());
    SetInt(*m_holder, 20);
    table->WriteData(0, m_holder.get(), 0);
    EXPECT_FALSE(table->MoveNext(1));
    EXPECT_TRUE(table->MoveLast());
    EXPECT_EQ(2, Current(*table));
    try
    {
        // The table has one column, so index 1 is the first invalid one. FAIL ends the test if no
        // exception comes.
        table->WriteData(1, m_holder.get(), 0);
        FAIL();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidArgument", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_EQ("TemporaryTable/TemporaryTable", e.GetMessageParams()[0].GetAsUTF8());
    }
    // Closing the cursor discards the rows: the count drops from 3 to 0 and there is no first row
    // to move to.
    table->CloseCursor();
    EXPECT_EQ(0u, table->GetRowCount());
    EXPECT_FALSE(table->MoveFirst());
}

TEST_F(TemporaryTableTest, AppendWithoutMakingCurrentKeepsCellsOnTheCurrentRow)
{
    std::unique_ptr<TemporaryTable> table = TableOf(3);
    ASSERT_TRUE(table->MoveFirst());
    table->AppendRow(false);
    EXPECT_EQ(0u, table->GetCurrentRow());
    m_holder->SetNull(false);
    // A value that no cell holds. If the read left the holder untouched, the check below would see
    // -7 where row 0 has 0.
    SetInt(*m_holder, -7);
    table->RetrieveData(0, m_holder.get(), 0, -1);
    EXPECT_FALSE(m_holder->IsNull());
    EXPECT_EQ(0, GetInt(*m_holder));

    // A write lands on the current row, not on the row just appended.
    SetInt(*m_holder, 99);
    table->WriteData(0, m_holder.get(), 0);
    EXPECT_TRUE(table->MoveFirst());
    table->RetrieveData(0, m_holder.get(), 0, -1);
    EXPECT_EQ(99, GetInt(*m_holder));
    // The appended row is the fourth, index 3. Nothing was ever written to it, so its cell reads
    // as NULL.
    EXPECT_TRUE(table->Move(DIR_ABSOLUTE, 3));
    table->RetrieveData(0, m_holder.get(), 0, -1);
    EXPECT_TRUE(m_holder->IsNull());
}

TEST_F(TemporaryTableTest, AppendWithoutMakingCurrentSurvivesEvictionOfTheCurrentBlock)
{
    // Two resident blocks of a few rows each: appending further blocks evicts and reuses
    // the block the cursor rests on.
    std::unique_ptr<TemporaryTable> table = MakeTable(m_columns.get(), 256, new RoundRobinSwapAssistant(2));
    const std::int32_t filled = 64;
    for (std::int32_t i = 0; i < filled; ++i)
    {
        table->AppendRow(true);
        SetInt(*m_holder, i * 10);
        table->WriteData(0, m_holder.get(), 0);
    }
    // Puts the cursor into the first rows, whose block has to make way during the appends that
    // follow.
    ASSERT_TRUE(table->Move(DIR_ABSOLUTE, 1));
    for (std::int32_t i = 0; i < filled; ++i)
    {
        table->AppendRow(false);
    }
    // Without a swap file no block was evicted, and the checks below would prove nothing about
    // eviction.
    ASSERT_FALSE(m_env.SwapFiles().empty());
    EXPECT_EQ(1u, table->GetCurrentRow());
    m_holder->SetNull(false);
    table->RetrieveData(0, m_holder.get(), 0, -1);
    EXPECT_FALSE(m_holder->IsNull());
    EXPECT_EQ(10, GetInt(*m_holder));

    // Writes through the cursor after its block was evicted. The loop at the end visits the other
    // blocks too and still has to find this value in row 1.
    SetInt(*m_holder, 12345);
    table->WriteData(0, m_holder.get(), 0);
    EXPECT_TRUE(table->MoveNext(1));
    EXPECT_EQ(2, Current(*table));
    // Rows 0 to 63 were written and rows 64 to 127 only appended. Row 1 must give 12345, row 2
    // gives 20, and from row 64 on each cell must be NULL.
    for (std::int32_t row = 0; row < 2 * filled; ++row)
    {
        ASSERT_TRUE(table->Move(DIR_ABSOLUTE, row));
        m_holder->SetNull(false);
        table->RetrieveData(0, m_holder.get(), 0, -1);
        if (row >= filled)
        {
            EXPECT_TRUE(m_holder->IsNull()) << row;
            continue;
        }
        EXPECT_FALSE(m_holder->IsNull()) << row;
        EXPECT_EQ((1 == row) ? 12345 : row * 10, GetInt(*m_holder)) << row;
    }
}

TEST_F(TemporaryTableTest, DefaultAssistantUnderMemoryOnlyHasNoResidentMaximum)
{
    // Replaces the strategy chosen by the fixture's constructor, and does so before the table
    // exists.
    m_env.SelectStrategy(MemoryManager::STRATEGY_MEMORY_ONLY);
    std::unique_ptr<TemporaryTable> table = MakeTable(m_columns.get(), 256, nullptr);
    // Far more than 16 blocks stay resident; nothing swaps.
    for (std::int32_t i = 0; i < 17 * 16; ++i)
    {
        table->AppendRow(true);
        SetInt(*m_holder, i * 10);
        table->WriteData(0, m_holder.get(), 0);
    }
    EXPECT_TRUE(m_env.SwapFiles().empty());
    EXPECT_TRUE(table->Move(DIR_ABSOLUTE, 5));
    EXPECT_EQ(5, Current(*table));
}

TEST_F(TemporaryTableTest, LongDataWithoutBookmarkReportsTruncation)
{
    auto columns = MakeColumns({ { SQL_LONGVARBINARY, 0 } });
    // Kept as a plain pointer so that the long-data flag can be set before the table takes the
    // object over through the AutoPtr.
    TemporaryTableInfo* info = new TemporaryTableInfo(columns.get());
    info->m_longDataFlags.push_back(1);
    std::unique_ptr<TemporaryTable> table(new TemporaryTable(
        AutoPtr<TemporaryTableInfo>(info), TemporaryTable::GetMaxCachedLOBSize(), 1, 4096, 1,
        new RoundRobinSwapAssistant(0)));
    std::unique_ptr<SqlData> value(MakeHolder(columns->GetColumn(0)));
    table->AppendRow(true);
    value->SetNull(false);
    // The length is set before the buffer is fetched, because 300 bytes are about to be written
    // there.
    value->SetLength(300);
    std::memset(value->GetBuffer(), 'x', 300);
    // Nothing can reach the last 44 bytes again: the cut is reported.
    EXPECT_TRUE(table->WriteData(0, value.get(), 0));
    // A write that starts at byte 256, where the kept part ends, is reported as cut as well.
    EXPECT_TRUE(table->WriteData(0, value.get(), 256));
    // A shorter write from offset 0 replaces the earlier value: it fits, and the cell then reads
    // back with length 100, not 256.
    value->SetLength(100);
    EXPECT_FALSE(table->WriteData(0, value.get(), 0));
    std::unique_ptr<SqlData> out(MakeHolder(columns->GetColumn(0)));
    EXPECT_FALSE(table->RetrieveData(0, out.get(), 0, -1));
    EXPECT_EQ(100u, out->GetLength());
}

// One row of the soak's mixed columns.
struct SoakRow
{
    // The value fields are filled even when a NULL flag is set, and the comparison then skips
    // them.
    bool intNull;
    std::int32_t intValue;
    std::int64_t bigValue;
    double doubleValue;
    bool textNull;
    std::string text;
};

// Each field takes its draws from the shared generator, so an added or removed draw changes all
// later rows of a run. About one integer in 7 and one text in 11 is NULL.
SoakRow MakeSoakRow(std::mt19937_64& random)
{
    SoakRow row;
    row.intNull = (0 == random() % 7);
    row.intValue = static_cast<std::int32_t>(random());
    row.bigValue = static_cast<std::int64_t>(random());
    // Most of these quotients have no exact binary form, and they are compared for equality, so a
    // double must come back from the table unchanged.
    row.doubleValue = static_cast<double>(random() % 1000000) / 7.0;
    row.textNull = (0 == random() % 11);
    // Lengths run from 0 to 24, which fits the VARCHAR column of 24 and includes the empty text,
    // which must not turn into NULL.
    row.text.assign(static_cast<size_t>(random() % 25), static_cast<char>('a' + random() % 26));
    return row;
}

// Text that does not start with a number counts as 0. A configured count has to be large enough to
// outgrow the resident blocks, since the test expects a swap file.
unsigned long long SoakRowCount()
{
    const char* configured = std::getenv("ORVEX_STORAGE_SOAK_ROWS");
    return (nullptr != configured) ? std::strtoull(configured, nullptr, 10) : 100000;
}

TEST_F(TemporaryTableTest, SwapSoakMatchesAnInMemoryModel)
{
    auto columns = MakeColumns({ { SQL_INTEGER, 0 }, { SQL_BIGINT, 0 }, { SQL_DOUBLE, 0 }, { SQL_VARCHAR, 24 } });
    std::vector<std::unique_ptr<SqlData>> holders;
    for (std::uint16_t c = 0; c < 4; ++c)
    {
        holders.push_back(MakeHolder(columns->GetColumn(c)));
    }
    const unsigned long long count = SoakRowCount();
    // A fixed seed, so a failing row number can be reproduced with the same row count.
    std::mt19937_64 random(20261218);
    std::vector<SoakRow> model;
    model.reserve(count);

    // An ASSERT only leaves this lambda, not the test, so callers have to ask HasFatalFailure
    // after each call.
    auto check = [&](TemporaryTable& table, unsigned long long row) {
        ASSERT_TRUE(table.Move(DIR_ABSOLUTE, static_cast<std::intptr_t>(row)));
        const SoakRow& expected = model[row];
        for (auto& holder : holders)
        {
            // With the flags cleared, a NULL seen below must come from the read itself.
            holder->SetNull(false);
        }
        table.RetrieveData(0, holders[0].get(), 0, -1);
        ASSERT_EQ(expected.intNull, holders[0]->IsNull()) << row;
        if (!expected.intNull)
        {
            ASSERT_EQ(expected.intValue, GetInt(*holders[0])) << row;
        }
        table.RetrieveData(1, holders[1].get(), 0, -1);
        ASSERT_EQ(expected.bigValue, *static_cast<std::int64_t*>(holders[1]->GetBuffer())) << row;
        table.RetrieveData(2, holders[2].get(), 0, -1);
        ASSERT_EQ(expected.doubleValue, *static_cast<double*>(holders[2]->GetBuffer())) << row;
        // False means that the text was not cut.
        EXPECT_FALSE(table.RetrieveData(3, holders[3].get(), 0, -1));
        ASSERT_EQ(expected.textNull, holders[3]->IsNull()) << row;
        if (!expected.textNull)
        {
            ASSERT_EQ(expected.text,
                std::string(static_cast<const char*>(holders[3]->GetBuffer()), holders[3]->GetLength()))
                << row;
        }
    };

    {
        std::unique_ptr<TemporaryTable> table = MakeTable(columns.get(), 4096, new RoundRobinSwapAssistant(4));
        for (unsigned long long i = 0; i < count; ++i)
        {
            model.push_back(MakeSoakRow(random));
            const SoakRow& row = model.back();
            table->AppendRow(true);
            if (row.intNull)
            {
                holders[0]->SetNull(true);
            }
            else
            {
                SetInt(*holders[0], row.intValue);
            }
            table->WriteData(0, holders[0].get(), 0);
            holders[1]->SetNull(false);
            std::memcpy(holders[1]->GetBuffer(), &row.bigValue, sizeof(row.bigValue));
            table->WriteData(1, holders[1].get(), 0);
            holders[2]->SetNull(false);
            std::memcpy(holders[2]->GetBuffer(), &row.doubleValue, sizeof(row.doubleValue));
            table->WriteData(2, holders[2].get(), 0);
            holders[3]->SetNull(row.textNull);
            holders[3]->SetLength(static_cast<unsigned int>(row.text.size()));
            if (!row.text.empty())
            {
                std::memcpy(holders[3]->GetBuffer(), row.text.data(), row.text.size());
            }
            ASSERT_FALSE(table->WriteData(3, holders[3].get(), 0));
            // Reads between appends move the cursor away from the end of the table.
            if (0 == i % 3)
            {
                // The row just appended is in the model already, so it can be drawn too. The check
                // overwrites the holders, which is why the append loop sets all four again for
                // each row.
                check(*table, random() % model.size());
                if (HasFatalFailure())
                {
                    return;
                }
            }
        }
        EXPECT_EQ(count, table->GetRowCount());
        EXPECT_EQ(1u, m_env.SwapFiles().size());

        std::vector<unsigned long long> order(count);
        for (unsigned long long i = 0; i < count; ++i)
        {
            order[i] = i;
        }
        // Random order makes neighbouring reads fall into different blocks, while each row is
        // still checked exactly once.
        std::shuffle(order.begin(), order.end(), random);
        for (unsigned long long row : order)
        {
            check(*table, row);
            if (HasFatalFailure())
            {
                return;
            }
        }
        // A sequential pass reads every block once.
        ASSERT_TRUE(table->MoveFirst());
        // MoveFirst already stands on a row, so counting starts at 1.
        unsigned long long seen = 1;
        while (table->MoveNext(1))
        {
            ++seen;
        }
        EXPECT_EQ(count, seen);
    }
    // The table died with the scope above, and its swap file and all its memory must have gone
    // with it.
    EXPECT_TRUE(m_env.SwapFiles().empty());
    EXPECT_EQ(0u, MemoryManager::GetInstance()->GetBytesInUse());
}

} // namespace
