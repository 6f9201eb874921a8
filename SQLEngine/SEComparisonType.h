#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The six comparison operators.
enum SEComparisonType : std::int32_t
{
    SE_COMP_EQUAL = 0,
    SE_COMP_NOT_EQUAL = 1,
    SE_COMP_GREATER_THAN = 2,
    SE_COMP_GREATER_THAN_OR_EQUAL = 3,
    SE_COMP_LESS_THAN = 4,
    SE_COMP_LESS_THAN_OR_EQUAL = 5,
};

} // namespace SQLEngine
} // namespace Orvex
