/*
 * Declares the state of a connection whose statements have nothing pending. Its overrides forward
 * to the statement and then report either this state or the next one. Calls that return a bare
 * state pointer use null for no change.
 */
#pragma once

#include "ODBC/Connection/ConnectionStateStatement.h"

namespace Orvex
{
namespace ODBC
{
// C5: connected with statements, no transaction and, in autocommit mode, no
// open cursor.
class ConnectionState5 : public ConnectionStateStatement
{
public:
    using ConnectionStateStatement::ConnectionStateStatement;

    ConnectionStateResult SQLCancel(Statement* statement) override;
    ConnectionStateResult SQLCloseCursor(Statement* statement) override;
    ConnectionStateResult SQLDisconnect(void* handle) override;
    ConnectionStateResult SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType) override;
    ConnectionStateResult SQLExecute(Statement* statement) override;
    ConnectionStateResult SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length) override;
    std::unique_ptr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) override;
    ConnectionStateResult SQLFreeStmt(Statement* statement, SQLUSMALLINT option) override;
    ConnectionStateResult SQLMoreResults(Statement* statement) override;
    ConnectionStateResult SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length) override;
    ConnectionStateResult ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments) override;

private:
    // Picks the state after SQLExecute or SQLExecDirectW and passes their return code through
    // unchanged.
    ConnectionStateResult AfterExecution(SQLRETURN code);

};
}
}
