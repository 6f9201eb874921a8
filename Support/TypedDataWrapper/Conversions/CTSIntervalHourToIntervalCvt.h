#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An application's HOUR interval structure into the SQL interval type K.
template <TDWType K>
class CTSIntervalHourToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWSingleFieldInterval, IF_HOUR>, TDW_SQL_C_INTERVAL_HOUR, K>
{
};

} // namespace Support
} // namespace Orvex
