#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO MINUTE interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalDayMinuteToIntervalCvt : public STCIntervalToIntervalValueCvt<TDWDayMinuteInterval, IF_DAY, C, I>
{
};

} // namespace Support
} // namespace Orvex
