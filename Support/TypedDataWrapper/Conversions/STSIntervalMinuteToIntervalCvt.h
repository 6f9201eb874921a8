#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL MINUTE interval into the SQL interval type K.
template <TDWType K>
class STSIntervalMinuteToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_MINUTE, K>
{
};

} // namespace Support
} // namespace Orvex
