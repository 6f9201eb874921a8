#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Connection property keys are referred to by number only (1 to 165).
enum DSIConnPropertyKey : std::int32_t {};

} // namespace Orvex::DSI
