/*
 * Gives the answers of a connection that is not open. No statement can belong to it, so calls on a
 * statement return SQL_INVALID_HANDLE without looking at the pointer, while calls that need the
 * connection itself throw. None of these answers changes the state.
 */
#include "ODBC/Connection/ConnectionStateAllocated.h"

#include "ODBC/Exceptions/ODBCInternalException.h"

using namespace Orvex::ODBC;

ConnectionStateResult ConnectionStateAllocated::SQLAllocHandle(SQLSMALLINT handleType, void*, void**)
{
    // Statements and descriptors are the handles a connection can allocate, so they get the ODBC
    // error 08003. Another type is an internal error of the caller.
    if ((SQL_HANDLE_STMT == handleType) || (SQL_HANDLE_DESC == handleType))
    {
        Throw(Support::DIAG_08003, "NoEstConn");
    }
    throw ODBCInternalException(Support::orvex_wstring(L"AllocNonStmtDescInConn"));
}

ConnectionStateResult ConnectionStateAllocated::SQLCancel(Statement*)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateAllocated::SQLCloseCursor(Statement*)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateAllocated::SQLDisconnect(void*)
{
    Throw(Support::DIAG_08003, "NoEstConn");
}

ConnectionStateResult ConnectionStateAllocated::SQLExecute(Statement*)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateAllocated::SQLExecDirectW(Statement*, SQLWCHAR*, SQLINTEGER)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateAllocated::SQLFreeStmt(Statement*, SQLUSMALLINT)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateAllocated::SQLMoreResults(Statement*)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateAllocated::SQLPrepareW(Statement*, SQLWCHAR*, SQLINTEGER)
{
    return Stay(SQL_INVALID_HANDLE);
}

ConnectionStateResult ConnectionStateAllocated::ExecuteCatalogFunction(Statement*, int, const std::vector<Support::Variant>&)
{
    // Catalog functions report a sequence error by exception, not an invalid handle like the other
    // statement calls.
    Throw(Support::DIAG_HY010, "FuncSeqErr");
}

std::unique_ptr<ConnectionState> ConnectionStateAllocated::SQLFreeHandle(SQLSMALLINT handleType, void* handle)
{
    return FreeHandleWithoutStatements(handleType, handle);
}
