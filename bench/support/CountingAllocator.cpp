/*
 * Replaces the global operator new and delete with malloc and free, and keeps a relaxed atomic
 * count of the calls to new, which HeapAllocations reads.
 */
#include "bench/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations(0);
}

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so zero bytes become one.
    if (void* memory = std::malloc(size ? size : 1))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace Orvex {
namespace Bench {

long long HeapAllocations()
{
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace Bench
} // namespace Orvex
