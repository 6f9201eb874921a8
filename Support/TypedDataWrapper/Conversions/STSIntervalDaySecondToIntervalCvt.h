#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO SECOND interval into the SQL interval type K.
template <TDWType K>
class STSIntervalDaySecondToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_DAY_TO_SECOND, K>
{
};

} // namespace Support
} // namespace Orvex
