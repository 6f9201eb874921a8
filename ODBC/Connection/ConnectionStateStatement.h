#pragma once

#include "ODBC/Connection/Connection.h"
#include "ODBC/Connection/ConnectionState.h"

namespace Orvex
{
namespace ODBC
{
// The base of C5 and C6: connected with statements.
class ConnectionStateStatement : public ConnectionState
{
public:
    using ConnectionState::ConnectionState;

    bool IsConnected() override { return true; }
    ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength) override;
    ConnectionStateResult SQLConnectW(SQLWCHAR* dsn, SQLSMALLINT dsnLength, SQLWCHAR* uid, SQLSMALLINT uidLength, SQLWCHAR* pwd, SQLSMALLINT pwdLength) override;
    ConnectionStateResult SQLDriverConnectW(void* window, SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, SQLUSMALLINT completion) override;
    ConnectionStateResult ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments) override;
    std::unique_ptr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

protected:
    // Statement work begins a transaction first when one is needed; a refusal
    // is already in the statement's diagnostics.
    template <typename Execute>
    ConnectionStateResult RunExecution(Statement* statement, Execute execute)
    {
        if (!m_connection->BeginTransaction(statement))
        {
            return Stay(SQL_ERROR);
        }
        return execute();
    }

    // Freeing a statement; true when one was freed.
    bool FreeStatementHandle(SQLSMALLINT handleType, void* handle);
};
}
}
