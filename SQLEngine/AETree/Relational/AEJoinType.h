#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The kind of a qualified join; the values are fixed, later layers store and compare them.
enum AEJoinType : std::uint32_t
{
    AE_INNER_JOIN = 0,
    AE_LEFT_OUTER_JOIN = 1,
    AE_RIGHT_OUTER_JOIN = 2,
    AE_FULL_OUTER_JOIN = 3
};

} // namespace SQLEngine
} // namespace Orvex
