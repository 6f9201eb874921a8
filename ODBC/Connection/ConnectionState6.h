#pragma once

#include "ODBC/Connection/ConnectionStateStatement.h"

namespace Orvex
{
namespace ODBC
{
// C6: a transaction is in progress, or a cursor is open in autocommit mode.
class ConnectionState6 : public ConnectionStateStatement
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
    std::unique_ptr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

private:
    // Leaving C6 after a cursor closed: C5 once autocommit is on and no cursor is open.
    ConnectionStateResult DoCloseCursor(SQLRETURN code);

    ConnectionStateResult AfterExecution(SQLRETURN code);

};
}
}
