#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL MINUTE TO SECOND interval into the SQL interval type K.
template <TDWType K>
class STSIntervalMinuteSecondToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_MINUTE_TO_SECOND, K>
{
};

} // namespace Support
} // namespace Orvex
