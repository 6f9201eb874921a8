#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// Selects the result-type table of a binary operation.
enum AELookupTableCode : std::int32_t
{
    AE_LUT_PLUS = 0,
    AE_LUT_MINUS = 1,
    AE_LUT_DIVIDE = 2,
    AE_LUT_MULTIPLY = 3,
    AE_LUT_COMPARISON = 4,
    AE_LUT_UNION = 5,
};

} // namespace SQLEngine
} // namespace Orvex
