#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL YEAR interval into the SQL interval type K.
template <TDWType K>
class STSIntervalYearToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_YEAR, K>
{
};

} // namespace Support
} // namespace Orvex
