#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL MONTH interval into the SQL interval type K.
template <TDWType K>
class STSIntervalMonthToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_MONTH, K>
{
};

} // namespace Support
} // namespace Orvex
