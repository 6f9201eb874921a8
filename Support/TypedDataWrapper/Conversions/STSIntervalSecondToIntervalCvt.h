#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL SECOND interval into the SQL interval type K.
template <TDWType K>
class STSIntervalSecondToIntervalCvt : public STSIntervalToIntervalValueCvt<TDWSecondInterval, IF_SECOND, K>
{
};

} // namespace Support
} // namespace Orvex
