#pragma once

#include "Support/DiagState.h"
#include "Support/Variant.h"

#include <sql.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace ODBC
{
class Connection;
class ConnectionState;
class Statement;

// What a state call gives back: the state to install next (none: stay) and
// the call's code.
struct ConnectionStateResult
{
    std::unique_ptr<ConnectionState> next;
    SQLRETURN code;
};

// One state (C2 to C6) of a connection handle. The connection hands every
// call to its current state, which does the work or refuses it and says which
// state comes next. States never install a state themselves.
class ConnectionState
{
public:
    explicit ConnectionState(Connection* connection) : m_connection(connection) {}

    virtual ~ConnectionState() = default;

    ConnectionState(const ConnectionState&) = delete;
    ConnectionState& operator=(const ConnectionState&) = delete;

    virtual bool IsConnected() = 0;

    // Allocates a statement or an explicit application descriptor.
    virtual ConnectionStateResult SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle);

    virtual ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength) = 0;

    virtual ConnectionStateResult SQLCancel(Statement* statement) = 0;

    virtual ConnectionStateResult SQLCloseCursor(Statement* statement) = 0;

    virtual ConnectionStateResult SQLConnectW(SQLWCHAR* dsn, SQLSMALLINT dsnLength, SQLWCHAR* uid, SQLSMALLINT uidLength, SQLWCHAR* pwd, SQLSMALLINT pwdLength) = 0;

    virtual ConnectionStateResult SQLDisconnect(void* handle) = 0;

    virtual ConnectionStateResult SQLDriverConnectW(void* window, SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, SQLUSMALLINT completion) = 0;

    virtual ConnectionStateResult SQLEndTran(SQLSMALLINT handleType, void* handle, SQLSMALLINT completionType);

    virtual ConnectionStateResult SQLExecute(Statement* statement);

    virtual ConnectionStateResult SQLExecDirectW(Statement* statement, SQLWCHAR* text, SQLINTEGER length);

    virtual std::unique_ptr<ConnectionState> SQLFreeHandle(SQLSMALLINT handleType, void* handle);

    virtual ConnectionStateResult SQLFreeStmt(Statement* statement, SQLUSMALLINT option) = 0;

    virtual void SQLGetInfoW(SQLUSMALLINT infoType, SQLPOINTER value, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength);

    virtual ConnectionStateResult SQLMoreResults(Statement* statement);

    virtual void SQLNativeSqlW(SQLWCHAR* inText, SQLINTEGER inLength, SQLWCHAR* outText, SQLINTEGER outBufferLength, SQLINTEGER* outLength);

    virtual ConnectionStateResult SQLPrepareW(Statement* statement, SQLWCHAR* text, SQLINTEGER length);

    virtual void SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength);

    virtual std::unique_ptr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);

    virtual ConnectionStateResult ExecuteCatalogFunction(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments) = 0;

protected:
    // The error the states raise: component 1, row and column -1.
    [[noreturn]] static void Throw(Support::DiagState state, const char* key);

    static ConnectionStateResult Stay(SQLRETURN code) { return ConnectionStateResult{nullptr, code}; }

    template <typename Next>
    ConnectionStateResult MoveTo(SQLRETURN code)
    {
        return ConnectionStateResult{std::make_unique<Next>(m_connection), code};
    }

    void PostWarning(Support::DiagState state, const char* key);

    void AllocateDescriptor(void** outputHandle);

    // Freeing a child where no statement can exist (C2 to C4).
    std::unique_ptr<ConnectionState> FreeHandleWithoutStatements(SQLSMALLINT handleType, void* handle);

    // Application text in the driver manager's encoding; a null pointer gives the null string.
    static Support::orvex_wstring ToWString(const SQLWCHAR* text, int length);

    Connection* m_connection;
};
}
}
