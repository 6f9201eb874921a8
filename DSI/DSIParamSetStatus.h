#pragma once

#include <cstdint>

namespace Orvex::DSI {

// The outcome of one parameter set of an execution.
enum DSIParamSetStatus : std::int32_t
{
    DSI_PARAM_SUCCESS = 0,
    DSI_PARAM_SUCCESS_WITH_INFO = 1,
    DSI_PARAM_UNUSED = 2,
    DSI_PARAM_DIAG_UNAVAILABLE = 3,
    DSI_PARAM_ERROR = 4
};

} // namespace Orvex::DSI
