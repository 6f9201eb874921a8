/*
 * Publishes the protected HandleMap operations for environments, creating and registering a handle
 * in one step.
 */
#pragma once

#include "ODBC/Handles/HandleMap.h"

namespace Orvex
{
namespace ODBC
{
class Environment;

class EnvironmentHandleMap : public HandleMap<Environment>
{
public:
    explicit EnvironmentHandleMap(HandleGenerator* generator) : HandleMap<Environment>(generator)
    {
    }

    Environment* MapEnvironmentHandle(void* handle)
    {
        return Map(handle);
    }

    // Returns the new handle.
    void* AddEnvironment(Environment* environment)
    {
        // If the generator throws because the values ran out, nothing has been added to the map.
        return GenerateAndAdd(environment);
    }

    void RemoveEnvironment(void* handle)
    {
        Remove(handle);
    }
};
}
}
