#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An application's DAY interval structure into the SQL interval type K.
template <TDWType K>
class CTSIntervalDayToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWSingleFieldInterval, IF_DAY>, TDW_SQL_C_INTERVAL_DAY, K>
{
};

} // namespace Support
} // namespace Orvex
