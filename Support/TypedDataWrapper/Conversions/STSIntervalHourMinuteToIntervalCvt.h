#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO MINUTE interval into the SQL interval type K.
template <TDWType K>
class STSIntervalHourMinuteToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_HOUR_TO_MINUTE, K>
{
};

} // namespace Support
} // namespace Orvex
