#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO MINUTE interval into the SQL interval type K.
template <TDWType K>
class STSIntervalHourMinuteToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWHourMinuteInterval, IF_HOUR, K>
{
};

} // namespace Support
} // namespace Orvex
