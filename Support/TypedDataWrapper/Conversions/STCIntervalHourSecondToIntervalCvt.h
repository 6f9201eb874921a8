#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO SECOND interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalHourSecondToIntervalCvt : public STCIntervalToIntervalValueCvt<TDWHourSecondInterval, IF_HOUR, C, I>
{
};

} // namespace Support
} // namespace Orvex
