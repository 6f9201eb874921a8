#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An application's MINUTE interval structure into the SQL interval type K.
template <TDWType K>
class CTSIntervalMinuteToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWSingleFieldInterval, IF_MINUTE>, TDW_SQL_C_INTERVAL_MINUTE, K>
{
};

} // namespace Support
} // namespace Orvex
