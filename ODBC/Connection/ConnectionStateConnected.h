/*
 * Gives the states without a statement one shared set of answers to connection calls and statement
 * calls, so a derived state overrides only what differs. IsConnected, SQLBrowseConnectW and
 * SQLSetConnectAttr have no override here, although ConnectionStateStatement has them, so for
 * those the answer comes from ConnectionState or from the derived state.
 */
#pragma once

#include "ODBC/Connection/ConnectionState.h"

namespace Orvex
{
namespace ODBC
{
// The base of C3 and C4: connected (or browsing), no statement yet.
class ConnectionStateConnected : public ConnectionState
{
public:
    using ConnectionState::ConnectionState;

    ConnectionStateResult SQLCancel(Statement* statement) override;
    ConnectionStateResult SQLCloseCursor(Statement* statement) override;
    ConnectionStateResult SQLConnectW(SQLWCHAR* dsn, SQLSMALLINT dsnLength, SQLWCHAR* uid, SQLSMALLINT uidLength, SQLWCHAR* pwd, SQLSMALLINT pwdLength) override;
    ConnectionStateResult SQLDisconnect(void* handle) override;
    ConnectionStateResult SQLDriverConnectW(void* window, SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, SQLUSMALLINT completion) override;
    ConnectionStateResult SQLExecute(Statement* statement) override;
    ConnectionStateResult SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length) override;
    // Hands back a ConnectionState that the caller owns, not a ConnectionStateResult like the
    // other overrides here, so the two kinds of return value can't be handled alike.
    std::unique_ptr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) override;
    ConnectionStateResult SQLFreeStmt(Statement* statement, SQLUSMALLINT option) override;
    ConnectionStateResult SQLMoreResults(Statement* statement) override;
    ConnectionStateResult SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length) override;
    ConnectionStateResult ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments) override;
};
}
}
