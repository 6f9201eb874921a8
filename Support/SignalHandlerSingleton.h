#pragma once

#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/ISignalAction.h"

#include <cstdint>
#include <map>

namespace Orvex {
namespace Support {

class Thread;

// A process-wide registry that routes POSIX signals to action objects and
// owns the actions. The platform handler only records the signal (through a
// pipe, which is async-signal-safe); a dispatcher thread of the registry runs
// the action, changes the maps and deletes actions outside signal context.
class SignalHandlerSingleton
{
public:
    static void InitializeInstance();
    static SignalHandlerSingleton* GetInstance();
    static void DestroyInstance();

    // Registers, replaces or (action null: the signal is ignored) clears the
    // action of a signal. Without overwrite, a signal that already has a
    // handler is left alone and the caller keeps the action.
    void SetSignalAction(int signal, ISignalAction* action, bool overwrite);

    // Restores the default disposition and forgets the signal; the action
    // stays owned until the registry is destroyed.
    void UnSetSignalAction(int signal);

    // Runs the signal's action; a non-persistent action is removed afterwards.
    void HandleSignal(int signal);

    static void StaticHandler(int signal);

    void IncreaseActionCount(ISignalAction* action);
    void DecreaseActionCount(ISignalAction* action);

    // The number of signals the action is registered for (0 when unknown).
    std::uint32_t GetActionCount(ISignalAction* action);

    ~SignalHandlerSingleton();

private:
    class DispatchThread;

    SignalHandlerSingleton();

    CriticalSection m_lock;
    std::map<int, ISignalAction*> m_actionMap;
    std::map<ISignalAction*, std::uint32_t> m_actionCounts;
    int m_pipe[2];
    AutoPtr<DispatchThread> m_dispatcher;

    static SignalHandlerSingleton* s_signalHandler;
};

} // namespace Support
} // namespace Orvex
