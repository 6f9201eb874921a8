#pragma once

#ifdef __APPLE__
#include "Support/AutoPtr.h"
#include "Support/SimulatedSemaphore.h"
#else
#include <semaphore.h>
#endif

namespace Orvex {
namespace Support {

// The platform's counting semaphore, private to the process.
class Semaphore
{
public:
#ifdef __APPLE__
    static constexpr unsigned int SEMAPHORE_MAX_VALUE = SimulatedSemaphore::MAX_VALUE;
#else
    static constexpr unsigned int SEMAPHORE_MAX_VALUE = 2147483647u;
#endif

    // Throws "ErrSemaphoreInit" with the system's error text.
    Semaphore();
    ~Semaphore();

    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Waits until the count is positive and decrements it. A wait interrupted
    // by a signal is resumed; any other failure throws "SemaphoreWaitFailed".
    bool Down() const;

    // Increments the count, waking one waiter; "ErrSemaphoreMaxValue" (Linux)
    // or "SemaphoreMaxValue" (macOS) when the count is at its maximum.
    void Up() const;

#ifndef __APPLE__
    // Throws "ErrSemaphoreMaxValue" above SEMAPHORE_MAX_VALUE.
    explicit Semaphore(unsigned int initialCount);

    // As Down, bounded in time; false when the time ran out.
    bool Down(unsigned int timeoutMs) const;

    // Decrements when positive, never waits.
    bool TryDown() const;
#endif

private:
#ifdef __APPLE__
    AutoPtr<SimulatedSemaphore> m_semaphore;
#else
    void Initialize(unsigned int initialCount);

    mutable sem_t m_semaphore;
#endif
};

} // namespace Support
} // namespace Orvex
