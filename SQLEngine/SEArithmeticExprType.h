#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The arithmetic operations of the engine.
enum SEArithmeticExprType : std::int32_t
{
    SE_ARITH_ADD = 0,
    SE_ARITH_SUBTRACT = 1,
    SE_ARITH_MULTIPLY = 2,
    SE_ARITH_DIVIDE = 3,
    SE_ARITH_NEGATE = 4,
};

} // namespace SQLEngine
} // namespace Orvex
