#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

namespace Orvex {
namespace Support {

// An application's DAY TO SECOND interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalDaySecondToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWDaySecondInterval, IF_DAY>, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, K>
{
};

} // namespace Support
} // namespace Orvex
