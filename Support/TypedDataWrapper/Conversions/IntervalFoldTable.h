#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalFoldRule.h"

#include <cstddef>

namespace Orvex {
namespace Support {

// The thirteen interval kinds that text converts into. A bare number counts
// the kind's leading unit; every other field counts its own unit, finer
// fields fold into the trailing field one by one and what does not divide
// evenly is cut.
//
// name, C type, SQL type, interval code, leading field, trailing field,
// "1:30" read as minutes and seconds, a finer field always cut
inline constexpr IntervalFoldRule INTERVAL_FOLD_TABLE[] = {
    {"YEAR", TDW_SQL_C_INTERVAL_YEAR, TDW_SQL_INTERVAL_YEAR, SQL_IS_YEAR, IF_YEAR, IF_YEAR, false, true},
    {"MONTH", TDW_SQL_C_INTERVAL_MONTH, TDW_SQL_INTERVAL_MONTH, SQL_IS_MONTH, IF_MONTH, IF_MONTH, false, false},
    {"YEAR TO MONTH", TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, TDW_SQL_INTERVAL_YEAR_TO_MONTH, SQL_IS_YEAR_TO_MONTH, IF_YEAR, IF_MONTH, false, false},
    {"DAY", TDW_SQL_C_INTERVAL_DAY, TDW_SQL_INTERVAL_DAY, SQL_IS_DAY, IF_DAY, IF_DAY, false, false},
    {"HOUR", TDW_SQL_C_INTERVAL_HOUR, TDW_SQL_INTERVAL_HOUR, SQL_IS_HOUR, IF_HOUR, IF_HOUR, false, false},
    {"MINUTE", TDW_SQL_C_INTERVAL_MINUTE, TDW_SQL_INTERVAL_MINUTE, SQL_IS_MINUTE, IF_MINUTE, IF_MINUTE, false, false},
    {"SECOND", TDW_SQL_C_INTERVAL_SECOND, TDW_SQL_INTERVAL_SECOND, SQL_IS_SECOND, IF_SECOND, IF_SECOND, true, false},
    {"DAY TO HOUR", TDW_SQL_C_INTERVAL_DAY_TO_HOUR, TDW_SQL_INTERVAL_DAY_TO_HOUR, SQL_IS_DAY_TO_HOUR, IF_DAY, IF_HOUR, false, false},
    {"DAY TO MINUTE", TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, TDW_SQL_INTERVAL_DAY_TO_MINUTE, SQL_IS_DAY_TO_MINUTE, IF_DAY, IF_MINUTE, false, false},
    {"DAY TO SECOND", TDW_SQL_C_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_DAY_TO_SECOND, SQL_IS_DAY_TO_SECOND, IF_DAY, IF_SECOND, false, false},
    {"HOUR TO MINUTE", TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_INTERVAL_HOUR_TO_MINUTE, SQL_IS_HOUR_TO_MINUTE, IF_HOUR, IF_MINUTE, false, false},
    {"HOUR TO SECOND", TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_HOUR_TO_SECOND, SQL_IS_HOUR_TO_SECOND, IF_HOUR, IF_SECOND, false, false},
    {"MINUTE TO SECOND", TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_INTERVAL_MINUTE_TO_SECOND, SQL_IS_MINUTE_TO_SECOND, IF_MINUTE, IF_SECOND, true, false},
};

inline constexpr std::size_t INTERVAL_FOLD_TABLE_SIZE = sizeof(INTERVAL_FOLD_TABLE) / sizeof(INTERVAL_FOLD_TABLE[0]);

} // namespace Support
} // namespace Orvex
