#pragma once

namespace Orvex {
namespace SQLEngine {

// Something that caches a value computed from the current rows of other relational nodes. Those
// nodes mark the cache invalid after every successful move; the owner recomputes and clears the
// mark. A new listener starts invalid, so that its first use computes the cache.
class ETCacheInvalidationListener
{
public:
    virtual ~ETCacheInvalidationListener() = default;

    bool IsCacheInvalid() const { return m_isCacheInvalid; }
    void SetCacheInvalid(bool isCacheInvalid) { m_isCacheInvalid = isCacheInvalid; }

private:
    bool m_isCacheInvalid = true;
};

} // namespace SQLEngine
} // namespace Orvex
