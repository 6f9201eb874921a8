#pragma once

namespace Orvex {
namespace Support {

// What to do when a registered signal arrives.
class ISignalAction
{
public:
    virtual ~ISignalAction() = default;
    virtual void Perform(int signal) = 0;
    // True when the action stays installed for the signal after it has run.
    virtual bool IsPersistent(int signal) = 0;
};

} // namespace Support
} // namespace Orvex
