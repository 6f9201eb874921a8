#pragma once

#include <pthread.h>

#include <cstdint>

namespace Orvex {
namespace Support {

// A counting semaphore made of a mutex and a condition variable, for
// platforms without unnamed POSIX semaphores (macOS). Count and waiter count
// change only under the mutex.
class SimulatedSemaphore
{
public:
    static constexpr std::uint32_t MAX_VALUE = 0xFFFFFFFFu;

    SimulatedSemaphore();
    ~SimulatedSemaphore();

    SimulatedSemaphore(const SimulatedSemaphore&) = delete;
    SimulatedSemaphore& operator=(const SimulatedSemaphore&) = delete;

    bool Down();

    // Throws "SemaphoreMaxValue" when the count is already at its maximum.
    void Up();

private:
    pthread_mutex_t m_mutex;
    pthread_cond_t m_condition;
    std::uint32_t m_count;
    std::int32_t m_waiters;
};

} // namespace Support
} // namespace Orvex
