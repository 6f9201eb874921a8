#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL DAY interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalDayToIntervalCvt : public STCIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_DAY, C, I>
{
};

} // namespace Support
} // namespace Orvex
