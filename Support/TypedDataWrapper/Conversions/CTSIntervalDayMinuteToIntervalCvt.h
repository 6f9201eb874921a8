#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

namespace Orvex {
namespace Support {

// An application's DAY TO MINUTE interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalDayMinuteToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWDayMinuteInterval, IF_DAY>, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, K>
{
};

} // namespace Support
} // namespace Orvex
