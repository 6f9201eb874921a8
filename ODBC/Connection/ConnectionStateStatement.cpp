/*
 * Answers the calls that are treated alike once statements exist on a connection. Each further
 * attempt to connect is refused with 08002, and catalog functions run only after RunExecution has
 * a transaction in place.
 */
#include "ODBC/Connection/ConnectionStateStatement.h"

#include "ODBC/Connection/Connection.h"
#include "ODBC/Statement/Statement.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

ConnectionStateResult ConnectionStateStatement::SQLBrowseConnectW(SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*)
{
    Throw(Support::DIAG_08002, "ConnAlreadyEst");
}

ConnectionStateResult ConnectionStateStatement::SQLConnectW(SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT)
{
    Throw(Support::DIAG_08002, "ConnAlreadyEst");
}

ConnectionStateResult ConnectionStateStatement::SQLDriverConnectW(void*, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT)
{
    Throw(Support::DIAG_08002, "ConnAlreadyEst");
}

ConnectionStateResult ConnectionStateStatement::ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments)
{
    // Capturing by reference is sound because RunExecution calls the lambda before it returns. If
    // the transaction can't begin, the lambda never runs and the result is SQL_ERROR.
    return RunExecution(statement, [&]() { return Stay(statement->ExecuteCatalogFunction(functionId, arguments)); });
}

std::unique_ptr<ConnectionState> ConnectionStateStatement::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    if (SQL_ATTR_PACKET_SIZE == attribute)
    {
        Throw(Support::DIAG_HY011, "AttrCantBeSetNow");
    }
    return ConnectionState::SQLSetConnectAttr(attribute, value, stringLength);
}

bool ConnectionStateStatement::FreeStatementHandle(SQLSMALLINT handleType, void* handle)
{
    // The state returned by the base is dropped; callers learn only whether the handle was a
    // statement.
    ConnectionState::SQLFreeHandle(handleType, handle);
    return SQL_HANDLE_STMT == handleType;
}
