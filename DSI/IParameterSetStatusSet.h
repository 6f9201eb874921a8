#pragma once

#include "DSI/DSIParamSetStatus.h"

#include <cstdint>

namespace Orvex::DSI {

// The statuses of the parameter sets of one execution, numbered from 1.
class IParameterSetStatusSet
{
public:
    virtual ~IParameterSetStatusSet() {}

    virtual DSIParamSetStatus GetStatus(std::uint32_t setNumber) = 0;

    virtual void SetStatus(std::uint32_t setNumber, DSIParamSetStatus status) = 0;

    virtual std::uint32_t GetStatusSetCount() = 0;

    virtual bool IsEmpty() = 0;
};

} // namespace Orvex::DSI
