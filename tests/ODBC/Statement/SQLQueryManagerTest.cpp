#include "DSI/DSISimpleRowCountResult.h"
#include "ODBC/Fakes/ScriptedQueryExecutor.h"
#include "ODBC/Fakes/StatementCallFixture.h"
#include "ODBC/Statement/QueryExecutor.h"
#include "ODBC/Statement/SQLQueryManager.h"

#include <memory>
#include <string>
#include <thread>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
class SQLQueryManagerFixture : public StatementCallFixture
{
protected:
    void SetUp() override
    {
        StatementCallFixture::SetUp();
        m_dsi = new ScriptedQueryExecutor();
        m_dsi->m_deleted = &m_deletions;
        m_manager.reset(new SQLQueryManager(m_dsi, m_statement.get()));
    }

    void TearDown() override
    {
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
    EXPECT_EQ(nullptr, m_manager->GetCurrentResult());
    m_manager.reset();
    EXPECT_EQ(1, m_deletions);
}

TEST_F(SQLQueryManagerFixture, ANullExecutorIsRefusedAndNothingLeaks)
{
    EXPECT_THROW(SQLQueryManager(nullptr, m_statement.get()), Orvex::Support::ErrorException);
    ScriptedQueryExecutor* orphan = new ScriptedQueryExecutor();
    int deleted = 0;
    orphan->m_deleted = &deleted;
    EXPECT_THROW(SQLQueryManager(orphan, nullptr), Orvex::Support::ErrorException);
    EXPECT_EQ(1, deleted);
}

TEST_F(SQLQueryManagerFixture, ACancelFromAnotherThreadOnlyTellsTheDataSource)
{
    SQLLEN atExecution = SQL_DATA_AT_EXEC;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, m_buffer, 0,
                                                         &atExecution));
    QueryExecutor* executor = m_manager->GetQueryExecutor();
    executor->Reset();
    ASSERT_TRUE(executor->FindNextNeedDataParam());
    char piece[] = "abc";
    executor->PutData(piece, 3);

    std::thread other([&] { m_manager->CancelOperation(); });
    other.join();
    EXPECT_EQ(1, m_dsi->m_cancels);
    // The statement's own call still holds its parameter and its pending text.
    EXPECT_EQ(m_buffer, executor->GetNeedDataPtr());
    EXPECT_FALSE(executor->FindNextNeedDataParam());
    EXPECT_EQ((std::vector<std::string>{"abc"}), m_dsi->Bytes());

    // On the statement's own thread the cancel also forgets what was collected.
    executor->CancelExecute();
    EXPECT_EQ(2, m_dsi->m_cancels);
    EXPECT_TRUE(executor->GetPushedSet().empty());
}
}
