/*
 * Lends open ICU converters so that a conversion seldom has to open one. A Lease pops an idle
 * converter from its thread's shard or opens a new one, and its destructor pushes it back to that
 * shard. Leases keep references to the pool and shard, so they must all end before the pool does.
 */
#include "Support/ICUConverterPool.h"

#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"

#include <unicode/ucnv.h>

#include <atomic>

namespace Orvex {
namespace Support {

namespace {

[[noreturn]] void ThrowCannotOpen()
{
    throw ErrorException(
        DIAG_HY000,
        SUPPORT_COMPONENT_ID,
        "ICUCreateUConverterErr");
}

// Each thread takes the next shard in turn the first time it converts.
int ThisThreadsShardIndex()
{
    static std::atomic<unsigned> s_next(0);
    // The counter is shared by all pools, so a thread has the same index in each. The seventeenth
    // thread gets 16 % 16 = 0 and shares shard 0 with the first.
    thread_local const int index =
        static_cast<int>(s_next.fetch_add(1, std::memory_order_relaxed) % ICUConverterPool::SHARD_COUNT);
    return index;
}

} // namespace

ICUConverterPool::ICUConverterPool(EncodingType encoding) : m_encoding(encoding), m_shards(new Shard[SHARD_COUNT])
{
}

ICUConverterPool::~ICUConverterPool()
{
    for (int i = 0; i < SHARD_COUNT; ++i)
    {
        for (UConverter* converter : m_shards[i].m_converters)
        {
            ucnv_close(converter);
        }
    }
}

ICUConverterPool::Shard& ICUConverterPool::ThisThreadsShard()
{
    return m_shards[ThisThreadsShardIndex()];
}

// Locks one shard at a time, so the sum is no snapshot while other threads convert; lent
// converters are not counted.
int ICUConverterPool::GetPooledCount()
{
    int count = 0;
    for (int i = 0; i < SHARD_COUNT; ++i)
    {
        CriticalSectionLock lock(m_shards[i].m_lock);
        count += static_cast<int>(m_shards[i].m_converters.size());
    }
    return count;
}

ICUConverterPool::Lease::Lease(ICUConverterPool& pool) : m_pool(pool), m_shard(pool.ThisThreadsShard())
{
    {
        CriticalSectionLock lock(m_shard.m_lock);
        if (!m_shard.m_converters.empty())
        {
            m_converter = m_shard.m_converters.back();
            m_shard.m_converters.pop_back();
        }
    }
    // Opening happens after the lock is released, so it does not hold up other threads of the
    // shard.
    if (!m_converter)
    {
        if (m_pool.m_encoding < 0 || m_pool.m_encoding >= ENC_COUNT)
        {
            ThrowCannotOpen();
        }
        UErrorCode status = U_ZERO_ERROR;
        m_converter = ucnv_open(EncodingInfo::GetEncodingName(m_pool.m_encoding), &status);
        if (U_FAILURE(status) || !m_converter)
        {
            ucnv_close(m_converter);
            // The destructor does not run after a throwing constructor, so the cleanup happens
            // here.
            m_converter = nullptr;
            ThrowCannotOpen();
        }
    }
}

ICUConverterPool::Lease::~Lease()
{
    if (m_needsReset)
    {
        ucnv_reset(m_converter);
    }
    CriticalSectionLock lock(m_shard.m_lock);
    m_shard.m_converters.push_back(m_converter);
}

} // namespace Support
} // namespace Orvex
