#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An SQL YEAR interval into the SQL interval type K.
template <TDWType K>
class STSIntervalYearToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWSingleFieldInterval, IF_YEAR, K>
{
};

} // namespace Support
} // namespace Orvex
