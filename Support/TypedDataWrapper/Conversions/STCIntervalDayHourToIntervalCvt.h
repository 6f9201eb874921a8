#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO HOUR interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalDayHourToIntervalCvt : public STCIntervalToIntervalValueCvt<TDWDayHourInterval, IF_DAY, C, I>
{
};

} // namespace Support
} // namespace Orvex
