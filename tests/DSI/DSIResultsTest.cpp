/*
 * Covers the list of results that a statement yields and the two simple kinds of result put into
 * it. DSIResults owns its entries, so the tests hand it objects that raise a flag when deleted and
 * watch erasing, clearing and refusal at the size limit. DSISimpleResultSet is tested through a
 * small subclass that supplies rows and counts the calls made by the base class, while
 * DSISimpleRowCountResult must refuse cursor and data operations. Errors are compared by message
 * key and, in several tests, by parameters.
 */
#include "DSI/DSIException.h"
#include "DSI/DSIResults.h"
#include "DSI/DSISimpleResultSet.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/IColumns.h"
#include "DSITestHelpers.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex::DSI;
using Orvex::DSI::Test::CatchError;
using Orvex::DSI::Test::KeyOf;
using Orvex::DSI::Test::ParamsOf;

// Has a column count but no columns: GetColumn returns null, so it serves only code that asks for
// the number.
class FixedCountColumns : public IColumns
{
public:
    explicit FixedCountColumns(std::uint16_t count) : m_count(count) {}
    IColumn* GetColumn(std::uint16_t) override { return nullptr; }
    std::uint16_t GetColumnCount() override { return m_count; }
    void LogColumns(Orvex::Support::ILogger*) override {}

private:
    std::uint16_t m_count;
};

// A result set over rowCount rows that records what the base asks of it;
// destroyed flags its owner when deleted.
class CountingResultSet : public DSISimpleResultSet
{
public:
    // The flag is written from the destructor, so it has to outlive the result set. Without a
    // flag, deletion goes unrecorded.
    CountingResultSet(int rowCount, bool* destroyed = nullptr) : m_rowCount(rowCount), m_destroyed(destroyed) {}
    ~CountingResultSet() override
    {
        if (nullptr != m_destroyed)
        {
            *m_destroyed = true;
        }
    }

    bool RetrieveData(std::uint16_t, Orvex::Support::SqlData*, std::intptr_t, std::intptr_t) override { return false; }
    bool HasRowCount() override { return true; }
    std::uintptr_t GetRowCount() override { return m_rowCount; }
    IColumns* GetSelectColumns() override { return &m_columns; }

    // Makes the position kept by the base class visible to the tests.
    std::uintptr_t CurrentRow() const { return m_currentRow; }
    int m_rowsRead = 0;
    int m_closes = 0;

protected:
    // Rewinds the row supply as well as counting the call, so that rows can be read again after
    // the cursor is closed.
    void DoCloseCursor() override
    {
        ++m_closes;
        m_rowsRead = 0;
    }
    // Counts each attempt, including the failing one: with 2 rows the third call compares 3 with 2
    // and returns false. A value of 0 in m_rowsRead thus proves that the base never asked for a
    // row.
    bool MoveToNextRow() override { return ++m_rowsRead <= m_rowCount; }

private:
    int m_rowCount;
    bool* m_destroyed;
    // Ten columns, so valid column indexes run from 0 to 9.
    FixedCountColumns m_columns{ 10 };
};

TEST(DSIResults, EmptyList)
{
    DSIResults results;
    EXPECT_EQ(nullptr, results.GetCurrentResult());
    EXPECT_EQ(0, results.GetResultsCount());
    EXPECT_FALSE(results.Next());
}

TEST(DSIResults, NextWalksAndStopsPastTheEnd)
{
    std::vector<IResult*> list{ new DSISimpleRowCountResult(1), new DSISimpleRowCountResult(2), new DSISimpleRowCountResult(3) };
    // The list takes over the pointers and empties the vector, so the caller has nothing left to
    // delete. The first result is current at once, without a call to Next.
    DSIResults results(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(3, results.GetResultsCount());
    EXPECT_EQ(1u, results.GetCurrentResult()->GetRowCount());
    EXPECT_TRUE(results.Next());
    EXPECT_TRUE(results.Next());
    EXPECT_EQ(3u, results.GetCurrentResult()->GetRowCount());
    // This call steps past the last result, which leaves no current one. Further calls keep
    // returning false until Reset goes back to the first.
    EXPECT_FALSE(results.Next());
    EXPECT_EQ(nullptr, results.GetCurrentResult());
    EXPECT_FALSE(results.Next());
    results.Reset();
    EXPECT_EQ(1u, results.GetCurrentResult()->GetRowCount());
}

TEST(DSIResults, EraseDeletesAndKeepsThePosition)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    // The argument adds no results by itself: the count is 2 only after the two additions below.
    DSIResults results(2);
    results.AddResult(new CountingResultSet(0, &firstDeleted));
    std::vector<IResult*> more{ new CountingResultSet(5, &secondDeleted) };
    results.AddResults(more);
    EXPECT_TRUE(more.empty());

    // An index past the end is ignored; nothing is deleted and nothing thrown.
    results.EraseResult(7);
    EXPECT_EQ(2, results.GetResultsCount());
    results.EraseResult(0);
    EXPECT_TRUE(firstDeleted);
    // The following result became current without a Next.
    EXPECT_EQ(5u, results.GetCurrentResult()->GetRowCount());
    results.Clear();
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(0, results.GetResultsCount());
}

// A list holds at most 65,535 results, the most its 16-bit count can tell:
// the next one is refused, and deleted since the list had taken it.
TEST(DSIResults, TheResultAfterTheLastCountableOneIsRefused)
{
    const std::size_t limit = 65535;
    DSIResults results(limit);
    // Adds 65,534 results one by one and leaves the last free place to AddResults, so that both
    // ways of adding are used right up to the limit.
    for (std::size_t i = 0; i + 1 < limit; ++i)
    {
        results.AddResult(new DSISimpleRowCountResult(i));
    }
    std::vector<IResult*> last{ new DSISimpleRowCountResult(limit - 1) };
    results.AddResults(last);
    EXPECT_EQ(65535, results.GetResultsCount());

    bool deleted = false;
    const auto one = CatchError<DSIException>([&] { results.AddResult(new CountingResultSet(0, &deleted)); });
    EXPECT_EQ("TooManyResults", KeyOf(one));
    EXPECT_EQ(std::vector<std::string>{ "65535" }, ParamsOf(one));
    EXPECT_TRUE(deleted);

    bool firstDeleted = false;
    bool secondDeleted = false;
    // A refused batch is still taken over: the vector is emptied and both results are deleted,
    // while the full list stays as it was.
    std::vector<IResult*> more{ new CountingResultSet(0, &firstDeleted), new CountingResultSet(0, &secondDeleted) };
    EXPECT_EQ("TooManyResults", KeyOf(CatchError<DSIException>([&] { results.AddResults(more); })));
    EXPECT_TRUE(more.empty());
    EXPECT_TRUE(firstDeleted && secondDeleted);
    EXPECT_EQ(65535, results.GetResultsCount());

    // One entry more than the limit. Only the number matters for the refusal, so null pointers
    // fill all places but the last, whose flag shows that the constructor deletes what it was
    // given even though it throws.
    std::vector<IResult*> tooMany(limit + 1, nullptr);
    bool lastDeleted = false;
    tooMany.back() = new CountingResultSet(0, &lastDeleted);
    EXPECT_EQ("TooManyResults", KeyOf(CatchError<DSIException>([&] { DSIResults refused(tooMany); })));
    EXPECT_TRUE(lastDeleted);
}

TEST(DSISimpleResultSet, MovesForwardOnlyAndIgnoresTheOffset)
{
    // Rows are numbered from 0, so the first successful move lands on row 0. The failing third
    // move still advances the position, to 2, which equals the row count.
    CountingResultSet rows(2);
    EXPECT_EQ(RESULT_RESULT_SET, rows.GetResultType());
    EXPECT_TRUE(rows.Move(DIR_NEXT, 99));
    EXPECT_EQ(0u, rows.CurrentRow());
    EXPECT_TRUE(rows.Move(DIR_NEXT, -5));
    EXPECT_EQ(1u, rows.CurrentRow());
    EXPECT_FALSE(rows.Move(DIR_NEXT, 0));
    EXPECT_EQ(2u, rows.CurrentRow());

    // Closing calls DoCloseCursor once and returns the position to before the first row. The next
    // move therefore yields row 0 again and not row 1.
    rows.CloseCursor();
    EXPECT_EQ(1, rows.m_closes);
    EXPECT_EQ(0u, rows.CurrentRow());
    EXPECT_TRUE(rows.Move(DIR_NEXT, 0));
    EXPECT_EQ(0u, rows.CurrentRow());
}

TEST(DSISimpleResultSet, EveryOtherDirectionIsRefused)
{
    for (const DSIDirection direction : { DIR_FIRST, DIR_LAST, DIR_PRIOR, DIR_ABSOLUTE, DSIDirection(5), DIR_RELATIVE })
    {
        // A fresh set for each direction, so that m_rowsRead shows the effect of this one refusal
        // alone.
        CountingResultSet rows(3);
        const DSIException e = CatchError<DSIException>([&] { rows.Move(direction, 1); });
        EXPECT_EQ("ResultSetTraverseDirNotSupported", KeyOf(e));
        EXPECT_EQ(std::vector<std::string>{ std::to_string(direction) }, ParamsOf(e));
        EXPECT_EQ(0, rows.m_rowsRead) << "a refused move must leave the cursor alone";
    }
}

TEST(DSISimpleResultSet, CursorTypeAndCellMarking)
{
    CountingResultSet rows(1);
    rows.SetCursorType(CURSOR_FORWARD_ONLY);
    const DSIException type = CatchError<DSIException>([&] { rows.SetCursorType(DSICursorType(1)); });
    EXPECT_EQ("CursorTypeNotSupported", KeyOf(type));
    EXPECT_EQ(std::vector<std::string>{ "1" }, ParamsOf(type));
    EXPECT_EQ("CellmarkingNotSupported", KeyOf(CatchError<DSIException>([&] { rows.MarkCell(0); })));
    // Has no return value to check; the test passes if the call does not throw.
    rows.SetFetchRowsetSize(100);
}

TEST(DSISimpleResultSet, DataNeededFlagsGrowToTheColumnCount)
{
    CountingResultSet rows(1);
    // Reading a flag that was never set gives false, and so does column 10 further down, which
    // lies just past the ten columns. Only setting a flag to true turns it on, and flags of other
    // columns are not affected.
    EXPECT_FALSE(rows.GetDataNeeded(3));
    rows.SetDataNeeded(3, true);
    EXPECT_TRUE(rows.GetDataNeeded(3));
    EXPECT_FALSE(rows.GetDataNeeded(9));
    EXPECT_FALSE(rows.GetDataNeeded(10));
    rows.SetDataNeeded(9, true);
    EXPECT_TRUE(rows.GetDataNeeded(9));
    rows.SetDataNeeded(3, false);
    EXPECT_FALSE(rows.GetDataNeeded(3));
}

TEST(DSISimpleRowCountResult, CountAndUnknownCount)
{
    // The special constant means that the count is not known, whereas 0 is a real count, as for a
    // statement that changed no rows.
    DSISimpleRowCountResult unknown(DSISimpleRowCountResult::UNKNOWN_ROW_COUNT);
    EXPECT_FALSE(unknown.HasRowCount());
    DSISimpleRowCountResult zero(0);
    EXPECT_TRUE(zero.HasRowCount());
    EXPECT_EQ(0u, zero.GetRowCount());
    zero.SetRowCount(12);
    EXPECT_EQ(12u, zero.GetRowCount());
    EXPECT_EQ(RESULT_ROW_COUNT, zero.GetResultType());
}

TEST(DSISimpleRowCountResult, CursorOperationsAreRefused)
{
    DSISimpleRowCountResult result(4);
    // Asking for columns is answered with null and does not throw, unlike the cursor calls below.
    EXPECT_EQ(nullptr, result.GetSelectColumns());
    const char* const key = "CannotPerformCursorOrDataRetrievalOperationOnRowCountResult";
    EXPECT_EQ(key, KeyOf(CatchError<DSIException>([&] { result.CloseCursor(); })));
    EXPECT_EQ(key, KeyOf(CatchError<DSIException>([&] { result.SetDataNeeded(0, true); })));
    EXPECT_EQ(key, KeyOf(CatchError<DSIException>([&] { result.GetDataNeeded(0); })));
    EXPECT_EQ(key, KeyOf(CatchError<DSIException>([&] { result.RetrieveData(0, nullptr, 0, -1); })));
    EXPECT_EQ(key, KeyOf(CatchError<DSIException>([&] { result.SetCursorType(CURSOR_FORWARD_ONLY); })));
    EXPECT_EQ(key, KeyOf(CatchError<DSIException>([&] { result.SetFetchRowsetSize(1); })));
    EXPECT_EQ(key, KeyOf(CatchError<DSIException>([&] { result.Move(DIR_NEXT, 0); })));
    // Marking a cell reports the same key as on a simple result set, not the one shared by the
    // other refused calls.
    EXPECT_EQ("CellmarkingNotSupported", KeyOf(CatchError<DSIException>([&] { result.MarkCell(0); })));
}

} // namespace
