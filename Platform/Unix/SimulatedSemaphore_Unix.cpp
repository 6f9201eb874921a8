/*
 * Builds a counting semaphore from a mutex, a condition variable and two counters. Down sleeps
 * until the count is above zero and then takes one unit, while Up adds one and wakes a sleeper.
 * Both counters are touched only under the mutex once construction is done.
 */
#include "Support/SimulatedSemaphore.h"

#include "Support/ProductException.h"

namespace Orvex {
namespace Support {

namespace {

class MutexHolder
{
public:
    explicit MutexHolder(pthread_mutex_t& mutex) : m_mutex(mutex) { pthread_mutex_lock(&m_mutex); }
    ~MutexHolder() { pthread_mutex_unlock(&m_mutex); }

private:
    pthread_mutex_t& m_mutex;
};

} // namespace

SimulatedSemaphore::SimulatedSemaphore() : m_count(0), m_waiters(0)
{
    if (pthread_mutex_init(&m_mutex, nullptr) != 0)
    {
        throw ProductException("SemaphoreInitFailed");
    }
    if (pthread_cond_init(&m_condition, nullptr) != 0)
    {
        // The destructor does not run when a constructor throws, so the mutex is released here.
        pthread_mutex_destroy(&m_mutex);
        throw ProductException("SemaphoreInitFailed");
    }
}

SimulatedSemaphore::~SimulatedSemaphore()
{
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool SimulatedSemaphore::Down()
{
    MutexHolder holder(m_mutex);
    ++m_waiters;
    // A loop, since a wake-up can be spurious or another thread can take the unit first.
    while (m_count == 0)
    {
        pthread_cond_wait(&m_condition, &m_mutex);
    }
    --m_waiters;
    --m_count;
    return true;
}

void SimulatedSemaphore::Up()
{
    MutexHolder holder(m_mutex);
    if (m_count == MAX_VALUE)
    {
        throw ProductException("SemaphoreMaxValue");
    }
    // The count grows whether or not anybody waits; only the wake-up depends
    // on waiters.
    if (m_waiters != 0)
    {
        // Signalling before the increment works because the woken thread cannot recheck the count
        // until this method releases the mutex.
        pthread_cond_signal(&m_condition);
    }
    ++m_count;
}

} // namespace Support
} // namespace Orvex
