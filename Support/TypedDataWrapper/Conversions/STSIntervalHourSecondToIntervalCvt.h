#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO SECOND interval into the SQL interval type K.
template <TDWType K>
class STSIntervalHourSecondToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWHourSecondInterval, IF_HOUR, K>
{
};

} // namespace Support
} // namespace Orvex
