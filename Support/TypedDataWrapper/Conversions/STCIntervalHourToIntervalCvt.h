#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL HOUR interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalHourToIntervalCvt : public STCIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_HOUR, C, I>
{
};

} // namespace Support
} // namespace Orvex
