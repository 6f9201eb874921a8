#pragma once

#include "ODBC/Statement/Statement.h"

#include <condition_variable>
#include <mutex>

namespace Orvex::ODBC::Test
{
// A statement whose results the test scripts. An execution "opens a cursor"
// when `opensCursor` is set; with `blockExecute` it waits until cancelled.
class FakeStatement : public Statement
{
public:
    FakeStatement(void* handle, Connection* connection);

    // Installs this class as the statement creator.
    static void Install();

    bool HasCursor() override { return m_hasCursor; }
    void EndTransaction(SQLSMALLINT completionType, bool) override { m_lastEnded = completionType; ++m_transactionsEnded; }
    SQLRETURN SQLPrepareW(SQLWCHAR*, SQLINTEGER) override { return m_result; }
    SQLRETURN SQLExecute() override;
    SQLRETURN SQLExecDirectW(SQLWCHAR*, SQLINTEGER) override { return SQLExecute(); }
    SQLRETURN SQLMoreResults() override { return m_result; }
    SQLRETURN SQLCancel() override;
    SQLRETURN SQLCloseCursor() override;
    SQLRETURN SQLFreeStmt(SQLUSMALLINT option) override;
    SQLRETURN ExecuteCatalogFunction(int id, const std::vector<Support::Variant>& arguments) override
    {
        m_catalogId = id;
        m_catalogArguments = arguments;
        return SQLExecute();
    }

    // Waits until an execution blocks.
    void WaitUntilBlocked();

    SQLRETURN m_result = SQL_SUCCESS;
    bool m_opensCursor = false;
    bool m_blockExecute = false;
    bool m_hasCursor = false;
    int m_transactionsEnded = 0;
    SQLSMALLINT m_lastEnded = -1;
    int m_cancels = 0;
    // A cancel that closes the cursor, as an ODBC 2 application's cancel does.
    bool m_cancelClosesCursor = false;
    // The last catalog call: its function and arguments; -1 before any.
    int m_catalogId = -1;
    std::vector<Support::Variant> m_catalogArguments;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_isBlocked = false;
    bool m_isCancelled = false;
};
}
