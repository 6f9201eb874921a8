/*
 * Declares the connected state without statements. Disconnecting, refusing a second connect and
 * rejecting statement calls come from the base class, so the overrides here are the calls that C4
 * answers in its own way.
 */
#pragma once

#include "ODBC/Connection/ConnectionStateConnected.h"

namespace Orvex
{
namespace ODBC
{
// C4: connected, no statement.
class ConnectionState4 : public ConnectionStateConnected
{
public:
    using ConnectionStateConnected::ConnectionStateConnected;

    bool IsConnected() override { return true; }
    ConnectionStateResult SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle) override;
    ConnectionStateResult SQLBrowseConnectW(SQLWCHAR* inString, SQLSMALLINT inLength, SQLWCHAR* outString, SQLSMALLINT outBufferLength, SQLSMALLINT* outLength) override;
    std::unique_ptr<ConnectionState> SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
};
}
}
