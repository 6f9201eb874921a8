/*
 * Publishes the protected HandleMap operations for statements in two steps, generate and then add.
 */
#pragma once

#include "ODBC/Handles/HandleMap.h"

namespace Orvex
{
namespace ODBC
{
class Statement;

class StatementHandleMap : public HandleMap<Statement>
{
public:
    explicit StatementHandleMap(HandleGenerator* generator) : HandleMap<Statement>(generator)
    {
    }

    // The handle is made before its object, which is built knowing it.
    void* GenerateStatementHandle()
    {
        // The caller must pass this value to AddStatement; until then lookups of it return null.
        return Generate();
    }

    Statement* MapStatementHandle(void* handle)
    {
        return Map(handle);
    }

    void AddStatement(void* handle, Statement* statement)
    {
        Add(handle, statement);
    }

    void RemoveStatement(void* handle)
    {
        // The map does not own the statement, so this does not delete it.
        Remove(handle);
    }
};
}
}
