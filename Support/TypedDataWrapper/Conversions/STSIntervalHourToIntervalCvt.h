#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL HOUR interval into the SQL interval type K.
template <TDWType K>
class STSIntervalHourToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_HOUR, K>
{
};

} // namespace Support
} // namespace Orvex
