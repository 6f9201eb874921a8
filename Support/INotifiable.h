#pragma once

namespace Orvex {
namespace Support {

// Told once, on the worker thread, after a thread's body has ended; also the
// settings reader's configuration listener.
class INotifiable
{
public:
    virtual ~INotifiable() = default;
    virtual void Notify() = 0;
};

} // namespace Support
} // namespace Orvex
