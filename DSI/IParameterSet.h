#pragma once

#include <cstdint>
#include <vector>

namespace Orvex::DSI {

class IParameterSource;

// The parameters of one direction of one parameter set.
class IParameterSet
{
public:
    virtual ~IParameterSet() {}

    // Empties `out`, then appends the sources in parameter order; the set
    // keeps owning them.
    virtual void GetParamSources(std::vector<IParameterSource*>& out) = 0;

    // The statement's parameter count, both directions.
    virtual std::uint16_t GetTotalNumParams() = 0;
};

} // namespace Orvex::DSI
