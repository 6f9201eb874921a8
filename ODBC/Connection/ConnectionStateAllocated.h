/*
 * Declares the refusals for an unconnected connection, so that C2 has to implement just the calls
 * that do something there. The connect calls are not overridden here; they are left to the derived
 * state.
 */
#pragma once

#include "ODBC/Connection/ConnectionState.h"

namespace Orvex
{
namespace ODBC
{
// The base of C2: nothing is connected, so statement work is refused.
class ConnectionStateAllocated : public ConnectionState
{
public:
    using ConnectionState::ConnectionState;

    // Throws for every handle type: 08003 for statements and descriptors, an internal error for
    // the rest.
    ConnectionStateResult SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle) override;
    ConnectionStateResult SQLCancel(Statement* statement) override;
    ConnectionStateResult SQLCloseCursor(Statement* statement) override;
    ConnectionStateResult SQLDisconnect(void* handle) override;
    ConnectionStateResult SQLExecute(Statement* statement) override;
    ConnectionStateResult SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length) override;
    // Goes through the helper for states without statements, which ConnectionStateConnected uses
    // as well.
    std::unique_ptr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, void* handle) override;
    ConnectionStateResult SQLFreeStmt(Statement* statement, SQLUSMALLINT option) override;
    ConnectionStateResult SQLMoreResults(Statement* statement) override;
    ConnectionStateResult SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length) override;
    // Throws HY010, so callers get an exception here and not a return code.
    ConnectionStateResult ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments) override;
};
}
}
