/*
 * Implements a counting semaphore on an unnamed POSIX semaphore wherever __APPLE__ is not defined.
 * Both constructors go through Initialize; Down takes one unit, blocking without limit or up to a
 * timeout, TryDown takes one without waiting, and Up gives one back. Waits interrupted by a signal
 * are retried, and other wait failures in Down become exceptions.
 */
#ifndef __APPLE__

#include "Support/Semaphore.h"

#include "Support/ProductException.h"
#include "Support/SupportException.h"

#include <sys/time.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

namespace Orvex {
namespace Support {

namespace {

orvex_wstring ErrorText(int error)
{
    char buffer[256] = {};
    // The GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return orvex_wstring(text);
}

[[noreturn]] void ThrowWaitFailed(int error)
{
    throw ProductException("SemaphoreWaitFailed", {ErrorText(error)});
}

} // namespace

Semaphore::Semaphore()
{
    Initialize(0);
}

Semaphore::Semaphore(unsigned int initialCount)
{
    if (initialCount > SEMAPHORE_MAX_VALUE)
    {
        throw SupportException(SupportError(SI_ERR_ERR_SEMAPHORE_MAX_VALUE));
    }
    Initialize(initialCount);
}

void Semaphore::Initialize(unsigned int initialCount)
{
    // The second argument, 0, limits the semaphore to the threads of this process.
    if (sem_init(&m_semaphore, 0, initialCount) != 0)
    {
        throw SupportException(SupportError(SI_ERR_ERR_SEMAPHORE_INIT), {ErrorText(errno)});
    }
}

Semaphore::~Semaphore()
{
    sem_destroy(&m_semaphore);
}

// A failed wait must not count as an acquisition: the hand-offs built on
// semaphores would run unsynchronized. Only interruptions are retried.
bool Semaphore::Down() const
{
    while (sem_wait(&m_semaphore) != 0)
    {
        if (errno != EINTR)
        {
            ThrowWaitFailed(errno);
        }
    }
    return true;
}

bool Semaphore::Down(unsigned int timeoutMs) const
{
    // sem_timedwait takes an absolute wall-clock time. The deadline is computed once, so a retry
    // after EINTR does not lengthen the wait.
    timeval now;
    gettimeofday(&now, nullptr);
    timespec deadline;
    deadline.tv_sec = now.tv_sec + static_cast<time_t>(timeoutMs / 1000);
    // tv_nsec must stay below one second, so the excess is carried. At 10.9 s with a timeout of
    // 1500 ms, the seconds start at 11 and the nanoseconds at 1400000000, which gives 12 s and
    // 400000000 ns.
    long nanoseconds = static_cast<long>(timeoutMs % 1000) * 1000000L + static_cast<long>(now.tv_usec) * 1000L;
    deadline.tv_sec += nanoseconds / 1000000000L;
    deadline.tv_nsec = nanoseconds % 1000000000L;

    while (sem_timedwait(&m_semaphore, &deadline) != 0)
    {
        if (errno == ETIMEDOUT)
        {
            return false;
        }
        if (errno != EINTR)
        {
            ThrowWaitFailed(errno);
        }
    }
    return true;
}

bool Semaphore::TryDown() const
{
    while (sem_trywait(&m_semaphore) != 0)
    {
        // A count of zero (EAGAIN) and any other error both end in false.
        if (errno != EINTR)
        {
            return false;
        }
    }
    return true;
}

void Semaphore::Up() const
{
    if (sem_post(&m_semaphore) != 0)
    {
        throw SupportException(SupportError(SI_ERR_ERR_SEMAPHORE_MAX_VALUE));
    }
}

} // namespace Support
} // namespace Orvex

#endif
