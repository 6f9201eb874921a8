#pragma once

#include "Support/DiagState.h"

#include <cstdint>

namespace Orvex::DSI {

// The component id of the DSI's own message file.
constexpr std::int32_t DSI_COMPONENT_ID = 2;

} // namespace Orvex::DSI
