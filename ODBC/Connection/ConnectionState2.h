/*
 * Declares the state a connection has before it is connected. It overrides the connect calls,
 * which lead out of the state, and the few attribute and text calls whose answer depends on being
 * unconnected. Refusing statement work is left to the base class.
 */
#pragma once

#include "ODBC/Connection/ConnectionStateAllocated.h"

namespace Orvex
{
namespace ODBC
{
// C2: allocated, not connected.
class ConnectionState2 : public ConnectionStateAllocated
{
public:
    using ConnectionStateAllocated::ConnectionStateAllocated;

    bool IsConnected() override { return false; }
    // Besides C4 and staying, this can lead to C3, which takes over the settings.
    ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength) override;
    ConnectionStateResult SQLConnectW(SQLWCHAR* dsn, SQLSMALLINT dsnLength, SQLWCHAR* uid, SQLSMALLINT uidLength, SQLWCHAR* pwd, SQLSMALLINT pwdLength) override;
    ConnectionStateResult SQLDriverConnectW(void* window, SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength, SQLUSMALLINT completion) override;
    void SQLNativeSqlW(SQLWCHAR* inText, SQLINTEGER inLength, SQLWCHAR* outText, SQLINTEGER outBufferLength, SQLINTEGER* outLength) override;
    void SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength) override;
    // Refuses the two translation attributes and leaves the rest to ConnectionState.
    std::unique_ptr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
};
}
}
