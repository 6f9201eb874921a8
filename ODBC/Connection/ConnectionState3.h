/*
 * Declares the state between two browse calls. It owns the settings gathered so far, and they live
 * exactly as long as the state: moving to C2 or C4 discards them.
 */
#pragma once

#include "ODBC/Connection/ConnectionStateConnected.h"

namespace Orvex
{
namespace ODBC
{
// A forward declaration is enough for the pointer member, as long as the destructor is defined
// where the full type is known.
class ConnectionSettings;

// C3: SQLBrowseConnect needs more data; holds the settings collected so far.
class ConnectionState3 : public ConnectionStateConnected
{
public:
    // Takes ownership of the settings.
    ConnectionState3(Connection* connection, ConnectionSettings* settings);

    ~ConnectionState3() override;

    bool IsConnected() override { return true; }
    ConnectionStateResult SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle) override;
    ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength) override;
    void SQLNativeSqlW(SQLWCHAR* inText, SQLINTEGER inLength, SQLWCHAR* outText, SQLINTEGER outBufferLength, SQLINTEGER* outLength) override;
    void SQLGetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength) override;
    std::unique_ptr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

private:
    // Changed in place by each browse call and never null in the browse code, which uses it
    // without a check.
    std::unique_ptr<ConnectionSettings> m_settings;
};
}
}
