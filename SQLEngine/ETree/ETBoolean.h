#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The three-valued outcome of a predicate.
enum ETBoolean : std::int32_t
{
    ET_TRUE = 0,
    ET_FALSE = 1,
    ET_UNKNOWN = 2
};

} // namespace SQLEngine
} // namespace Orvex
