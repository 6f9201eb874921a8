/*
 * Publishes the protected HandleMap operations for connections, creating and registering a handle
 * in one step.
 */
#pragma once

#include "ODBC/Handles/HandleMap.h"

namespace Orvex
{
namespace ODBC
{
class Connection;

class ConnectionHandleMap : public HandleMap<Connection>
{
public:
    explicit ConnectionHandleMap(HandleGenerator* generator) : HandleMap<Connection>(generator)
    {
    }

    Connection* MapConnectionHandle(void* handle)
    {
        return Map(handle);
    }

    // Returns the new handle.
    void* AddConnection(Connection* connection)
    {
        // The connection exists before its handle, so no caller sees a handle that is not yet
        // registered.
        return GenerateAndAdd(connection);
    }

    void RemoveConnection(void* handle)
    {
        Remove(handle);
    }
};
}
}
