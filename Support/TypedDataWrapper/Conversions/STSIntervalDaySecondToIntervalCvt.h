#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO SECOND interval into the SQL interval type K.
template <TDWType K>
class STSIntervalDaySecondToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWDaySecondInterval, IF_DAY, K>
{
};

} // namespace Support
} // namespace Orvex
