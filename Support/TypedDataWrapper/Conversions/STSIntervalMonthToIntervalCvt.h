#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An SQL MONTH interval into the SQL interval type K.
template <TDWType K>
class STSIntervalMonthToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWSingleFieldInterval, IF_MONTH, K>
{
};

} // namespace Support
} // namespace Orvex
