#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Statement property keys are referred to by number only (1 to 5, limits 100 to 105).
enum DSIStmtPropertyKey : std::int32_t {};

} // namespace Orvex::DSI
