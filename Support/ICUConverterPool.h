#pragma once

#include "Support/CriticalSection.h"
#include "Support/EncodingType.h"

#include <memory>
#include <vector>

struct UConverter;

namespace Orvex {
namespace Support {

// Open ICU converters of one encoding, lent for one conversion at a time. The
// pool is split into shards with a lock each and a thread always uses the same
// shard, so threads converting at once rarely meet on a lock; the lock is held
// only to pop or push a converter. Converters are opened on demand and closed
// with the pool.
class ICUConverterPool
{
public:
    static constexpr int SHARD_COUNT = 16;

    explicit ICUConverterPool(EncodingType encoding);
    ~ICUConverterPool();

    ICUConverterPool(const ICUConverterPool&) = delete;
    ICUConverterPool& operator=(const ICUConverterPool&) = delete;

private:
    struct alignas(64) Shard
    {
        CriticalSection m_lock;
        std::vector<UConverter*> m_converters;
    };

public:
    // A converter lent for one conversion; it goes back on every exit, reset
    // first when the conversion may have left state behind.
    class Lease
    {
    public:
        // Throws "ICUCreateUConverterErr" when ICU cannot open the encoding.
        explicit Lease(ICUConverterPool& pool);
        ~Lease();

        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        UConverter* Get() const { return m_converter; }
        void NeedsReset() { m_needsReset = true; }

    private:
        ICUConverterPool& m_pool;
        Shard& m_shard;
        UConverter* m_converter = nullptr;
        bool m_needsReset = false;
    };

    // Idle converters in the pool.
    int GetPooledCount();

private:
    Shard& ThisThreadsShard();

    EncodingType m_encoding;
    std::unique_ptr<Shard[]> m_shards;
};

} // namespace Support
} // namespace Orvex
