#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO MINUTE interval into the SQL interval type K.
template <TDWType K>
class STSIntervalDayMinuteToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_DAY_TO_MINUTE, K>
{
};

} // namespace Support
} // namespace Orvex
