#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Driver property keys are referred to by number only (1 to 27).
enum DSIDriverPropertyKey : std::int32_t {};

} // namespace Orvex::DSI
