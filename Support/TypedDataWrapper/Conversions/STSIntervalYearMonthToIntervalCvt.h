#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL YEAR TO MONTH interval into the SQL interval type K.
template <TDWType K>
class STSIntervalYearMonthToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_YEAR_TO_MONTH, K>
{
};

} // namespace Support
} // namespace Orvex
