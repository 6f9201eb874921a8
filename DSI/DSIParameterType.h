#pragma once

#include <cstdint>

namespace Orvex::DSI {

// The direction of a parameter, with the values of the ODBC parameter types.
enum DSIParameterType : std::int32_t
{
    DSI_PARAM_TYPE_UNKNOWN = 0,
    DSI_PARAM_INPUT = 1,
    DSI_PARAM_INPUT_OUTPUT = 2,
    DSI_PARAM_RESULT_COLUMN = 3,
    DSI_PARAM_OUTPUT = 4,
    DSI_PARAM_RETURN_VALUE = 5
};

} // namespace Orvex::DSI
