#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO HOUR interval into the SQL interval type K.
template <TDWType K>
class STSIntervalDayHourToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_DAY_TO_HOUR, K>
{
};

} // namespace Support
} // namespace Orvex
