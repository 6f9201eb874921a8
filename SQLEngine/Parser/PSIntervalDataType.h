#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The kind of an interval data type.
enum PSIntervalDataType : std::int32_t
{
    PS_INTERVAL_YEAR,
    PS_INTERVAL_YEAR_TO_MONTH,
    PS_INTERVAL_MONTH,
    PS_INTERVAL_DAY,
    PS_INTERVAL_DAY_TO_HOUR,
    PS_INTERVAL_DAY_TO_MINUTE,
    PS_INTERVAL_DAY_TO_SECOND,
    PS_INTERVAL_HOUR,
    PS_INTERVAL_HOUR_TO_MINUTE,
    PS_INTERVAL_HOUR_TO_SECOND,
    PS_INTERVAL_MINUTE,
    PS_INTERVAL_MINUTE_TO_SECOND,
    PS_INTERVAL_SECOND,
};

} // namespace SQLEngine
} // namespace Orvex
