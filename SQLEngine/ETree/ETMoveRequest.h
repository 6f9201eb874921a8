#pragma once

#include "DSI/DSIResultEnums.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// Which way a relational node moves, and the row number or distance for the directions that
// need one (absolute and relative).
struct ETMoveRequest
{
    DSI::DSIDirection m_direction;
    std::intptr_t m_offset;
};

} // namespace SQLEngine
} // namespace Orvex
