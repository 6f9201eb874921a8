#pragma once

#include "Support/TypedDataWrapper/Conversions/NumToSqlIntervalCvt.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWType.h"

#include <type_traits>

namespace Orvex {
namespace Support {

inline constexpr char APPROX_NUM_TO_SINGLE_FIELD_INTERVAL_PATH[] =
    "TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt";

// A float or double, counting the unit of the SQL interval kind K (YEAR,
// MONTH, DAY, HOUR, MINUTE or SECOND), from an application buffer or an SQL
// value. A NaN has no interval value and is refused with nothing written.
template <typename F, TDWType K>
class ApproxNumToSingleFieldIntervalCvt
    : public NumToSqlIntervalCvt<F,
          std::conditional_t<TDW_SQL_INTERVAL_SECOND == K, TDWSecondInterval, TDWSingleFieldInterval>,
          APPROX_NUM_TO_SINGLE_FIELD_INTERVAL_PATH>
{
    static_assert(std::is_floating_point<F>::value, "float or double");
};

} // namespace Support
} // namespace Orvex
