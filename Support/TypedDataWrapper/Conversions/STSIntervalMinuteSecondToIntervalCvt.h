#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL MINUTE TO SECOND interval into the SQL interval type K.
template <TDWType K>
class STSIntervalMinuteSecondToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWMinuteSecondInterval, IF_MINUTE, K>
{
};

} // namespace Support
} // namespace Orvex
