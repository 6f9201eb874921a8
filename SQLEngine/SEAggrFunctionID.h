#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The aggregate functions of the engine.
enum SEAggrFunctionID : std::int32_t
{
    SE_FUNCT_AVG = 0,
    SE_FUNCT_COUNT = 1,
    SE_FUNCT_COUNT_STAR = 2,
    SE_FUNCT_MAX = 3,
    SE_FUNCT_MIN = 4,
    SE_FUNCT_STDDEV = 5,
    SE_FUNCT_STDDEV_POP = 6,
    SE_FUNCT_SUM = 7,
    SE_FUNCT_VAR = 8,
    SE_FUNCT_VAR_POP = 9,
};

} // namespace SQLEngine
} // namespace Orvex
