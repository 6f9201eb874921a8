#pragma once

namespace Orvex {
namespace Support {

// The platform's signal dispositions.
class SignalHandlerImpl
{
public:
    using Handler = void (*)(int);

    // True when the disposition is not the default one.
    static bool IsHandlerSet(int signal);

    // Installs the handler with an empty mask and no flags; returns the
    // previous handler.
    static Handler SetSignalHandler(int signal, Handler handler);

    static void UnSetSignalHandler(int signal);
};

} // namespace Support
} // namespace Orvex
