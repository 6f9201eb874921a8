/*
 * Reads results through the statement layer, where a background thread fetches the next block of
 * rows while the reader is still in the current one. Tests prepare a statement in a NativeSession
 * with a chosen block size, take the current result from the executor and step through it with
 * Move until it returns false or throws. The server's call log then shows how many blocks were
 * fetched and that the operation was closed once. Cursors are closed at different moments of the
 * thread's work, because a close has to stop the thread before the operation can end.
 */
#include "integration/NativeStatementSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Orvex::IntegrationTest {
namespace {

// Gives the rows 1 to 6 in a fixed order. The words ORDER BY also serve as the fault pattern
// below, so faults hit this statement and spare the follow-up query.
const std::string GREETINGS = "SELECT id FROM greetings ORDER BY id";

Entries BlockOf(int in_rows)
{
    // Small blocks let six rows span several fetches.
    return { { L"UseNativeQuery", L"1" }, { L"RowsFetchedPerBlock", std::to_wstring(in_rows) } };
}

struct BlockCase
{
    std::string name;
    int block;
    std::string sql;
    std::vector<std::int64_t> rows;
    // The blocks needed for the rows, plus the empty fetch that marks the end: six rows in blocks
    // of 4 take two fetches and one more, so 3. An empty result takes just the one.
    std::size_t fetches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would print the raw bytes of the case.
void PrintTo(const BlockCase& in_case, std::ostream* out)
{
    *out << in_case.name;
}

class DriverPrefetchBlockTest : public ::testing::TestWithParam<BlockCase>
{
};

// The end of the data is a fetch without rows, however the rows fill the blocks.
TEST_P(DriverPrefetchBlockTest, RowsThenEndAfterAnEmptyFetch)
{
    const BlockCase& c = GetParam();
    NativeSession session({}, BlockOf(c.block));
    // Declared after the session, the executor is destroyed before it, while the connection needed
    // to close a cursor still exists.
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(c.sql);
    DSI::IResult& result = CurrentResult(*executor);
    EXPECT_EQ(c.rows, ReadAll(result));
    // Later moves neither wait nor fetch again.
    EXPECT_FALSE(result.Move(DSI::DIR_NEXT, 0));
    EXPECT_FALSE(result.Move(DSI::DIR_NEXT, 0));
    const std::vector<std::string> calls = session.CallsFrom(c.sql);
    EXPECT_EQ(c.fetches, Fetches(calls));
    // The test does not call CloseCursor and the executor is still alive, so reading to the end is
    // what closed the operation.
    EXPECT_EQ(1u, Count(calls, "CloseOperation"));
}

INSTANTIATE_TEST_SUITE_P(Results, DriverPrefetchBlockTest,
    ::testing::Values(BlockCase{ "Empty", 2, "SELECT id FROM greetings WHERE id > 100", {}, 1 },
        BlockCase{ "ExactlyOneBlock", 6, GREETINGS, { 1, 2, 3, 4, 5, 6 }, 2 },
        BlockCase{ "OneRow", 2, "SELECT id FROM greetings WHERE id = 3", { 3 }, 2 },
        BlockCase{ "ThreeBlocks", 2, GREETINGS, { 1, 2, 3, 4, 5, 6 }, 4 },
        BlockCase{ "LastBlockShort", 4, GREETINGS, { 1, 2, 3, 4, 5, 6 }, 3 }),
    [](const ::testing::TestParamInfo<BlockCase>& in_info) { return in_info.param.name; });

TEST(DriverPrefetchCloseTest, BeforeTheFirstFetchSendsNoFetch)
{
    NativeSession session({}, BlockOf(2));
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(GREETINGS);
    CurrentResult(*executor).CloseCursor();
    const std::vector<std::string> calls = session.CallsFrom(GREETINGS);
    // Fetching starts with the first Move, not with the execution, so a cursor closed before that
    // costs only the CloseOperation.
    EXPECT_EQ(0u, Fetches(calls));
    EXPECT_EQ(1u, Count(calls, "CloseOperation"));
}

// The thread has filled the second block and waits for the reader to leave the first.
TEST(DriverPrefetchCloseTest, WhileTheThreadWaitsForAFreeSlot)
{
    NativeSession session({}, BlockOf(2));
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(GREETINGS);
    DSI::IResult& result = CurrentResult(*executor);
    ASSERT_TRUE(result.Move(DSI::DIR_NEXT, 0));
    EXPECT_EQ(1, FirstInteger(result));
    result.CloseCursor();
    const std::vector<std::string> calls = session.CallsFrom(GREETINGS);
    EXPECT_GE(Fetches(calls), 1u);
    // Whether the second fetch was sent before the close depends on timing, so one and two are
    // both right. A third would mean that the thread ran ahead while the reader was still in the
    // first block.
    EXPECT_LE(Fetches(calls), 2u);
    EXPECT_EQ(1u, Count(calls, "CloseOperation"));

    // The statement runs again on the next execution, from its first row.
    Execute(*executor);
    EXPECT_EQ((std::vector<std::int64_t>{ 1, 2, 3, 4, 5, 6 }), ReadAll(CurrentResult(*executor)));
}

// Every call is slow: the close waits for the fetch on the wire, then closes.
TEST(DriverPrefetchCloseTest, WhileAFetchIsOnTheWire)
{
    // With 200 ms for each answer, a fetch sent within the 20 ms sleep is still unanswered when
    // the cursor is closed.
    NativeSession session({ "--delay-ms", "200" }, BlockOf(2));
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(GREETINGS);
    DSI::IResult& result = CurrentResult(*executor);
    ASSERT_TRUE(result.Move(DSI::DIR_NEXT, 0));
    // Time for the thread to send the second fetch; not a measurement.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    result.CloseCursor();
    const std::vector<std::string> calls = session.CallsFrom(GREETINGS);
    EXPECT_EQ(2u, Fetches(calls));
    EXPECT_EQ(1u, Count(calls, "CloseOperation"));
    // The close must not overtake the fetch, and no fetch may follow it.
    EXPECT_EQ("CloseOperation", calls.back());
}

TEST(DriverPrefetchCloseTest, ResultSetDeletedWithItsCursorOpen)
{
    NativeSession session({}, BlockOf(2));
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(GREETINGS);
    ASSERT_TRUE(CurrentResult(*executor).Move(DSI::DIR_NEXT, 0));
    // Destroying the executor without CloseCursor has to stop the thread and close the operation
    // as well.
    executor.reset();
    EXPECT_EQ(1u, Count(session.CallsFrom(GREETINGS), "CloseOperation"));
}

struct FailureCase
{
    std::string name;
    std::vector<std::string> serverOptions;
    // Whole blocks read before the fault: with two rows per block, a fault in block 3 leaves rows
    // 1 to 4 and one in block 2 leaves 1 and 2.
    std::vector<std::int64_t> rowsBefore;
};

void PrintTo(const FailureCase& in_case, std::ostream* out)
{
    *out << in_case.name;
}

class DriverPrefetchFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

// The rows before the failed block arrive; the failure then holds for every later move.
TEST_P(DriverPrefetchFailureTest, RowsThenTheFailureOnEveryMove)
{
    const FailureCase& c = GetParam();
    NativeSession session(c.serverOptions, BlockOf(2));
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(GREETINGS);
    DSI::IResult& result = CurrentResult(*executor);
    std::vector<std::int64_t> rows;
    std::vector<std::string> error;
    // The limit of ten moves exceeds the six rows plus the end, so a failure that does not come
    // ends the loop and is caught by the check after it.
    for (int move = 0; move < 10 && error.empty(); ++move)
    {
        error = ErrorKeyOf([&] {
            if (result.Move(DSI::DIR_NEXT, 0))
            {
                rows.push_back(FirstInteger(result));
            }
        });
    }
    EXPECT_EQ(c.rowsBefore, rows);
    ASSERT_FALSE(error.empty());
    EXPECT_EQ("ImpalaFetchFailed", error.at(0));
    for (int move = 0; move < 2; ++move)
    {
        // The whole list is compared, so later moves must repeat the same failure and not turn
        // into a normal end of data.
        EXPECT_EQ(error, ErrorKeyOf([&] { result.Move(DSI::DIR_NEXT, 0); }));
    }
    result.CloseCursor();

    // The connection still serves statements.
    std::unique_ptr<DSI::IQueryExecutor> next = session.Prepare("SELECT id FROM greetings WHERE id = 2");
    // In the dropped case this works only if the client has connected again.
    EXPECT_EQ(std::vector<std::int64_t>{ 2 }, ReadAll(CurrentResult(*next)));
}

INSTANTIATE_TEST_SUITE_P(Faults, DriverPrefetchFailureTest,
    ::testing::Values(
        FailureCase{ "ServerErrorInThirdBlock", { "--fetch-error-block", "3", "--fault-pattern", "ORDER BY" },
            { 1, 2, 3, 4 } },
        FailureCase{ "ConnectionDroppedAtSecondBlock", { "--drop-fetch-block", "2", "--fault-pattern", "ORDER BY" },
            { 1, 2 } }),
    [](const ::testing::TestParamInfo<FailureCase>& in_info) { return in_info.param.name; });

TEST(DriverPrefetchVolumeTest, MillionRowsAgainstTheirChecksum)
{
    NativeSession session({ "--data", ORVEX_BENCH_DATA }, BlockOf(10000));
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare("SELECT id FROM bench.million");
    DSI::IResult& result = CurrentResult(*executor);
    std::int64_t count = 0;
    std::int64_t sum = 0;
    // Weights each id by its position modulo 7, which the plain sum cannot see. Since 10000 % 7 is
    // 4, swapping two neighbouring blocks gives their rows other weights while count and sum stay
    // equal.
    std::int64_t weighted = 0;
    while (result.Move(DSI::DIR_NEXT, 0))
    {
        const std::int64_t id = FirstInteger(result);
        sum += id;
        // Order matters too: a block delivered twice or out of turn changes this.
        weighted += (count % 7) * id;
        ++count;
    }
    EXPECT_EQ(1000000, count);
    // The sum of 0 to 999999, that is 999999 * 1000000 / 2.
    EXPECT_EQ(499999500000, sum);
    std::int64_t expected = 0;
    for (std::int64_t i = 0; i < 1000000; ++i)
    {
        // Assumes that the row at position i has id i. The query has no ORDER BY, so this relies
        // on the server returning the data in ascending order.
        expected += (i % 7) * i;
    }
    EXPECT_EQ(expected, weighted);
}

} // namespace
} // namespace Orvex::IntegrationTest
