/*
 * Holds the answers that C3 and C4 share: a connection is under way or open, but has no
 * statements. Statement calls return SQL_INVALID_HANDLE without touching the pointer, and a second
 * connect is refused with 08002. Disconnecting is the one call here that acts on the data source,
 * and it leads back to C2.
 */
#include "ODBC/Connection/ConnectionStateConnected.h"

#include "DSI/IConnection.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Connection/ConnectionState2.h"
#include "ODBC/Exceptions/ODBCInternalException.h"

using namespace Orvex::ODBC;

ConnectionStateResult ConnectionStateConnected::SQLCancel(Statement*)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateConnected::SQLCloseCursor(Statement*)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateConnected::SQLConnectW(SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT)
{
    // Thrown before any argument is read, so the existing connection and its settings stay as they
    // are.
    Throw(Support::DIAG_08002, "ConnAlreadyEst");
}

ConnectionStateResult ConnectionStateConnected::SQLDriverConnectW(void*, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT)
{
    Throw(Support::DIAG_08002, "ConnAlreadyEst");
}

ConnectionStateResult ConnectionStateConnected::SQLExecute(Statement*)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateConnected::SQLExecDirectW(Statement*, SQLWCHAR*, SQLINTEGER)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateConnected::SQLFreeStmt(Statement*, SQLUSMALLINT)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateConnected::SQLMoreResults(Statement*)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateConnected::SQLPrepareW(Statement*, SQLWCHAR*, SQLINTEGER)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateConnected::ExecuteCatalogFunction(Statement*, int, const std::vector<Support::Variant>&)
{
    // As in the unconnected base, catalog functions throw a sequence error where the other
    // statement calls return a code.
    Throw(Support::DIAG_HY010, "FuncSeqErr");
}

ConnectionStateResult ConnectionStateConnected::SQLDisconnect(void*)
{
    // There are no statements to delete first, unlike in C5. If Disconnect throws, the move to C2
    // is not reached and the state stays.
    m_connection->GetDSIConnection()->Disconnect();
    return MoveTo<ConnectionState2>(SQL_SUCCESS);
}

std::unique_ptr<ConnectionState> ConnectionStateConnected::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    return FreeHandleWithoutStatements(handleType, handle);
}
