#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL DAY interval into the SQL interval type K.
template <TDWType K>
class STSIntervalDayToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_DAY, K>
{
};

} // namespace Support
} // namespace Orvex
