#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL YEAR TO MONTH interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalYearMonthToIntervalCvt : public STCIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_YEAR_TO_MONTH, C, I>
{
};

} // namespace Support
} // namespace Orvex
