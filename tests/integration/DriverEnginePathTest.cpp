// Statements prepared by the SQL engine and sent as the generator writes them, against
// hs2server's call log: one text per parameter set (one for all the sets of an
// INSERT ... VALUES), statuses on exactly the sets that ran, pushed values in the text,
// the prepare fallback's texts, and what is never sent.
#include "ImpalaODBC/GeneratorTestSupport.h"
#include "ImpalaODBC/ImpalaDataEngine.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "integration/NativeStatementSupport.h"

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace Orvex::IntegrationTest {
namespace {

using ImpalaODBC::Test::ValueSets;
using ImpalaODBC::Test::ValueSource;
using Statuses = std::map<std::uint32_t, DSI::DSIParamSetStatus>;

// Every ExecuteStatement text the server received, in order.
std::vector<std::string> ExecutedTexts(NativeSession& in_session)
{
    // The tab belongs to the prefix: it ends the call's name, so a longer name that starts the
    // same way does not match, and what remains after cutting prefix.size() characters is the
    // statement text alone.
    const std::string prefix = "ExecuteStatement\t";
    std::vector<std::string> texts;
    for (const std::string& call : in_session.Server().Calls())
    {
        // rfind with position 0 can match at the start of the string and nowhere else, which makes
        // it a starts-with test. The same idiom is used for the other text checks here.
        if (0 == call.rfind(prefix, 0))
        {
            texts.push_back(call.substr(prefix.size()));
        }
    }
    return texts;
}

// The texts sent from the given position on, without the session's own bookkeeping.
std::vector<std::string> TextsSince(NativeSession& in_session, std::size_t in_from)
{
    // in_from counts in the unfiltered list, so callers take it from ExecutedTexts(...).size().
    // The size of a list returned by this function would be too small as soon as a bookkeeping
    // text had been dropped.
    const std::vector<std::string> all = ExecutedTexts(in_session);
    std::vector<std::string> texts;
    for (std::size_t i = in_from; i < all.size(); ++i)
    {
        // Both patterns are tied to the start of the text and to these exact words. SHOW TABLES
        // therefore gets through, which the ServerSyntax fallback case relies on.
        if ((0 != all[i].rfind("SHOW DATABASES", 0)) && (0 != all[i].rfind("DESCRIBE ", 0)))
        {
            texts.push_back(all[i]);
        }
    }
    return texts;
}

// The SQL type and the C++ type have to agree. In the texts expected below such a value appears as
// a cast literal: Integer(2) becomes CAST(2 AS INT).
ValueSource Integer(std::int32_t in_value)
{
    return ValueSource::Of<std::int32_t>(SQL_INTEGER, in_value);
}

// The output side is given as many sets as the input reports. An error thrown by Execute passes
// through here and the recorder is lost with it, so a test that wants the statuses of a failed run
// has to own its recorder.
StatusRecorder ExecuteSets(DSI::IQueryExecutor& io_executor, ValueSets& io_inputs)
{
    ParameterSets outputs(io_inputs.GetParameterSetCount());
    StatusRecorder statuses;
    io_executor.Execute(nullptr, &io_inputs, &outputs, &statuses);
    return statuses;
}

// This sends a SELECT of its own through the same session. Compare the recorded texts before
// calling it, or the counting statement turns up among them.
std::int64_t CountRows(NativeSession& io_session, const std::string& in_where)
{
    std::unique_ptr<DSI::IQueryExecutor> count = io_session.Prepare("SELECT count(*) FROM greetings WHERE " + in_where);
    Execute(*count);
    DSI::IResult& result = CurrentResult(*count);
    // The result stands before its first row until it is moved. A count(*) without GROUP BY gives
    // one row even for an empty match, so a missing row is reported by throwing and cannot be
    // mistaken for a count of 0.
    if (!result.Move(DSI::DIR_NEXT, 0))
    {
        throw std::runtime_error("no count");
    }
    return FirstInteger(result);
}

// One run of three parameter sets. Set numbers start at 1 in both ignored and statuses. statuses
// lists just the sets that must be marked, so its size is also the number of rows the run has to
// insert.
struct SetsCase
{
    const char* name;
    std::string sql;
    std::set<std::uint32_t> ignored;
    std::vector<std::string> texts;
    Statuses statuses;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const SetsCase& in_case, std::ostream* out)
{
    *out << in_case.name;
}

class DriverEngineSetsTest : public testing::TestWithParam<SetsCase>
{
};

// Sets 1 to 3 carry 1, 2 and 3; an ignored set is neither sent nor marked.
TEST_P(DriverEngineSetsTest, EachSetRunsOnceAndOnlyTheSetsThatRanAreMarked)
{
    const SetsCase& c = GetParam();
    // The second, empty list leaves UseNativeQuery out of the connection settings, so the SQL
    // engine prepares the text instead of passing it on as written.
    NativeSession session({}, {});
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(c.sql);
    // Taken after Prepare, so that whatever preparing sent stays out of the comparison below.
    const std::size_t before = ExecutedTexts(session).size();
    // An ignored set keeps its place and its number: with { 1 } ignored, the values 2 and 3 still
    // belong to sets 2 and 3 and are not renumbered.
    ValueSets inputs({ { Integer(1) }, { Integer(2) }, { Integer(3) } }, c.ignored);
    const StatusRecorder statuses = ExecuteSets(*executor, inputs);
    EXPECT_EQ(c.texts, TextsSince(session, before));
    EXPECT_EQ(c.statuses, statuses.m_statuses);
    // Each set that ran adds one row. With set 1 ignored the new ids are 12 and 13, so two
    // statuses must match a count of 2. This runs last because it adds a text to the log.
    EXPECT_EQ(static_cast<std::int64_t>(c.statuses.size()), CountRows(session, "id > 10"));
}

// Adding 10 lifts the new ids above those the table starts with, so that "id > 10" finds the
// inserted rows and no others.
const std::string VALUES_SQL = "INSERT INTO greetings VALUES (? + 10, 'Test', 'Hi')";
const std::string SELECT_SQL = "INSERT INTO greetings SELECT id + 10, language, greeting FROM greetings WHERE id = ?";

// The texts are compared exactly, so the spacing counts: a blank before the comma after EXPR_1,
// two blanks before WHERE and one at the very end. The parameter is written as a cast, for
// instance SelectText(2) ends in (`id`=CAST(2 AS INT)) and a blank.
std::string SelectText(int in_id)
{
    return "INSERT INTO `default`.`greetings` SELECT (`id`+10) AS `EXPR_1` , `language`, `greeting` FROM "
           "`default`.`greetings` `greetings`  WHERE (`id`=CAST(" +
        std::to_string(in_id) + " AS INT)) ";
}

// The two statements differ in how sets become texts. VALUES joins the rows of its sets with
// commas, so ignoring set 1 must give a list that opens with the row of set 2 and has no stray
// comma. The SELECT form gives separate texts, so an ignored set simply leaves its text out, also
// in the middle of the run.
INSTANTIATE_TEST_SUITE_P(Inserts, DriverEngineSetsTest,
    testing::Values(
        SetsCase{ "ValuesAllSets", VALUES_SQL, {},
            { "INSERT INTO `default`.`greetings` VALUES((CAST(1 AS INT)+10), 'Test', 'Hi' ),((CAST(2 AS INT)+10), "
              "'Test', 'Hi' ),((CAST(3 AS INT)+10), 'Test', 'Hi' )" },
            { { 1, DSI::DSI_PARAM_SUCCESS }, { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } },
        SetsCase{ "ValuesFirstIgnored", VALUES_SQL, { 1 },
            { "INSERT INTO `default`.`greetings` VALUES((CAST(2 AS INT)+10), 'Test', 'Hi' ),((CAST(3 AS INT)+10), "
              "'Test', 'Hi' )" },
            { { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } },
        SetsCase{ "SelectAllSets", SELECT_SQL, {}, { SelectText(1), SelectText(2), SelectText(3) },
            { { 1, DSI::DSI_PARAM_SUCCESS }, { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } },
        SetsCase{ "SelectFirstIgnored", SELECT_SQL, { 1 }, { SelectText(2), SelectText(3) },
            { { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } },
        SetsCase{ "SelectMiddleIgnored", SELECT_SQL, { 2 }, { SelectText(1), SelectText(3) },
            { { 1, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } }),
    [](const testing::TestParamInfo<SetsCase>& in_info) { return std::string(in_info.param.name); });

// A set the server refuses ends the execution with the server's error: the sets before it ran
// and are marked, it and the sets after it are not.
TEST(DriverEngineSetsFailureTest, ARefusedSetEndsTheRunWithTheSetsBeforeItMarked)
{
    // The pattern is a regular expression, hence the escaped parentheses. Of the three texts just
    // SelectText(2) contains CAST(2 AS INT), so the fault leaves preparing, the first set and the
    // later count alone.
    NativeSession session({ "--execute-status", "3", "--fault-pattern", "CAST\\(2 AS INT\\)" }, {});
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(SELECT_SQL);
    const std::size_t before = ExecutedTexts(session).size();
    ValueSets inputs({ { Integer(1) }, { Integer(2) }, { Integer(3) } });
    ParameterSets outputs(3);
    // The recorder lives outside the call, so the marks made before the exception can still be
    // read afterwards.
    StatusRecorder statuses;
    const std::vector<std::string> error =
        ErrorKeyOf([&] { executor->Execute(nullptr, &inputs, &outputs, &statuses); });
    // An ASSERT, because error[0] is read next and must exist.
    ASSERT_FALSE(error.empty());
    EXPECT_EQ("ImpalaExecutionFailed", error[0]);
    // The refused text is in the log because the server did receive it. The missing text of set 3
    // is what shows that the run stopped there.
    EXPECT_EQ((std::vector<std::string>{ SelectText(1), SelectText(2) }), TextsSince(session, before));
    EXPECT_EQ((Statuses{ { 1, DSI::DSI_PARAM_SUCCESS } }), statuses.m_statuses);
    EXPECT_EQ(1, CountRows(session, "id > 10"));
}

// Data at execution: the pieces pushed for a set are joined and written into that set's text;
// the next execution starts from the pieces pushed for it.
TEST(DriverEnginePushedTest, PushedPiecesReachTheTextOfTheirSet)
{
    NativeSession session({}, {});
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare("INSERT INTO greetings VALUES (?, 'Test', ?)");
    // Runs the one prepared statement with in_pieces[n - 1] as the pieces of set n. The order
    // matters: push all pieces, finalize, then execute.
    const auto run = [&](const std::vector<std::vector<std::string>>& in_pieces) {
        std::vector<std::vector<ValueSource>> sets;
        for (std::uint32_t set = 1; set <= in_pieces.size(); ++set)
        {
            for (const std::string& piece : in_pieces[set - 1])
            {
                ValueSource source(SQL_VARCHAR, piece);
                // Number 2 ties the piece to the second question mark; the first parameter is an
                // ordinary value and is not pushed.
                executor->PushParamData(set, &source.WithNumber(2));
            }
            // AsPushed marks the value as arriving in pieces, so the string given here is not what
            // ends up in the text. The ids are 21 for set 1 and 22 for set 2.
            sets.push_back({ Integer(static_cast<std::int32_t>(20 + set)), ValueSource(SQL_VARCHAR, "").AsPushed() });
        }
        executor->FinalizePushedParamData();
        const std::size_t before = ExecutedTexts(session).size();
        ValueSets inputs(std::move(sets));
        ExecuteSets(*executor, inputs);
        return TextsSince(session, before);
    };
    // "Grü", "ß " and "Gott" must join to 'Grüß Gott': the blank that ends the second piece has to
    // survive, and multi-byte characters must come through unchanged. The single piece of set 2
    // must not mix with those of set 1.
    EXPECT_EQ(std::vector<std::string>{ "INSERT INTO `default`.`greetings` VALUES(CAST(21 AS INT), 'Test', "
                                        "CAST('Grüß Gott' AS STRING) ),"
                                        "(CAST(22 AS INT), 'Test', CAST('one' AS STRING) )" },
        run({ { "Grü", "ß ", "Gott" }, { "one" } }));
    // Same executor, now with one set. Pieces left over from the first run would show up in front
    // of 'again', and a leftover second set would add a row.
    EXPECT_EQ(std::vector<std::string>{ "INSERT INTO `default`.`greetings` VALUES(CAST(21 AS INT), 'Test', "
                                        "CAST('again' AS STRING) )" },
        run({ { "again" } }));
}

// A cancel only stops the execution it meets: once the statement clears it, as the ODBC layer
// does before every execution, the statement runs again.
TEST(DriverEngineCancelTest, AfterACancelTheNextExecutionRuns)
{
    NativeSession session({}, {});
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare("SELECT id FROM greetings WHERE id = 3");
    // The request is made while nothing runs. It stays in force until the next execution meets it,
    // which is why the Execute below fails.
    executor->CancelExecute();
    EXPECT_EQ(std::vector<std::string>{ "OperationCanceled" }, ErrorKeyOf([&] { Execute(*executor); }));
    executor->ClearCancel();
    StatusRecorder statuses;
    // Assigning inside the lambda lets ErrorKeyOf catch an unexpected error, so the failure
    // message names its key instead of the exception leaving the test.
    ASSERT_EQ(std::vector<std::string>{}, ErrorKeyOf([&] { statuses = Execute(*executor); }));
    EXPECT_EQ((Statuses{ { 1, DSI::DSI_PARAM_SUCCESS } }), statuses.m_statuses);
    EXPECT_EQ(std::vector<std::int64_t>{ 3 }, ReadAll(CurrentResult(*executor)));
}

// The INSERT is kept running for 1500 ms while another thread asks for a cancel about every 10 ms,
// so many requests fall into the time in which the execution polls.
TEST(DriverEngineCancelTest, CancelWhileRunningThenTheNextExecutionRuns)
{
    NativeSession session({ "--running-ms", "1500", "--fault-pattern", "^INSERT" }, {});
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare("INSERT INTO greetings VALUES (30, 'Test', 'Hi')");
    // Written by the test thread and read by the canceller, so it has to be atomic.
    std::atomic<bool> done{ false };
    // The flag counts only once the execution polls; ask until it gives up.
    std::thread canceller([&] {
        while (!done)
        {
            executor->CancelExecute();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // ErrorKeyOf swallows the exception, so the two lines after it are reached. Leaving the test
    // with the thread still joinable would end the whole program through std::terminate.
    const std::vector<std::string> error = ErrorKeyOf([&] { Execute(*executor); });
    done = true;
    // Join before ClearCancel: a canceller still in its loop could ask once more after the
    // clearing and stop the second execution too.
    canceller.join();
    EXPECT_EQ(std::vector<std::string>{ "OperationCanceled" }, error);
    executor->ClearCancel();
    StatusRecorder statuses;
    ASSERT_EQ(std::vector<std::string>{}, ErrorKeyOf([&] { statuses = Execute(*executor); }));
    EXPECT_EQ((Statuses{ { 1, DSI::DSI_PARAM_SUCCESS } }), statuses.m_statuses);
    std::size_t inserts = 0;
    for (const std::string& text : TextsSince(session, 0))
    {
        inserts += (0 == text.rfind("INSERT INTO `default`.`greetings` VALUES(30,", 0)) ? 1 : 0;
    }
    // Two, because the cancelled INSERT had already reached the server. A count of 1 would mean
    // that the cancel took effect before anything was sent. The literal 30 is written without a
    // cast, unlike a parameter.
    EXPECT_EQ(2u, inserts);
}

// What the engine prepares but the generator cannot write fails at execution with the
// generator's error; nothing is sent, natively or otherwise.
TEST(DriverEngineRefusalTest, ARefusedStatementSendsNothing)
{
    for (const std::string sql :
        { "UPDATE greetings SET greeting = 'x' WHERE id = 1", "DELETE FROM greetings WHERE id = 1" })
    {
        NativeSession session({}, {});
        std::unique_ptr<DSI::IQueryExecutor> executor;
        // Preparing has to succeed, so that the error checked below can come from Execute alone.
        ASSERT_EQ(std::vector<std::string>{}, ErrorKeyOf([&] { executor = session.Prepare(sql); })) << sql;
        const std::size_t before = ExecutedTexts(session).size();
        // Starts with a state other than the expected HY000, so a run that throws nothing cannot
        // pass the check. The exception is caught by hand because ErrorKeyOf does not hand back
        // the state.
        Support::DiagState state = Support::DIAG_01000;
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
        EXPECT_EQ(std::vector<std::string>{ "ImpalaUnsupportedQuery" }, error) << sql;
        EXPECT_EQ(Support::DIAG_HY000, state) << sql;
        EXPECT_EQ(std::vector<std::string>{}, TextsSince(session, before)) << sql;
        // The check above covers texts sent after preparing. This one looks through the whole
        // session for the statement exactly as written, which is what a native execution would
        // have sent.
        EXPECT_EQ(0u, session.TimesExecuted(sql)) << sql;
    }
}

// Several result sets of one execution: each reads its own operation and each operation is
// closed by the time the executor goes.
TEST(DriverEngineResultsTest, EverySetsResultReadsAndClosesItsOwnOperation)
{
    NativeSession session({}, {});
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare("SELECT id FROM greetings WHERE id = ?");
    ValueSets inputs({ { Integer(1) }, { Integer(2) }, { Integer(3) } });
    ExecuteSets(*executor, inputs);
    DSI::IResults& results = *executor->GetResults();
    ASSERT_EQ(3u, results.GetResultsCount());
    // Reset puts the collection on its first result, and Next in the loop moves on by one, so
    // result n must hold the row of set n.
    results.Reset();
    for (std::int64_t id = 1; id <= 3; ++id)
    {
        EXPECT_EQ(std::vector<std::int64_t>{ id }, ReadAll(*results.GetCurrentResult()));
        results.Next();
    }
    // The results belong to the executor: the reference taken above must not be used after this.
    // The log is read afterwards so that closes made during destruction are counted.
    executor.reset();
    // The text of set 1, the first of the three to be sent, so the calls from here on cover all
    // three operations.
    const std::string last = "SELECT `id` FROM `default`.`greetings` `greetings`  WHERE (`id`=CAST(1 AS INT)) ";
    std::size_t executed = 0;
    std::size_t closed = 0;
    for (const std::string& call : session.CallsFrom(last))
    {
        executed += (0 == call.rfind("ExecuteStatement\tSELECT", 0)) ? 1 : 0;
        closed += ("CloseOperation" == call) ? 1 : 0;
    }
    EXPECT_EQ(3u, executed);
    EXPECT_EQ(3u, closed);
}

// sql is what the application prepares and native the single text the server must receive for it.
struct FallbackCase
{
    const char* name;
    std::string sql;
    // The text finally sent as written.
    std::string native;
};

void PrintTo(const FallbackCase& in_case, std::ostream* out)
{
    *out << in_case.name;
}

class DriverEngineFallbackTest : public testing::TestWithParam<FallbackCase>
{
};

// A statement the engine rejects twice is sent as written, catalog prefix removed; the server
// then reports its own error at prepare or runs it.
TEST_P(DriverEngineFallbackTest, RejectedTwiceThenSentWithoutTheCatalogPrefix)
{
    const FallbackCase& c = GetParam();
    NativeSession session({}, {});
    // Both outcomes are accepted. An unknown table makes the native run fail inside Prepare, while
    // SHOW TABLES succeeds and never enters the catch block.
    try
    {
        session.Prepare(c.sql);
    }
    catch (const Support::ErrorException& e)
    {
        EXPECT_EQ("ImpalaExecutionFailed", e.GetMessageKeyOrText().GetAsUTF8());
    }
    // Position 0 takes in the whole session: apart from the filtered bookkeeping, the statement
    // must have gone out once and in this form.
    EXPECT_EQ(std::vector<std::string>{ c.native }, TextsSince(session, 0));
}

// The prefix is recognised in either case, while the rest keeps its spelling. After a parenthesis
// it stays. The literal and the comment both have a blank before "impala.", just as the table name
// does, so replacing blank plus prefix everywhere would damage them.
INSTANTIATE_TEST_SUITE_P(Texts, DriverEngineFallbackTest,
    testing::Values(FallbackCase{ "Prefixed", "SELECT * FROM impala.default.t1", "SELECT * FROM default.t1" },
        FallbackCase{ "CaseKept", "SELECT * FROM Impala.Default.t1", "SELECT * FROM Default.t1" },
        FallbackCase{ "AfterParenthesis", "SELECT * FROM (impala.default.t1)", "SELECT * FROM (impala.default.t1)" },
        FallbackCase{ "LiteralUntouched", "SELECT ' impala.x', id FROM impala.default.t1",
            "SELECT ' impala.x', id FROM default.t1" },
        FallbackCase{ "CommentUntouched", "SELECT id /* impala.x */ FROM impala.t1",
            "SELECT id /* impala.x */ FROM t1" },
        FallbackCase{ "ServerSyntax", "SHOW TABLES", "SHOW TABLES" }),
    [](const testing::TestParamInfo<FallbackCase>& in_info) { return std::string(in_info.param.name); });

// A server or transport failure while the engine opens a table is the server's error: it is
// neither retried nor turned into a native execution.
TEST(DriverEngineFallbackFailureTest, ADescribeThatFailsOnTheServerIsNotRetried)
{
    struct Fault
    {
        std::vector<std::string> options;
        std::string key;
    };
    // An error answer and a dropped connection must both reach the caller under the same key.
    const std::vector<Fault> faults = { { { "--fetch-error-block", "1" }, "ImpalaFetchFailed" },
        { { "--drop-fetch-block", "1" }, "ImpalaFetchFailed" } };
    for (const Fault& fault : faults)
    {
        std::vector<std::string> options = fault.options;
        // Limits the fault to DESCRIBE, so that the session itself opens normally and the first
        // failure is met while the engine looks up the table.
        options.insert(options.end(), { "--fault-pattern", "^DESCRIBE" });
        NativeSession session(options, {});
        const std::string sql = "SELECT id FROM greetings WHERE id = 1";
        const std::vector<std::string> error = ErrorKeyOf([&] { session.Prepare(sql); });
        ASSERT_FALSE(error.empty()) << fault.key;
        EXPECT_EQ(fault.key, error[0]);
        EXPECT_EQ(0u, session.TimesExecuted(sql)) << fault.key;
        std::size_t describes = 0;
        for (const std::string& text : ExecutedTexts(session))
        {
            describes += (0 == text.rfind("DESCRIBE ", 0)) ? 1 : 0;
        }
        // One DESCRIBE means that the engine did not try a second time, in contrast to a statement
        // it rejects, which gets a second attempt before being sent as written.
        EXPECT_EQ(1u, describes) << fault.key;
    }
}

// An opened table has DESCRIBE's columns under the session's schema and no rows; a table the
// server does not know opens as nothing.
TEST(DriverEngineTableTest, OpenTableGivesDescribedColumnsAndNoRows)
{
    NativeSession session({}, {});
    std::unique_ptr<DSI::IDataEngine> created(session.Statement().CreateDataEngine());
    // A cast to a reference throws std::bad_cast if the statement hands out another engine type,
    // which fails the test here and not at a later call.
    auto& engine = dynamic_cast<ImpalaODBC::ImpalaDataEngine&>(*created);
    const Support::orvex_wstring catalog(L"Impala");
    const Support::SharedPtr<SQLEngine::DSIExtResultSet> table =
        engine.OpenTable(catalog, Support::orvex_wstring(L""), Support::orvex_wstring(L"greetings"),
            SQLEngine::DSIEXT_TABLE_OPEN_READ);
    ASSERT_FALSE(table.IsNull());
    std::vector<std::string> names;
    DSI::IColumns* columns = table->GetSelectColumns();
    for (std::uint16_t i = 0; i < columns->GetColumnCount(); ++i)
    {
        Support::orvex_wstring name;
        columns->GetColumn(i)->GetName(name);
        names.push_back(name.GetAsUTF8());
    }
    EXPECT_EQ((std::vector<std::string>{ "id", "language", "greeting" }), names);
    Support::orvex_wstring text;
    table->GetCatalogName(text);
    EXPECT_EQ("Impala", text.GetAsUTF8());
    table->GetSchemaName(text);
    EXPECT_EQ("default", text.GetAsUTF8());
    table->GetTableName(text);
    EXPECT_EQ("greetings", text.GetAsUTF8());
    EXPECT_FALSE(table->HasRowCount());
    // Without a row count the unsigned return value is -1 converted, that is, the largest value
    // the type can hold.
    EXPECT_EQ(static_cast<std::uintptr_t>(-1), table->GetRowCount());
    EXPECT_FALSE(table->Move(DSI::DIR_NEXT, 0));

    EXPECT_TRUE(engine.OpenTable(catalog, Support::orvex_wstring(L"sales"), Support::orvex_wstring(L"nosuch"),
                          SQLEngine::DSIEXT_TABLE_OPEN_READ)
                    .IsNull());
}

} // namespace
} // namespace Orvex::IntegrationTest
