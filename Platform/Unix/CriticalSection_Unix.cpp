#include "Support/CriticalSection.h"

#include "Support/ProductException.h"

namespace Orvex {
namespace Support {

CriticalSection::CriticalSection()
{
    pthread_mutexattr_t attributes;
    bool created = pthread_mutexattr_init(&attributes) == 0;
    if (created)
    {
        created = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
                  pthread_mutex_init(&m_mutex, &attributes) == 0;
        pthread_mutexattr_destroy(&attributes);
    }
    // A lock that silently does not exist would let shared state be corrupted.
    if (!created)
    {
        throw ProductException("CriticalSectionInitFailed");
    }
}

CriticalSection::~CriticalSection()
{
    pthread_mutex_destroy(&m_mutex);
}

} // namespace Support
} // namespace Orvex
