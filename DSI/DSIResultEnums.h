/*
 * Fixes the numbers for result kinds, fetch directions and cursor types; among the directions, 5
 * is not used.
 */
#pragma once

#include <cstdint>

namespace Orvex::DSI {

enum DSIResultType : std::int32_t
{
    RESULT_ROW_COUNT = 0,
    RESULT_RESULT_SET = 1
};

enum DSIDirection : std::int32_t
{
    DIR_FIRST = 0,
    DIR_LAST = 1,
    DIR_NEXT = 2,
    DIR_PRIOR = 3,
    DIR_ABSOLUTE = 4,
    DIR_RELATIVE = 6
};

enum DSICursorType : std::int32_t
{
    CURSOR_FORWARD_ONLY = 0
};

} // namespace Orvex::DSI
