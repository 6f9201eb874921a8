/*
 * Counts the holders of the parameter cache and puts off clearing it until the last one has gone.
 * References raise and lower the count, ClearCache empties the map or leaves a mark, and the drop
 * to zero acts on that mark. One critical section guards these steps.
 */
#include "SQLEngine/DSIExt/DSIExtParameterCacheManager.h"

#include "Support/CriticalSectionLock.h"

namespace Orvex {
namespace SQLEngine {

DSIExtParameterCacheManager::ParameterCacheReference::ParameterCacheReference(DSIExtParameterCacheManager& manager)
    : m_manager(manager)
{
    m_manager.IncrementRefCount();
}

DSIExtParameterCacheManager::ParameterCacheReference::ParameterCacheReference(const ParameterCacheReference& other)
    : m_manager(other.m_manager)
{
    // The copy is a holder of its own, since its destructor lowers the count once more.
    m_manager.IncrementRefCount();
}

DSIExtParameterCacheManager::ParameterCacheReference::~ParameterCacheReference()
{
    m_manager.DecrementRefCount();
}

// The manager must outlive its references, because their destructors call back into it.
DSIExtParameterCacheManager::~DSIExtParameterCacheManager()
{
    Support::CriticalSectionLock lock(m_section);
    InternalClearCache();
}

void DSIExtParameterCacheManager::ClearCache()
{
    Support::CriticalSectionLock lock(m_section);
    if (0 == m_refCount)
    {
        InternalClearCache();
    }
    else
    {
        m_clearPending = true;
    }
}

void DSIExtParameterCacheManager::IncrementRefCount()
{
    Support::CriticalSectionLock lock(m_section);
    ++m_refCount;
}

void DSIExtParameterCacheManager::DecrementRefCount()
{
    Support::CriticalSectionLock lock(m_section);
    --m_refCount;
    // With two references held and a clear marked, the first release leaves the count at 1 and the
    // values in place; the second reaches 0 and empties the cache.
    if ((0 == m_refCount) && m_clearPending)
    {
        InternalClearCache();
    }
}

void DSIExtParameterCacheManager::InternalClearCache()
{
    m_cache.clear();
    // Left set, the mark would make a later release drop values cached after this clear.
    m_clearPending = false;
}

} // namespace SQLEngine
} // namespace Orvex
