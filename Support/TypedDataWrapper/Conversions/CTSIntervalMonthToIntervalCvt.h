#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An application's MONTH interval structure into the SQL interval type K.
template <TDWType K>
class CTSIntervalMonthToIntervalCvt : public CIntervalFoldCvt<CIntervalStructKind<TDWSingleFieldInterval, IF_MONTH>, TDW_SQL_C_INTERVAL_MONTH, K>
{
};

} // namespace Support
} // namespace Orvex
