#pragma once

#include "SQLEngine/DSIExt/PushedParamData.h"
#include "Support/CriticalSection.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// The data-at-execution values pushed for each parameter set, keyed by set number and then
// by parameter number. Readers hold a reference while they use the cache; a clear asked for
// while a reference is held is only marked and happens when the last reference goes, so an
// execution never loses the values it is reading.
class DSIExtParameterCacheManager
{
public:
    using ParameterPieces = std::map<std::uint16_t, std::vector<PushedParamData>>;
    using ParameterCache = std::map<std::uint32_t, ParameterPieces>;

    // Keeps the cache from being emptied while it lives.
    class ParameterCacheReference
    {
    public:
        explicit ParameterCacheReference(DSIExtParameterCacheManager& manager);
        ParameterCacheReference(const ParameterCacheReference& other);
        ~ParameterCacheReference();

        ParameterCacheReference& operator=(const ParameterCacheReference&) = delete;

        // For reading and changing while the reference is held.
        ParameterCache& GetParameterCache() const { return m_manager.m_cache; }

    private:
        DSIExtParameterCacheManager& m_manager;
    };

    DSIExtParameterCacheManager() = default;
    ~DSIExtParameterCacheManager();

    DSIExtParameterCacheManager(const DSIExtParameterCacheManager&) = delete;
    DSIExtParameterCacheManager& operator=(const DSIExtParameterCacheManager&) = delete;

    ParameterCacheReference GetParameterCacheReference() { return ParameterCacheReference(*this); }

    // Empties the cache now when nobody holds a reference, otherwise when the last one goes.
    void ClearCache();

    void IncrementRefCount();
    void DecrementRefCount();

private:
    // Callers hold m_section.
    void InternalClearCache();

    Support::CriticalSection m_section;
    std::int32_t m_refCount = 0;
    bool m_clearPending = false;
    ParameterCache m_cache;
};

} // namespace SQLEngine
} // namespace Orvex
