#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO MINUTE interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalHourMinuteToIntervalCvt : public STCIntervalToIntervalValueCvt<TDWHourMinuteInterval, IF_HOUR, C, I>
{
};

} // namespace Support
} // namespace Orvex
