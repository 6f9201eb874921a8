#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

namespace Orvex {
namespace Support {

// An application's HOUR TO SECOND interval structure into the day-time SQL
// interval type K.
template <TDWType K>
class CTSIntervalHourSecondToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWHourSecondInterval, IF_HOUR>, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, K>
{
};

} // namespace Support
} // namespace Orvex
