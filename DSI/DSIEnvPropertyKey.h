#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Environment property keys are referred to by number only (1 to 3).
enum DSIEnvPropertyKey : std::int32_t {};

} // namespace Orvex::DSI
