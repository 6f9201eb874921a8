#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO SECOND interval into the SQL interval type K.
template <TDWType K>
class STSIntervalHourSecondToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_HOUR_TO_SECOND, K>
{
};

} // namespace Support
} // namespace Orvex
