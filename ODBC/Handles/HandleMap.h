#pragma once

#include "ODBC/Handles/HandleGenerator.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"

#include <map>

namespace Orvex
{
namespace ODBC
{
// Resolves the handles of one kind to their objects (not owned). Every ODBC
// call begins with a lookup, usually of the handle used just before, so the
// last handle added or found is kept in a one-entry cache.
// Lock order: the map's lock, then the generator's.
template <typename T>
class HandleMap
{
public:
    explicit HandleMap(HandleGenerator* generator) :
        m_generator(generator),
        m_cachedHandle(nullptr),
        m_cachedObject(nullptr)
    {
    }

    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    virtual ~HandleMap() = default;

protected:
    // The object, or null for a handle that was never added or was removed.
    T* Map(void* handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        if ((nullptr != m_cachedHandle) && (handle == m_cachedHandle))
        {
            return m_cachedObject;
        }
        typename std::map<void*, T*>::const_iterator found = m_handles.find(handle);
        if (m_handles.end() == found)
        {
            return nullptr;
        }
        m_cachedHandle = found->first;
        m_cachedObject = found->second;
        return m_cachedObject;
    }

    // Generates the handle under the map's lock and registers the object.
    void* GenerateAndAdd(T* object)
    {
        Support::CriticalSectionLock lock(m_lock);
        void* handle = m_generator->GenerateHandle();
        Add(handle, object);
        return handle;
    }

    // A handle already present keeps its object; the cache then holds that
    // object too, so a lookup never depends on whether it hit the cache.
    void Add(void* handle, T* object)
    {
        Support::CriticalSectionLock lock(m_lock);
        typename std::map<void*, T*>::iterator entry =
            m_handles.insert(std::make_pair(handle, object)).first;
        m_cachedHandle = entry->first;
        m_cachedObject = entry->second;
    }

    // Only a handle that was in the map goes back to the generator: giving a
    // value back twice would later hand it to two live objects at once.
    void Remove(void* handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        if (0 != m_handles.erase(handle))
        {
            m_generator->RemoveHandle(handle);
        }
        m_cachedHandle = nullptr;
        m_cachedObject = nullptr;
    }

    void* Generate()
    {
        return m_generator->GenerateHandle();
    }

private:
    std::map<void*, T*> m_handles;

    Support::CriticalSection m_lock;

    HandleGenerator* m_generator;

    void* m_cachedHandle;

    T* m_cachedObject;
};
}
}
