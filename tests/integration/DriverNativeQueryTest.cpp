/*
 * Prepares statements in native mode, where the text reaches the server as written, and uses the
 * server's call log to check when and how often each one ran. A text starting with SELECT runs at
 * prepare and Execute takes over that result; other texts wait for Execute and run once per
 * parameter set. ErrorKeyOf turns a thrown error into a list that is empty on success, so outcomes
 * can be compared directly. The last test leaves native mode off and expects the engine's own text
 * instead.
 */
#include "integration/NativeStatementSupport.h"

#include "DSI/DSISimpleRowCountResult.h"
#include "DSI/Metadata/DSIMetadataTableID.h"
#include "ImpalaODBC/ImpalaNativeQueryExecutor.h"
#include "ODBC/Fakes/FakeLogger.h"
#include "Support/Variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Orvex::IntegrationTest {
namespace {

// An empty rows list doubles as the mark for a row-count statement, so a query that returns no
// rows cannot be described by this type.
struct KindCase
{
    std::string name;
    std::string sql;
    // Empty for a row count.
    std::vector<std::int64_t> rows;
    bool runsAtPrepare;
};

void PrintTo(const KindCase& in_case, std::ostream* out)
{
    *out << in_case.name;
}

class DriverNativeKindTest : public ::testing::TestWithParam<KindCase>
{
};

// The first word decides when a statement runs; the server decides whether rows come back.
TEST_P(DriverNativeKindTest, RowsOrRowCountAsTheServerAnswers)
{
    const KindCase& c = GetParam();
    NativeSession session;
    std::unique_ptr<DSI::IQueryExecutor> executor;
    ASSERT_EQ(std::vector<std::string>{}, ErrorKeyOf([&] { executor = session.Prepare(c.sql); }));
    // Checked between Prepare and Execute: the log holds calls for this text at that moment only
    // if preparing sent it.
    EXPECT_EQ(c.runsAtPrepare, !session.CallsFrom(c.sql).empty());
    ASSERT_EQ(std::vector<std::string>{}, ErrorKeyOf([&] { Execute(*executor); }));
    // One execution in total for both kinds: after a run at prepare, Execute must not send the
    // text again.
    EXPECT_EQ(1u, session.TimesExecuted(c.sql));
    DSI::IResult& result = CurrentResult(*executor);
    if (c.rows.empty())
    {
        EXPECT_EQ(DSI::RESULT_ROW_COUNT, result.GetResultType());
        EXPECT_EQ(DSI::DSISimpleRowCountResult::UNKNOWN_ROW_COUNT, result.GetRowCount());
        // With no rows to fetch, the operation is closed as part of the execution, so the close is
        // already the last call in the log.
        EXPECT_EQ("CloseOperation", session.CallsFrom(c.sql).back());
        return;
    }
    EXPECT_EQ(DSI::RESULT_RESULT_SET, result.GetResultType());
    EXPECT_FALSE(result.HasRowCount());
    EXPECT_EQ(DSI::DSISimpleRowCountResult::UNKNOWN_ROW_COUNT, result.GetRowCount());
    EXPECT_EQ(c.rows, ReadAll(result));
}

// Leading white space and letter case do not hide the first word, so these SELECTs run at prepare.
// WITH, a comment or a parenthesis in front does hide it: such texts wait for Execute although
// they give rows.
INSTANTIATE_TEST_SUITE_P(Statements, DriverNativeKindTest,
    ::testing::Values(KindCase{ "Select", "SELECT id FROM greetings WHERE id < 3 ORDER BY id", { 1, 2 }, true },
        KindCase{ "MixedCaseAfterWhiteSpace", "  \t\nsElEcT id FROM greetings WHERE id = 4", { 4 }, true },
        KindCase{ "With", "WITH g AS (SELECT id FROM greetings) SELECT id FROM g WHERE id = 5", { 5 }, false },
        KindCase{ "LeadingComment", "-- the first one\nSELECT id FROM greetings WHERE id = 1", { 1 }, false },
        KindCase{ "Parenthesized", "(SELECT id FROM greetings WHERE id > 4 ORDER BY id)", { 5, 6 }, false },
        KindCase{ "Insert", "INSERT INTO greetings VALUES (7, 'Test', 'Hi')", {}, false }),
    [](const ::testing::TestParamInfo<KindCase>& in_info) { return in_info.param.name; });

TEST(DriverNativeExecuteTest, SelectRunsAtPrepareAndAgainOnlyAfterItsCursorCloses)
{
    NativeSession session;
    const std::string sql = "SELECT id FROM greetings WHERE id = 2";
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(sql);
    ASSERT_EQ(1u, session.TimesExecuted(sql));
    // The address is kept to show that the following Execute calls hand back this very result
    // object and do not build a new one.
    DSI::IResult* prepared = &CurrentResult(*executor);
    Execute(*executor);
    Execute(*executor);
    EXPECT_EQ(1u, session.TimesExecuted(sql));
    EXPECT_EQ(prepared, &CurrentResult(*executor));
    EXPECT_EQ(std::vector<std::int64_t>{ 2 }, ReadAll(*prepared));

    // Closing the cursor uses up the result made at prepare, so the next Execute has to send the
    // text again and the count goes from 1 to 2.
    prepared->CloseCursor();
    Execute(*executor);
    EXPECT_EQ(2u, session.TimesExecuted(sql));
    EXPECT_EQ(std::vector<std::int64_t>{ 2 }, ReadAll(CurrentResult(*executor)));
}

TEST(DriverNativeExecuteTest, RowCountStatementOncePerParameterSet)
{
    NativeSession session;
    const std::string sql = "INSERT INTO greetings VALUES (8, 'Test', 'Hi')";
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(sql);
    const StatusRecorder statuses = Execute(*executor, 3);
    EXPECT_EQ(3u, session.TimesExecuted(sql));
    EXPECT_EQ((std::map<std::uint32_t, DSI::DSIParamSetStatus>{
                  { 1, DSI::DSI_PARAM_SUCCESS }, { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } }),
        statuses.m_statuses);
    EXPECT_EQ(3u, executor->GetResults()->GetResultsCount());

    // No Execute is needed here: the text starts with SELECT and so has run at prepare. Three runs
    // of the same one-row INSERT must give a count of 3.
    std::unique_ptr<DSI::IQueryExecutor> count = session.Prepare("SELECT count(*) FROM greetings WHERE id = 8");
    ASSERT_TRUE(CurrentResult(*count).Move(DSI::DIR_NEXT, 0));
    EXPECT_EQ(3, FirstInteger(CurrentResult(*count)));
}

// A text that gives rows although its first word does not say so runs once per set too:
// every set's result reads its own operation, and every operation is closed.
TEST(DriverNativeExecuteTest, RowsOncePerParameterSetEachFromItsOwnOperation)
{
    NativeSession session;
    const std::string sql = "WITH g AS (SELECT id FROM greetings) SELECT id FROM g WHERE id = 5";
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(sql);
    Execute(*executor, 3);
    EXPECT_EQ(3u, session.TimesExecuted(sql));
    DSI::IResults& results = *executor->GetResults();
    ASSERT_EQ(3u, results.GetResultsCount());
    results.Reset();
    for (int set = 1; set <= 3; ++set)
    {
        EXPECT_EQ(std::vector<std::int64_t>{ 5 }, ReadAll(*results.GetCurrentResult())) << set;
        results.Next();
    }
    // Ends the life of the results reference above. The closes are counted afterwards, so those
    // made on destruction are included.
    executor.reset();
    EXPECT_EQ(3u, Count(session.CallsFrom(sql), "CloseOperation"));
}

TEST(DriverNativeExecuteTest, CancelWhileRunningThenTheNextExecutionRuns)
{
    NativeSession session({ "--running-ms", "1500", "--fault-pattern", "^INSERT" });
    const std::string sql = "INSERT INTO greetings VALUES (9, 'Test', 'Hi')";
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(sql);
    std::atomic<bool> done{ false };
    // The flag counts only once the execution polls; ask until it gives up.
    std::thread canceller([&] {
        while (!done)
        {
            executor->CancelExecute();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // Starts with a state other than the expected HY008, so a run that throws nothing cannot pass.
    Support::DiagState state = Support::DIAG_HY000;
    std::vector<std::string> error;
    try
    {
        Execute(*executor);
    }
    catch (const Support::ErrorException& e)
    {
        state = e.GetStateKey();
        error.push_back(e.GetMessageKeyOrText().GetAsUTF8());
    }
    done = true;
    // Joined before the second Execute, so that no late request can stop it.
    canceller.join();
    EXPECT_EQ(std::vector<std::string>{ "OperationCanceled" }, error);
    EXPECT_EQ(Support::DIAG_HY008, state);
    // However often the thread asked, the server must see a single cancel for the operation.
    EXPECT_EQ(1u, Count(session.CallsFrom(sql), "CancelOperation"));

    // No ClearCancel comes before this: here the executor runs again after a cancel without being
    // told to.
    const StatusRecorder statuses = Execute(*executor);
    EXPECT_EQ(DSI::DSI_PARAM_SUCCESS, statuses.m_statuses.at(1));
    EXPECT_EQ(2u, session.TimesExecuted(sql));
}

// Statement texts can carry personal data: an INFO log must not hold them.
TEST(DriverNativeExecuteTest, StatementTextLoggedAtDebugOnly)
{
    DriverSession session;
    session.Connect();
    const std::string sql = "SELECT id FROM greetings WHERE language = 'Deutsch'";
    for (const Support::LogLevel level : { Support::LOG_INFO, Support::LOG_DEBUG })
    {
        ODBC::Test::FakeLogger log;
        log.SetLogLevel(level);
        // Constructing the executor is enough to write the log line; nothing is executed here.
        ImpalaODBC::ImpalaNativeQueryExecutor executor(&log, session.Client(), sql);
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(Support::LOG_DEBUG == level ? 1 : 0, std::count(lines.begin(), lines.end(), sql)) << level;
    }
}

// Without UseNativeQuery the engine prepares the statement: nothing runs before Execute,
// and what runs is the engine's own text of it.
TEST(DriverNativeEngineTest, WithoutUseNativeQueryTheEnginePreparesAndExecuteSendsItsText)
{
    NativeSession session({}, {});
    const std::string sql = "SELECT id FROM greetings WHERE id = 2";
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(sql);
    EXPECT_EQ(0u, session.TimesExecuted(sql));
    // The column is known before anything has run, so an application can ask for the result's
    // shape right after preparing.
    EXPECT_EQ(1u, executor->GetResults()->GetCurrentResult()->GetSelectColumns()->GetColumnCount());
    Execute(*executor);
    // The exact text of the generator, including two blanks before WHERE and one at the end. The
    // literal 2 stays bare, where a parameter would be written as a cast.
    EXPECT_EQ(1u, session.TimesExecuted("SELECT `id` FROM `default`.`greetings` `greetings`  WHERE (`id`=2) "));
    EXPECT_EQ(std::vector<std::int64_t>{ 2 }, ReadAll(CurrentResult(*executor)));
}

} // namespace
} // namespace Orvex::IntegrationTest
