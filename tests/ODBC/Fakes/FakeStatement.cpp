/*
 * Stands in for a statement whose execution can be held until another thread cancels it.
 * SQLExecute and SQLCancel meet through one mutex, one condition variable and two flags, while a
 * separate flag tracks whether a cursor is open.
 */
#include "ODBC/Fakes/FakeStatement.h"

#include "DSI/IConnection.h"
#include "ODBC/Connection/Connection.h"

#include <sqlext.h>

using namespace Orvex::ODBC::Test;

FakeStatement::FakeStatement(void* handle, Connection* connection) : Statement(handle, connection)
{
}

void FakeStatement::Install()
{
    Statement::SetCreator([](void* handle, Connection* connection) -> Statement* {
        return new FakeStatement(handle, connection);
    });
}

SQLRETURN FakeStatement::SQLExecute()
{
    if (m_blockExecute)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_isBlocked = true;
        m_changed.notify_all();
        // Waiting releases the mutex so SQLCancel can get in. A cancel made earlier is remembered
        // and ends the wait at once.
        m_changed.wait(lock, [this] { return m_isCancelled; });
        m_isBlocked = false;
        // Uses up the cancel, so the next blocked execution waits for a new one.
        m_isCancelled = false;
        return SQL_ERROR;
    }
    if ((SQL_ERROR != m_result) && m_opensCursor)
    {
        m_hasCursor = true;
    }
    return m_result;
}

SQLRETURN FakeStatement::SQLCancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_cancels;
    m_isCancelled = true;
    m_changed.notify_all();
    if (m_cancelClosesCursor && m_hasCursor)
    {
        m_hasCursor = false;
        // Cleared first so that the warning is the only record left.
        GetDiagManager().Clear();
        GetDiagManager().PostWarning(Support::DIAG_01S05, 1, Support::orvex_wstring(L"OptAttrValChangedWarn"), -1, -1);
        return SQL_SUCCESS_WITH_INFO;
    }
    return SQL_SUCCESS;
}

SQLRETURN FakeStatement::SQLCloseCursor()
{
    m_hasCursor = false;
    return SQL_SUCCESS;
}

SQLRETURN FakeStatement::SQLFreeStmt(SQLUSMALLINT option)
{
    if (SQL_CLOSE == option)
    {
        m_hasCursor = false;
    }
    return SQL_SUCCESS;
}

void FakeStatement::WaitUntilBlocked()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns once the executing thread has released the mutex in its own wait.
    m_changed.wait(lock, [this] { return m_isBlocked; });
}
