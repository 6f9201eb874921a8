#pragma once

#include <pthread.h>

namespace Orvex {
namespace Support {

// A recursive lock: a thread that owns it may enter it again, and other
// threads get it after as many Leave as Enter calls.
class CriticalSection
{
public:
    CriticalSection();
    ~CriticalSection();

    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { pthread_mutex_lock(&m_mutex); }
    void Leave() { pthread_mutex_unlock(&m_mutex); }

private:
    pthread_mutex_t m_mutex;
};

} // namespace Support
} // namespace Orvex
