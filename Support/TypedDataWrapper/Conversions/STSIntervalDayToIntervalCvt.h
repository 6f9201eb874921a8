#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY interval into the SQL interval type K.
template <TDWType K>
class STSIntervalDayToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWSingleFieldInterval, IF_DAY, K>
{
};

} // namespace Support
} // namespace Orvex
