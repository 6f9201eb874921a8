#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Called by the exported-function frame around every call: the event kind
// (2 environment, 3 connection, 4 statement, 5 call ended) and one
// pointer-sized value (the DSI object or the ODBC function id).
typedef void (*DSIEventHandler)(int kind, std::intptr_t value);

} // namespace Orvex::DSI
