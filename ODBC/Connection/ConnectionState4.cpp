/*
 * Handles a connected connection that has no statement yet. Allocating the first statement moves
 * it to C5; a further browse and a change of packet size are refused.
 */
#include "ODBC/Connection/ConnectionState4.h"

#include "ODBC/Connection/ConnectionState5.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

ConnectionStateResult ConnectionState4::SQLAllocHandle(SQLSMALLINT handleType, void* inputHandle, void** outputHandle)
{
    ConnectionStateResult result = ConnectionState::SQLAllocHandle(handleType, inputHandle, outputHandle);
    if (SQL_HANDLE_STMT == handleType)
    {
        // The base has already allocated the handle. Its return code is kept, but the next state
        // is chosen here.
        return MoveTo<ConnectionState5>(result.code);
    }
    return result;
}

ConnectionStateResult ConnectionState4::SQLBrowseConnectW(SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*)
{
    Throw(Support::DIAG_08002, "ConnAlreadyEst");
}

std::unique_ptr<ConnectionState> ConnectionState4::SQLSetConnectAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    if (SQL_ATTR_PACKET_SIZE == attribute)
    {
        // The packet size has to be settled before connecting.
        Throw(Support::DIAG_HY011, "AttrCantBeSetNow");
    }
    return ConnectionState::SQLSetConnectAttr(attribute, value, stringLength);
}
