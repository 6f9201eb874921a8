#pragma once

#include <cstdint>

namespace Orvex::DSI {

class IResult;

// The ordered results of one execution.
class IResults
{
public:
    virtual ~IResults() {}

    // Null when the position is past the last result.
    virtual IResult* GetCurrentResult() = 0;

    virtual std::uint16_t GetResultsCount() = 0;

    // False when there is no next result.
    virtual bool Next() = 0;

    virtual void Reset() = 0;
};

} // namespace Orvex::DSI
