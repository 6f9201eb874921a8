#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR interval into the SQL interval type K.
template <TDWType K>
class STSIntervalHourToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWSingleFieldInterval, IF_HOUR, K>
{
};

} // namespace Support
} // namespace Orvex
