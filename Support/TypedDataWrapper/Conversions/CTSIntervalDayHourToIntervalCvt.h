#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

namespace Orvex {
namespace Support {

// An application's DAY TO HOUR interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalDayHourToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWDayHourInterval, IF_DAY>, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, K>
{
};

} // namespace Support
} // namespace Orvex
