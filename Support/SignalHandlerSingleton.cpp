/*
 * Moves signal work out of the interrupted thread. StaticHandler writes the signal number as one
 * byte into a pipe; DispatchThread reads it and calls HandleSignal, which looks up the action and
 * runs it under m_lock. m_actionMap gives the action of a signal, and m_actionCounts decides when
 * an action is deleted. InitializeInstance must come before GetInstance is of use, and
 * DestroyInstance ends the thread before it deletes the remaining actions.
 */
#include "Support/SignalHandlerSingleton.h"

#include "Support/CriticalSectionLock.h"
#include "Support/ProductException.h"
#include "Support/SignalHandlerImpl.h"
#include "Support/Thread.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace Orvex {
namespace Support {

namespace {

// The write end of the registry's pipe, read by the platform handler.
volatile sig_atomic_t s_wakeFd = -1;

// Marks the end of dispatching; no signal has the number 0.
constexpr unsigned char STOP_BYTE = 0;

void WriteByte(int fd, unsigned char byte)
{
    while (write(fd, &byte, 1) < 0 && errno == EINTR)
    {
    }
}

} // namespace

// Hands on bytes in the order they were written, until STOP_BYTE, end of file or a read error
// other than EINTR.
class SignalHandlerSingleton::DispatchThread : public Thread
{
public:
    DispatchThread(SignalHandlerSingleton& registry, int readFd) : m_registry(registry), m_readFd(readFd) {}

protected:
    void DoExecute() override
    {
        for (;;)
        {
            unsigned char signal = 0;
            const ssize_t got = read(m_readFd, &signal, 1);
            if (got < 0 && errno == EINTR)
            {
                continue;
            }
            if (got <= 0 || signal == STOP_BYTE)
            {
                return;
            }
            m_registry.HandleSignal(signal);
        }
    }

private:
    SignalHandlerSingleton& m_registry;
    int m_readFd;
};

SignalHandlerSingleton* SignalHandlerSingleton::s_signalHandler = nullptr;

void SignalHandlerSingleton::InitializeInstance()
{
    if (!s_signalHandler)
    {
        s_signalHandler = new SignalHandlerSingleton();
    }
}

SignalHandlerSingleton* SignalHandlerSingleton::GetInstance()
{
    return s_signalHandler;
}

void SignalHandlerSingleton::DestroyInstance()
{
    delete s_signalHandler;
    s_signalHandler = nullptr;
}

SignalHandlerSingleton::SignalHandlerSingleton()
{
    if (pipe(m_pipe) != 0)
    {
        throw ProductException("SignalRegistryInitFailed");
    }
    // The handler must never block on a full pipe.
    fcntl(m_pipe[1], F_SETFL, fcntl(m_pipe[1], F_GETFL) | O_NONBLOCK);
    fcntl(m_pipe[0], F_SETFD, FD_CLOEXEC);
    fcntl(m_pipe[1], F_SETFD, FD_CLOEXEC);
    m_dispatcher.Attach(new DispatchThread(*this, m_pipe[0]));
    m_dispatcher->Start();
    // Published last, so the handler finds either -1 or a pipe whose dispatcher has been started.
    s_wakeFd = m_pipe[1];
}

SignalHandlerSingleton::~SignalHandlerSingleton()
{
    {
        // The lock is given up before the join: the dispatcher may be waiting for it in
        // HandleSignal and could not end while it is held here.
        CriticalSectionLock lock(m_lock);
        for (const auto& entry : m_actionMap)
        {
            SignalHandlerImpl::UnSetSignalHandler(entry.first);
        }
        m_actionMap.clear();
    }
    s_wakeFd = -1;
    WriteByte(m_pipe[1], STOP_BYTE);
    m_dispatcher->Join();
    m_dispatcher.Reset();
    // Walks the counts and not the map, because UnSetSignalAction leaves an action counted without
    // a map entry. The join comes first so that no action is deleted while the dispatcher runs it.
    for (const auto& entry : m_actionCounts)
    {
        delete entry.first;
    }
    m_actionCounts.clear();
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void SignalHandlerSingleton::SetSignalAction(int signal, ISignalAction* action, bool overwrite)
{
    CriticalSectionLock lock(m_lock);
    if (!overwrite && SignalHandlerImpl::IsHandlerSet(signal))
    {
        return;
    }
    const auto found = m_actionMap.find(signal);
    if (found != m_actionMap.end())
    {
        // Registering the same action again must stop here: with a count of 1, the decrease below
        // would delete the object about to be stored.
        if (found->second == action)
        {
            return;
        }
        ISignalAction* old = found->second;
        m_actionMap.erase(found);
        DecreaseActionCount(old);
    }
    if (action)
    {
        // A signal arriving before the entry below exists still finds its action, since
        // HandleSignal waits for the lock held here.
        SignalHandlerImpl::SetSignalHandler(signal, &SignalHandlerSingleton::StaticHandler);
        m_actionMap[signal] = action;
        IncreaseActionCount(action);
    }
    else
    {
        SignalHandlerImpl::SetSignalHandler(signal, SIG_IGN);
    }
}

void SignalHandlerSingleton::UnSetSignalAction(int signal)
{
    CriticalSectionLock lock(m_lock);
    const auto found = m_actionMap.find(signal);
    if (found != m_actionMap.end())
    {
        SignalHandlerImpl::UnSetSignalHandler(signal);
        m_actionMap.erase(found);
    }
}

// A byte can still be in the pipe after its signal was cleared, so a missing entry is normal. The
// action runs with the lock held, and changes from other threads wait until it returns.
void SignalHandlerSingleton::HandleSignal(int signal)
{
    CriticalSectionLock lock(m_lock);
    const auto found = m_actionMap.find(signal);
    if (found == m_actionMap.end())
    {
        return;
    }
    // The platform handler is installed without a reset on delivery, so a
    // persistent action needs no re-installation.
    ISignalAction* action = found->second;
    action->Perform(signal);
    if (!action->IsPersistent(signal))
    {
        SignalHandlerImpl::UnSetSignalHandler(signal);
        m_actionMap.erase(signal);
        DecreaseActionCount(action);
    }
}

void SignalHandlerSingleton::StaticHandler(int signal)
{
    const int savedErrno = errno;
    const int fd = s_wakeFd;
    // One byte holds 1 to 255; 256 would be cut to 0 and read as STOP_BYTE, ending the dispatcher.
    if (fd >= 0 && signal > 0 && signal < 256)
    {
        const unsigned char byte = static_cast<unsigned char>(signal);
        // write is async-signal-safe; a full pipe drops the signal.
        const ssize_t ignored = write(fd, &byte, 1);
        (void)ignored;
    }
    // The interrupted code may be about to read errno, which write can change.
    errno = savedErrno;
}

void SignalHandlerSingleton::IncreaseActionCount(ISignalAction* action)
{
    CriticalSectionLock lock(m_lock);
    ++m_actionCounts[action];
}

// SetSignalAction and HandleSignal call this with m_lock held, so the lock must let the same
// thread enter again. An action set for two signals has a count of 2: replacing one leaves 1,
// replacing the other reaches 0 and deletes it.
void SignalHandlerSingleton::DecreaseActionCount(ISignalAction* action)
{
    CriticalSectionLock lock(m_lock);
    const auto found = m_actionCounts.find(action);
    if (found == m_actionCounts.end())
    {
        return;
    }
    if (--found->second == 0)
    {
        m_actionCounts.erase(found);
        delete action;
    }
}

std::uint32_t SignalHandlerSingleton::GetActionCount(ISignalAction* action)
{
    CriticalSectionLock lock(m_lock);
    const auto found = m_actionCounts.find(action);
    return found == m_actionCounts.end() ? 0 : found->second;
}

} // namespace Support
} // namespace Orvex
