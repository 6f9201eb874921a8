#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO SECOND interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalDaySecondToIntervalCvt : public STCIntervalToIntervalValueCvt<TDWDaySecondInterval, IF_DAY, C, I>
{
};

} // namespace Support
} // namespace Orvex
