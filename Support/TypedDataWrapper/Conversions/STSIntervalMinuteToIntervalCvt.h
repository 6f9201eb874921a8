#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An SQL MINUTE interval into the SQL interval type K.
template <TDWType K>
class STSIntervalMinuteToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWSingleFieldInterval, IF_MINUTE, K>
{
};

} // namespace Support
} // namespace Orvex
