#pragma once

#include "Support/CriticalSection.h"
#include "Support/INotifiable.h"

#include <pthread.h>

#include <cstdint>

namespace Orvex {
namespace Support {

// A joinable platform thread running the body DoExecute. The owner calls
// Stop and Join before destroying a subclass whose body uses its members.
class Thread
{
public:
    explicit Thread(INotifiable* listener = nullptr);
    virtual ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Throws "ThreadAlreadyStarted" while running, "ThreadCreationFailed"
    // when the platform refuses.
    void Start();

    // Asks a running body to finish (DoStop, under the thread's lock).
    void Stop();

    // Waits for the thread to end; returns at once when there is nothing to
    // wait for or another Join is waiting. Throws "ThreadWaitFailed".
    void Join();

    bool IsRunning();

    static void* StartThreadFunction(void* thread);

    // The id of the calling thread.
    static std::uint64_t GetThreadId();

protected:
    virtual void DoExecute() = 0;
    virtual void DoStop() {}

    // Guards the thread's state; subclasses use it for their own flags too.
    CriticalSection m_criticalSection;

private:
    void Execute();

    pthread_t m_handle;
    bool m_hasHandle;
    pthread_attr_t m_attributes;
    INotifiable* m_listener;
    bool m_isJoinInProgress;
    bool m_isRunning;
};

} // namespace Support
} // namespace Orvex
