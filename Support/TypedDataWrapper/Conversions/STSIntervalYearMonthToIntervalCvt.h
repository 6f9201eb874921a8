#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex {
namespace Support {

// An SQL YEAR TO MONTH interval into the SQL interval type K.
template <TDWType K>
class STSIntervalYearMonthToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWYearMonthInterval, IF_YEAR, K>
{
};

} // namespace Support
} // namespace Orvex
