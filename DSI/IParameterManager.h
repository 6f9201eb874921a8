#pragma once

#include <cstdint>

namespace Orvex::DSI {

class IParameterSource;

// What a query executor uses to describe the parameters it found while a
// statement is prepared.
class IParameterManager
{
public:
    virtual ~IParameterManager() {}

    // The source through which the executor describes parameter `number`
    // (from 1); it stays owned by the manager.
    virtual IParameterSource* RegisterParameter(std::uint16_t number) = 0;
};

} // namespace Orvex::DSI
