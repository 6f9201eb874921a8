/*
 * Runs statement calls while no transaction is open and watches for the moment that changes. After
 * a call the connection is asked about its transaction and cursors, and the answer decides between
 * staying and moving to C6. Freeing the last statement leads back to C4, and disconnecting leads
 * to C2. The calls that can start work pass through RunExecution as lambdas that return the
 * resulting state.
 */
#include "ODBC/Connection/ConnectionState5.h"

#include "DSI/IConnection.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Connection/ConnectionState2.h"
#include "ODBC/Connection/ConnectionState4.h"
#include "ODBC/Connection/ConnectionState6.h"
#include "ODBC/Statement/Statement.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

ConnectionStateResult ConnectionState5::SQLCancel(Statement* statement)
{
    return Stay(statement->SQLCancel());
}

ConnectionStateResult ConnectionState5::SQLCloseCursor(Statement* statement)
{
    return Stay(statement->SQLCloseCursor());
}

ConnectionStateResult ConnectionState5::SQLFreeStmt(Statement* statement, SQLUSMALLINT option)
{
    return Stay(statement->SQLFreeStmt(option));
}

ConnectionStateResult ConnectionState5::SQLDisconnect(void*)
{
    // Statements go first, while the connection they belong to is still open.
    m_connection->DeleteAllStatements();
    m_connection->GetDSIConnection()->Disconnect();
    return MoveTo<ConnectionState2>(SQL_SUCCESS);
}

// Nothing is pending in this state, so a successful commit or rollback does not change it. An
// unknown completion type is refused before anything is touched.
ConnectionStateResult ConnectionState5::SQLEndTran(SQLSMALLINT, void*, SQLSMALLINT completionType)
{
    switch (completionType)
    {
        case SQL_COMMIT:
            m_connection->CommitAllTransactions(false);
            break;
        case SQL_ROLLBACK:
            m_connection->RollbackAllTransactions(false);
            break;
        default:
            Throw(Support::DIAG_HY012, "InvalidTransType");
    }
    return Stay(SQL_SUCCESS);
}

ConnectionStateResult ConnectionState5::SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length)
{
    return RunExecution(statement, [&]() {
        const SQLRETURN code = statement->SQLPrepareW(text, length);
        // Preparing alone can start a transaction, so success here is not enough to stay in C5.
        if ((SQL_ERROR != code) && m_connection->IsTransactionInProgress())
        {
            return MoveTo<ConnectionState6>(code);
        }
        return Stay(code);
    });
}

// Shared by both execute calls. A failed execution leaves the state alone. A transaction still in
// progress means C6 at once; otherwise the statement's transactions are completed first and the
// cursors are looked at afterwards. Example: in autocommit mode a query that leaves a cursor open
// goes to C6, an update without one stays.
ConnectionStateResult ConnectionState5::AfterExecution(SQLRETURN code)
{
    if (SQL_ERROR == code)
    {
        return Stay(code);
    }
    if (m_connection->IsTransactionInProgress())
    {
        return MoveTo<ConnectionState6>(code);
    }
    m_connection->CompleteStatementTransactions();
    if (m_connection->IsAutocommitEnabled() && m_connection->HasOpenCursors())
    {
        return MoveTo<ConnectionState6>(code);
    }
    return Stay(code);
}

ConnectionStateResult ConnectionState5::SQLExecute(Statement* statement)
{
    return RunExecution(statement, [&]() { return AfterExecution(statement->SQLExecute()); });
}

ConnectionStateResult ConnectionState5::SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length)
{
    return RunExecution(statement, [&]() { return AfterExecution(statement->SQLExecDirectW(text, length)); });
}

ConnectionStateResult ConnectionState5::SQLMoreResults(Statement* statement)
{
    return RunExecution(statement, [&]() {
        const SQLRETURN code = statement->SQLMoreResults();
        // Moving on to the next result can open a cursor, which in autocommit mode is what makes
        // C6.
        if ((SQL_ERROR != code) && m_connection->IsAutocommitEnabled() && m_connection->HasOpenCursors())
        {
            return MoveTo<ConnectionState6>(code);
        }
        return Stay(code);
    });
}

ConnectionStateResult ConnectionState5::ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments)
{
    return RunExecution(statement, [&]() {
        const SQLRETURN code = statement->ExecuteCatalogFunction(functionId, arguments);
        // In manual commit mode a catalog function can begin a transaction just as a query can.
        if ((SQL_ERROR != code) && !m_connection->IsAutocommitEnabled() && m_connection->IsTransactionInProgress())
        {
            return MoveTo<ConnectionState6>(code);
        }
        return Stay(code);
    });
}

std::unique_ptr<ConnectionState> ConnectionState5::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    // HasStatements is asked after the handle is freed. With two statements, freeing the first
    // returns null and keeps C5; freeing the second returns C4.
    if (FreeStatementHandle(handleType, handle) && !m_connection->HasStatements())
    {
        return std::make_unique<ConnectionState4>(m_connection);
    }
    return nullptr;
}
