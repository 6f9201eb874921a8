/*
 * Queries, installs and resets signal handlers through sigaction.
 */
#include "Support/SignalHandlerImpl.h"

#include <signal.h>

namespace Orvex {
namespace Support {

bool SignalHandlerImpl::IsHandlerSet(int signal)
{
    struct sigaction current = {};
    if (sigaction(signal, nullptr, &current) != 0)
    {
        return false;
    }
    // SA_SIGINFO is tested first because sa_handler and sa_sigaction may share storage. An ignored
    // signal (SIG_IGN) also counts as set.
    return (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL;
}

SignalHandlerImpl::Handler SignalHandlerImpl::SetSignalHandler(int signal, Handler handler)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, a blocking call interrupted by the handler can fail with EINTR.
    action.sa_flags = 0;
    struct sigaction previous = {};
    sigaction(signal, &action, &previous);
    return previous.sa_handler;
}

void SignalHandlerImpl::UnSetSignalHandler(int signal)
{
    SetSignalHandler(signal, SIG_DFL);
}

} // namespace Support
} // namespace Orvex
