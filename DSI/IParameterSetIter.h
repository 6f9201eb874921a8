#pragma once

#include <cstdint>

namespace Orvex::DSI {

class IParameterSet;

// Walks the parameter sets of one execution.
class IParameterSetIter
{
public:
    virtual ~IParameterSetIter() {}

    // Moves to the next set to process; false when none remains.
    virtual bool Next() = 0;

    // The current set, valid until the next Next.
    virtual IParameterSet* GetParameterSet() = 0;

    // The number of the current set: 0 before the first Next.
    virtual std::uint32_t GetParameterSetIndex() = 0;

    virtual std::uint32_t GetParameterSetCount() = 0;

    virtual bool IsEmpty() = 0;
};

} // namespace Orvex::DSI
