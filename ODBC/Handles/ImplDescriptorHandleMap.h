/*
 * Publishes the protected HandleMap operations for implementation descriptors in two steps,
 * generate and then add.
 */
#pragma once

#include "ODBC/Handles/HandleMap.h"

namespace Orvex
{
namespace ODBC
{
class Descriptor;

class ImplDescriptorHandleMap : public HandleMap<Descriptor>
{
public:
    explicit ImplDescriptorHandleMap(HandleGenerator* generator) : HandleMap<Descriptor>(generator)
    {
    }

    // The handle is made before its object, which is built knowing it.
    void* GenerateDescriptorHandle()
    {
        // The caller must pass this value to AddDescriptor; until then lookups of it return null.
        return Generate();
    }

    Descriptor* MapDescriptorHandle(void* handle)
    {
        return Map(handle);
    }

    void AddDescriptor(void* handle, Descriptor* descriptor)
    {
        Add(handle, descriptor);
    }

    void RemoveDescriptor(void* handle)
    {
        // An unknown handle is ignored and does not reach the generator.
        Remove(handle);
    }
};
}
}
