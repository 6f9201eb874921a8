#include "Support/Thread.h"

#include "Support/CriticalSectionLock.h"
#include "Support/ProductException.h"

#include <cstring>

namespace Orvex {
namespace Support {

Thread::Thread(INotifiable* listener)
    : m_handle(), m_hasHandle(false), m_listener(listener), m_isJoinInProgress(false), m_isRunning(false)
{
    if (pthread_attr_init(&m_attributes) != 0)
    {
        throw ProductException("ThreadAttributeCreationFailed");
    }
    if (pthread_attr_setdetachstate(&m_attributes, PTHREAD_CREATE_JOINABLE) != 0)
    {
        pthread_attr_destroy(&m_attributes);
        throw ProductException("ThreadAttributeCreationFailed");
    }
}

Thread::~Thread()
{
    try
    {
        Join();
    }
    catch (...)
    {
        // A destructor cannot report the failed wait.
    }
    CriticalSectionLock lock(m_criticalSection);
    pthread_attr_destroy(&m_attributes);
}

void Thread::Start()
{
    CriticalSectionLock lock(m_criticalSection);
    if (m_isRunning)
    {
        throw ProductException("ThreadAlreadyStarted");
    }
    // An earlier run that ended but was never joined would keep its thread's
    // resources forever once its handle is replaced: let it go by itself.
    if (m_hasHandle && !m_isJoinInProgress)
    {
        pthread_detach(m_handle);
        m_hasHandle = false;
    }
    pthread_t handle;
    if (pthread_create(&handle, &m_attributes, &Thread::StartThreadFunction, this) != 0)
    {
        throw ProductException("ThreadCreationFailed");
    }
    m_handle = handle;
    m_hasHandle = true;
    m_isRunning = true;
}

void Thread::Stop()
{
    CriticalSectionLock lock(m_criticalSection);
    if (m_isRunning)
    {
        DoStop();
        m_isRunning = false;
    }
}

void Thread::Join()
{
    pthread_t handle;
    {
        CriticalSectionLock lock(m_criticalSection);
        if (m_isJoinInProgress || !m_hasHandle)
        {
            return;
        }
        m_isJoinInProgress = true;
        handle = m_handle;
    }

    const int result = pthread_join(handle, nullptr);

    CriticalSectionLock lock(m_criticalSection);
    m_isJoinInProgress = false;
    if (result != 0)
    {
        throw ProductException("ThreadWaitFailed");
    }
    // A Start while this Join waited holds a new handle; keep that one.
    if (m_hasHandle && pthread_equal(m_handle, handle))
    {
        m_hasHandle = false;
    }
}

bool Thread::IsRunning()
{
    CriticalSectionLock lock(m_criticalSection);
    return m_isRunning;
}

void* Thread::StartThreadFunction(void* thread)
{
    static_cast<Thread*>(thread)->Execute();
    return nullptr;
}

void Thread::Execute()
{
    try
    {
        DoExecute();
    }
    catch (...)
    {
        // Exceptions that leave a body are dropped; the thread ends normally.
    }
    {
        CriticalSectionLock lock(m_criticalSection);
        m_isRunning = false;
    }
    if (m_listener)
    {
        m_listener->Notify();
    }
}

std::uint64_t Thread::GetThreadId()
{
    // pthread_t is an integer on Linux and a pointer on macOS.
    const pthread_t self = pthread_self();
    std::uint64_t id = 0;
    std::memcpy(&id, &self, sizeof(self) < sizeof(id) ? sizeof(self) : sizeof(id));
    return id;
}

} // namespace Support
} // namespace Orvex
