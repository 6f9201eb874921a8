#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO HOUR interval into the SQL interval type K.
template <TDWType K>
class STSIntervalDayHourToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWDayHourInterval, IF_DAY, K>
{
};

} // namespace Support
} // namespace Orvex
