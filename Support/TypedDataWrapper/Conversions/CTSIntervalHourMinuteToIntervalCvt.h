#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

namespace Orvex {
namespace Support {

// An application's HOUR TO MINUTE interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalHourMinuteToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWHourMinuteInterval, IF_HOUR>, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, K>
{
};

} // namespace Support
} // namespace Orvex
