/*
 * Checks SQLQueryManager twice: on its own over a scripted executor, and beneath the real
 * statement calls. The manager owns the executor, hands out its results in order and passes
 * cancels on to it. Through the statement, a prepare and an execute lead to SQLParamData and
 * SQLPutData, whose pieces are gathered and reach the data source as one push. The later tests
 * follow the statement's state number and the cancels, including one that arrives from a second
 * thread during a push.
 */
#include "ODBC/Statement/SQLQueryManager.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "ODBC/Fakes/ScriptedQueryExecutor.h"
#include "ODBC/Fakes/StatementCallFixture.h"
#include "ODBC/Statement/QueryExecutor.h"

#include <memory>
#include <string>
#include <thread>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
// The manager owns the executor, so m_dsi is only a borrowed view of it and dangles once m_manager
// is reset.
class SQLQueryManagerFixture : public StatementCallFixture
{
protected:
    void SetUp() override
    {
        StatementCallFixture::SetUp();
        m_dsi = new ScriptedQueryExecutor();
        // The counter lives in the fixture, not in the executor, so it can still be read after the
        // executor has been destroyed.
        m_dsi->m_deleted = &m_deletions;
        m_manager.reset(new SQLQueryManager(m_dsi, m_statement.get()));
    }

    void TearDown() override
    {
        // The manager was built on the statement's pointer, so it goes before the base class tears
        // its own objects down.
        m_manager.reset();
        StatementCallFixture::TearDown();
    }

    int m_deletions = 0;
    ScriptedQueryExecutor* m_dsi = nullptr;
    std::unique_ptr<SQLQueryManager> m_manager;
};

TEST_F(SQLQueryManagerFixture, AnswersFromTheDataSourcesResultsAndOwnsItsExecutor)
{
    m_dsi->m_parameters = 3;
    Orvex::DSI::IResult* first = new Orvex::DSI::DSISimpleRowCountResult(1);
    Orvex::DSI::IResult* second = new Orvex::DSI::DSISimpleRowCountResult(2);
    m_dsi->m_results.AddResult(first);
    m_dsi->m_results.AddResult(second);
    EXPECT_EQ(3, m_manager->GetNumParams());
    EXPECT_NE(nullptr, m_manager->GetQueryExecutor());
    EXPECT_EQ(first, m_manager->GetCurrentResult());
    EXPECT_TRUE(m_manager->MoveToNextResult());
    EXPECT_EQ(second, m_manager->GetCurrentResult());
    EXPECT_FALSE(m_manager->MoveToNextResult());
    // Moving past the last result leaves no current result, rather than staying on the second one.
    EXPECT_EQ(nullptr, m_manager->GetCurrentResult());
    m_manager.reset();
    // Destroying the manager deletes the executor exactly once. The reset in TearDown then finds
    // an empty pointer and does nothing.
    EXPECT_EQ(1, m_deletions);
}

TEST_F(SQLQueryManagerFixture, ANullExecutorIsRefusedAndNothingLeaks)
{
    EXPECT_THROW(SQLQueryManager(nullptr, m_statement.get()), Orvex::Support::ErrorException);
    ScriptedQueryExecutor* orphan = new ScriptedQueryExecutor();
    int deleted = 0;
    orphan->m_deleted = &deleted;
    // The executor is given up to the constructor even when the constructor throws: a null
    // statement is refused, yet the orphan has been deleted once. A caller must therefore not
    // delete it again after the exception.
    EXPECT_THROW(SQLQueryManager(orphan, nullptr), Orvex::Support::ErrorException);
    EXPECT_EQ(1, deleted);
}

TEST_F(SQLQueryManagerFixture, ACancelFromAnotherThreadOnlyTellsTheDataSource)
{
    // The binding keeps the address of this indicator and not its value, so the variable has to
    // outlive the search for parameters that need data.
    SQLLEN atExecution = SQL_DATA_AT_EXEC;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0,
                                                         m_buffer, 0, &atExecution));
    QueryExecutor* executor = m_manager->GetQueryExecutor();
    // The order matters: Reset starts the walk over the parameters, FindNextNeedDataParam selects
    // the first one at execution, and PutData then adds text to that selected parameter.
    executor->Reset();
    ASSERT_TRUE(executor->FindNextNeedDataParam());
    char piece[] = "abc";
    executor->PutData(piece, 3);

    std::thread other([&] { m_manager->CancelOperation(); });
    // Joining before the checks makes the other thread's effects visible here and keeps the
    // counter free of concurrent access.
    other.join();
    EXPECT_EQ(1, m_dsi->m_cancels);
    // The statement's own call still holds its parameter and its pending text.
    EXPECT_EQ(m_buffer, executor->GetNeedDataPtr());
    // Asking for the next parameter finishes the current one. There is no second parameter, so the
    // answer is false, but the pending "abc" has been pushed by then.
    EXPECT_FALSE(executor->FindNextNeedDataParam());
    EXPECT_EQ((std::vector<std::string>{"abc"}), m_dsi->Bytes());

    // On the statement's own thread the cancel also forgets what was collected.
    executor->CancelExecute();
    EXPECT_EQ(2, m_dsi->m_cancels);
    EXPECT_TRUE(executor->GetPushedSet().empty());
}
} // namespace

namespace
{
// The real statement over SQLQueryManagers whose data source is scripted.
class StatementExecutionFixture : public StatementCallFixture
{
protected:
    void SetUp() override
    {
        StatementCallFixture::SetUp();
        QueryManager::SetMakers(nullptr, nullptr);
        // The lambda reads m_parameters and m_rowCount when the executor is made, so a test has to
        // set them before it prepares. A negative m_rowCount gives an executor without results.
        // m_dsi follows the latest executor made.
        Script().makeExecutor = [this]() -> Orvex::DSI::IQueryExecutor*
        {
            m_dsi = new ScriptedQueryExecutor();
            m_dsi->m_parameters = m_parameters;
            if (m_rowCount >= 0)
            {
                m_dsi->m_results.AddResult(
                    new Orvex::DSI::DSISimpleRowCountResult(static_cast<std::uintptr_t>(m_rowCount)));
            }
            return m_dsi;
        };
    }

    SQLRETURN PrepareText()
    {
        std::vector<SQLWCHAR> text = Wide("UPDATE t SET a = ?");
        return m_statement->SQLPrepareW(text.data(), SQL_NTS);
    }

    // Returns an empty string on success and the SQLSTATE otherwise. The indicator is a member
    // because the statement reads it at execution, long after this helper has returned.
    std::string BindParameterAtExecution(SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize)
    {
        SQLRETURN code = m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, cType, sqlType, columnSize, 0,
                                                       m_buffer, 0, &m_atExecution);
        return (SQL_SUCCESS == code) ? std::string() : State();
    }

    // SQLPutData takes a non-const pointer, hence the cast. The length is passed explicitly, so no
    // terminator is counted as data.
    SQLRETURN Put(const std::string& piece)
    {
        return m_statement->SQLPutData(const_cast<char*>(piece.data()), static_cast<SQLLEN>(piece.size()));
    }

    std::uint16_t m_parameters = 1;
    long long m_rowCount = 1;
    ScriptedQueryExecutor* m_dsi = nullptr;
    SQLLEN m_atExecution = SQL_DATA_AT_EXEC;
};

TEST_F(StatementExecutionFixture, DataAtExecutionThroughTheStatementCalls)
{
    ASSERT_EQ(SQL_SUCCESS, PrepareText());
    ASSERT_EQ("", BindParameterAtExecution(SQL_C_CHAR, SQL_VARCHAR, 100));
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    SQLPOINTER token = nullptr;
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
    // The token is the pointer given at binding, which is how an application tells which parameter
    // is being asked for.
    EXPECT_EQ(static_cast<SQLPOINTER>(m_buffer), token);
    for (const char* piece : {"abcdefghij", "klmnopqrst", "uvwxyz0123"})
    {
        ASSERT_EQ(SQL_SUCCESS, Put(piece)) << State();
    }
    // Three pieces of ten characters have been accepted and still nothing has reached the data
    // source. The next SQLParamData joins them into a single push of 30 characters and then
    // executes.
    EXPECT_TRUE(m_dsi->m_pushes.empty());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLParamData(&token)) << State();
    EXPECT_EQ((std::vector<std::string>{"abcdefghijklmnopqrstuvwxyz0123"}), m_dsi->Bytes());
    EXPECT_EQ(1, m_dsi->m_executions);
    // State 4 is ODBC's executed state without a result set.
    EXPECT_EQ(4, m_statement->GetStateNumber());
}

TEST_F(StatementExecutionFixture, AFailedPieceCancelsAndLeavesTheNeedDataStates)
{
    ASSERT_EQ(SQL_SUCCESS, PrepareText());
    ASSERT_EQ("", BindParameterAtExecution(SQL_C_SLONG, SQL_INTEGER, 0));
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    SQLPOINTER token = nullptr;
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
    SQLINTEGER value = 5;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLPutData(&value, 4)) << State();
    // A fixed-length C type takes its whole value in one call. The first four bytes complete the
    // integer, so a second call counts as sending it in pieces and yields HY019.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLPutData(&value, 4));
    EXPECT_EQ("HY019", State());
    EXPECT_EQ(1, m_dsi->m_cancels);
    EXPECT_EQ(0, m_dsi->m_executions);
    // The cancel drops the execution but not the prepare: the statement is back in state 2,
    // prepared without a result set, and nothing was executed.
    EXPECT_EQ(2, m_statement->GetStateNumber());
}

TEST_F(StatementExecutionFixture, AnExecutionThatAffectsNoRowIsNoDataForAnOdbc3Application)
{
    m_parameters = 0;
    m_rowCount = 0;
    ASSERT_EQ(SQL_SUCCESS, PrepareText());
    // Zero affected rows turns the return code into SQL_NO_DATA, yet the execution counts as done
    // and the statement still moves to state 4.
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLExecute());
    EXPECT_EQ(4, m_statement->GetStateNumber());
}
} // namespace

namespace
{
TEST_F(StatementExecutionFixture, MoreResultsWalksTheDataSourcesResultsThenEnds)
{
    m_parameters = 0;
    m_rowCount = 3;
    // Replaces the fixture's maker, which adds at most one result, with one that queues two row
    // counts, so that SQLMoreResults has somewhere to go.
    Script().makeExecutor = [this]() -> Orvex::DSI::IQueryExecutor*
    {
        m_dsi = new ScriptedQueryExecutor();
        m_dsi->m_parameters = 0;
        m_dsi->m_results.AddResult(new Orvex::DSI::DSISimpleRowCountResult(3));
        m_dsi->m_results.AddResult(new Orvex::DSI::DSISimpleRowCountResult(5));
        return m_dsi;
    };
    ASSERT_EQ(SQL_SUCCESS, PrepareText());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    SQLLEN count = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLRowCount(&count));
    EXPECT_EQ(3, count);
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLMoreResults());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLRowCount(&count));
    EXPECT_EQ(5, count);
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLMoreResults());
    // The prepared statement stays and runs again.
    EXPECT_EQ(2, m_statement->GetStateNumber());
    // Works without another prepare, since running out of results only took the statement back to
    // its prepared state.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
}
} // namespace

namespace
{
TEST_F(StatementExecutionFixture, ACancelArrivingWhileTheLastTextGoesOutLeavesThatCallItsConverter)
{
    ASSERT_EQ(SQL_SUCCESS, PrepareText());
    ASSERT_EQ("", BindParameterAtExecution(SQL_C_CHAR, SQL_VARCHAR, 100));
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    SQLPOINTER token = nullptr;
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
    ASSERT_EQ(SQL_SUCCESS, Put("abc"));
    // Starts as an error so that the later check fails if the hook never runs.
    SQLRETURN cancelled = SQL_ERROR;
    // The hook runs inside the push, on the thread that is in SQLParamData, and waits for the
    // cancelling thread. SQLCancel must therefore not wait for the running call to finish, or both
    // threads would hang. The locals are captured by reference and stay alive until SQLParamData
    // returns.
    m_dsi->m_duringPush = [&]
    {
        std::thread other([&] { cancelled = m_statement->SQLCancel(); });
        other.join();
    };
    // The flush pushes while the other thread cancels; the call goes on with
    // what it holds and the data source decides.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLParamData(&token)) << State();
    EXPECT_EQ(SQL_SUCCESS, cancelled);
    EXPECT_EQ(1, m_dsi->m_cancels);
    // The text arrives whole and once: the cancel was counted at the data source but did not take
    // the pending "abc" from the running call.
    EXPECT_EQ((std::vector<std::string>{"abc"}), m_dsi->Bytes());
}
} // namespace
