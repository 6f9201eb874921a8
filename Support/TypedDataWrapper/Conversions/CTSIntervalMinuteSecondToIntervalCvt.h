#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

namespace Orvex {
namespace Support {

// An application's MINUTE TO SECOND interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalMinuteSecondToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWMinuteSecondInterval, IF_MINUTE>, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, K>
{
};

} // namespace Support
} // namespace Orvex
