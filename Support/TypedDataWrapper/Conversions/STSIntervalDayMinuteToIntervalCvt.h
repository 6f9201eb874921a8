#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO MINUTE interval into the SQL interval type K.
template <TDWType K>
class STSIntervalDayMinuteToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWDayMinuteInterval, IF_DAY, K>
{
};

} // namespace Support
} // namespace Orvex
