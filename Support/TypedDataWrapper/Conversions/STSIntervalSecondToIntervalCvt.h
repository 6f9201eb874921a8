#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL SECOND interval into the SQL interval type K.
template <TDWType K>
class STSIntervalSecondToIntervalCvt : public STSIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_SECOND, K>
{
};

} // namespace Support
} // namespace Orvex
