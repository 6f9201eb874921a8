#pragma once

#include <cstdint>

namespace Orvex::DSI {

// The kind of prompt the ODBC layer asks for; its values are the ODBC layer's
// and the DSI only passes them through.
enum PromptType : std::int32_t {};

} // namespace Orvex::DSI
