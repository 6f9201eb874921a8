#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The operation whose result metadata is computed; 9 and 10 behave like union.
enum SEOperatorID : std::int32_t
{
    SE_OP_NONE = -1,
    SE_OP_PLUS = 0,
    SE_OP_MINUS = 1,
    SE_OP_MULTIPLY = 2,
    SE_OP_DIVIDE = 3,
    SE_OP_CONCAT = 4,
    SE_OP_INSERT = 5,
    SE_OP_UNION = 8,
    SE_OP_UNION_9 = 9,
    SE_OP_UNION_10 = 10,
};

} // namespace SQLEngine
} // namespace Orvex
