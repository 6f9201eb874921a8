/*
 * Runs statement calls while a transaction or an autocommit cursor is open, and finds out when
 * that has ended. Closing cursors, executing, fetching further results, ending the transaction and
 * freeing statements can each lead back to C5, and some of them to C4 when no statement is left.
 * Disconnecting is refused here, so the application must end the pending work first. Return codes
 * from the statement are handed on unchanged whichever state follows.
 */
#include "ODBC/Connection/ConnectionState6.h"

#include "ODBC/Connection/Connection.h"
#include "ODBC/Connection/ConnectionState4.h"
#include "ODBC/Connection/ConnectionState5.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "Support/AttributeData.h"
#include "Support/SQLState.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

// With autocommit off the transaction outlives the cursor, so closing the last cursor does not
// leave C6.
ConnectionStateResult ConnectionState6::DoCloseCursor(SQLRETURN code)
{
    if (m_connection->IsAutocommitEnabled() && !m_connection->HasOpenCursors())
    {
        return MoveTo<ConnectionState5>(code);
    }
    return Stay(code);
}

ConnectionStateResult ConnectionState6::SQLCancel(Statement* statement)
{
    const SQLRETURN code = statement->SQLCancel();
    // A cancel that closed the cursor says so with 01S05. A call running
    // meanwhile discards the state a cancel returns, so nothing is asked then;
    // otherwise the flags are read without waiting for the main section.
    if ((SQL_SUCCESS_WITH_INFO == code) && !m_connection->IsInCall() &&
        statement->GetDiagManager().HasRecordWithODBC3xState(Support::SQLState("01S05")) &&
        m_connection->IsAutocommitWithoutOpenCursors())
    {
        return MoveTo<ConnectionState5>(code);
    }
    return Stay(code);
}

ConnectionStateResult ConnectionState6::SQLCloseCursor(Statement* statement)
{
    const SQLRETURN code = statement->SQLCloseCursor();
    // After an error the cursor may still be open, so the state is not reconsidered.
    return (SQL_ERROR == code) ? Stay(code) : DoCloseCursor(code);
}

ConnectionStateResult ConnectionState6::SQLFreeStmt(Statement* statement, SQLUSMALLINT option)
{
    const SQLRETURN code = statement->SQLFreeStmt(option);
    // Of the options, SQL_CLOSE is the one that closes a cursor; unbinding columns or resetting
    // parameters cannot end C6.
    return ((SQL_CLOSE == option) && (SQL_ERROR != code)) ? DoCloseCursor(code) : Stay(code);
}

ConnectionStateResult ConnectionState6::SQLDisconnect(void*)
{
    Throw(Support::DIAG_25000, "InvalidTransState");
}

ConnectionStateResult ConnectionState6::SQLEndTran(SQLSMALLINT handleType, void*, SQLSMALLINT completionType)
{
    // Checked first, so the code below can treat anything that is not a commit as a rollback.
    if ((SQL_COMMIT != completionType) && (SQL_ROLLBACK != completionType))
    {
        Throw(Support::DIAG_HY012, "InvalidTransType");
    }
    const bool commit = SQL_COMMIT == completionType;
    // A call on the environment ends this connection's transaction as one of several. A failure is
    // not caught here but passes to the caller, unlike the connection case below.
    if (SQL_HANDLE_ENV == handleType)
    {
        if (commit)
        {
            m_connection->CommitAllTransactions(false);
        }
        else
        {
            m_connection->RollbackAllTransactions(false);
        }
        if (!m_connection->HasStatements())
        {
            return MoveTo<ConnectionState4>(SQL_SUCCESS);
        }
        const Support::AttributeData* behaviour =
            m_connection->GetInfo(commit ? SQL_CURSOR_COMMIT_BEHAVIOR : SQL_CURSOR_ROLLBACK_BEHAVIOR);
        // With preserved cursors, the statements go on after the commit or rollback, so a new
        // transaction is begun and the connection stays in C6. If there is no such info value, the
        // cursors count as not preserved.
        if ((nullptr != behaviour) && (SQL_CB_PRESERVE == behaviour->GetUInt16Value()))
        {
            return Stay(m_connection->BeginTransaction(nullptr) ? SQL_SUCCESS : SQL_ERROR);
        }
        return MoveTo<ConnectionState5>(SQL_SUCCESS);
    }
    if (SQL_HANDLE_DBC == handleType)
    {
        try
        {
            if (commit)
            {
                m_connection->CommitAllTransactions(false);
            }
            else
            {
                m_connection->RollbackAllTransactions(false);
            }
        }
        catch (...)
        {
            // The application learns why its commit or rollback failed.
            ErrorPoster::PostCurrent(&m_connection->GetDiagManager(), m_connection->GetLog(), "ConnectionState6", "SQLEndTran");
            // The failure is turned into a return code, because an exception would carry no next
            // state. The connection goes to C5 even though the commit or rollback failed.
            return MoveTo<ConnectionState5>(SQL_ERROR);
        }
        return MoveTo<ConnectionState5>(SQL_SUCCESS);
    }
    // Other handle types end no transaction.
    return Stay(SQL_ERROR);
}

ConnectionStateResult ConnectionState6::SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length)
{
    return RunExecution(statement, [&]() { return Stay(statement->SQLPrepareW(text, length)); });
}

// The counterpart of the method in C5, asking whether C6 can be left. An error or a running
// transaction keeps it. Otherwise the statement's transactions are completed before the cursors
// are counted: one cursor still open, perhaps from another statement, means staying, none means
// C5.
ConnectionStateResult ConnectionState6::AfterExecution(SQLRETURN code)
{
    if ((SQL_ERROR == code) || m_connection->IsTransactionInProgress())
    {
        return Stay(code);
    }
    m_connection->CompleteStatementTransactions();
    return m_connection->HasOpenCursors() ? Stay(code) : MoveTo<ConnectionState5>(code);
}

ConnectionStateResult ConnectionState6::SQLExecute(Statement* statement)
{
    return RunExecution(statement, [&]() { return AfterExecution(statement->SQLExecute()); });
}

ConnectionStateResult ConnectionState6::SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length)
{
    return RunExecution(statement, [&]() { return AfterExecution(statement->SQLExecDirectW(text, length)); });
}

ConnectionStateResult ConnectionState6::SQLMoreResults(Statement* statement)
{
    return RunExecution(statement, [&]() {
        const SQLRETURN code = statement->SQLMoreResults();
        // Stepping past the last result can close the cursor, which ends C6 in autocommit mode.
        if ((SQL_ERROR != code) && m_connection->IsAutocommitEnabled() && !m_connection->HasOpenCursors())
        {
            return MoveTo<ConnectionState5>(code);
        }
        return Stay(code);
    });
}

std::unique_ptr<ConnectionState> ConnectionState6::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    // With autocommit off the transaction goes on without the statement, so null is returned and
    // C6 stays. With autocommit on, the statements that remain decide between C5 and C4.
    if (FreeStatementHandle(handleType, handle) && m_connection->IsAutocommitEnabled())
    {
        if (m_connection->HasStatements())
        {
            return std::make_unique<ConnectionState5>(m_connection);
        }
        return std::make_unique<ConnectionState4>(m_connection);
    }
    return nullptr;
}

std::unique_ptr<ConnectionState> ConnectionState6::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    // Neither the packet size nor the isolation level may change under a running transaction.
    if ((SQL_ATTR_PACKET_SIZE == attribute) || (SQL_ATTR_TXN_ISOLATION == attribute))
    {
        Throw(Support::DIAG_HY011, "AttrCantBeSetNow");
    }
    std::unique_ptr<ConnectionState> next;
    if ((SQL_ATTR_AUTOCOMMIT == attribute) &&
        (SQL_AUTOCOMMIT_ON == static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value))))
    {
        // Turning autocommit on commits the pending work. This comes before the attribute is
        // stored, so if the commit throws, the attribute keeps its old value and C6 stays.
        m_connection->CommitAllTransactions(false);
        next = std::make_unique<ConnectionState5>(m_connection);
    }
    // The state returned by the base is dropped; next decides, and it is null unless autocommit
    // was turned on.
    ConnectionState::SQLSetConnectAttr(attribute, value, stringLength);
    return next;
}
