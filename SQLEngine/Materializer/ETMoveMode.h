#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// How a sorted temporary table moves: skipping duplicates, stepping with a duplicate
// test, or as any temporary table.
enum ETMoveMode : std::int32_t
{
    ET_MOVE_DISTINCT = 0,
    ET_MOVE_DISTINCT_SEQ = 1,
    ET_MOVE_PLAIN = 2
};

} // namespace SQLEngine
} // namespace Orvex
