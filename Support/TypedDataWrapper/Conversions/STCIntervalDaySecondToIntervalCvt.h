#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO SECOND interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalDaySecondToIntervalCvt : public STCIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_DAY_TO_SECOND, C, I>
{
};

} // namespace Support
} // namespace Orvex
