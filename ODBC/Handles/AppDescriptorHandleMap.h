/*
 * Publishes the protected HandleMap operations for application descriptors in two steps, generate
 * and then add.
 */
#pragma once

#include "ODBC/Handles/HandleMap.h"

namespace Orvex
{
namespace ODBC
{
class AppDescriptor;

class AppDescriptorHandleMap : public HandleMap<AppDescriptor>
{
public:
    explicit AppDescriptorHandleMap(HandleGenerator* generator) : HandleMap<AppDescriptor>(generator)
    {
    }

    // The handle is made before its object, which is built knowing it.
    void* GenerateDescriptorHandle()
    {
        // Nothing is registered yet: the handle maps to null until AddDescriptor is called with
        // it.
        return Generate();
    }

    AppDescriptor* MapDescriptorHandle(void* handle)
    {
        return Map(handle);
    }

    void AddDescriptor(void* handle, AppDescriptor* appDescriptor)
    {
        Add(handle, appDescriptor);
    }

    void RemoveDescriptor(void* handle)
    {
        // Once removed, the value may be handed out again by the generator.
        Remove(handle);
    }
};
}
}
