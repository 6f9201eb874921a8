#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex {
namespace Support {

// An SQL YEAR TO MONTH interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalYearMonthToIntervalCvt : public STCIntervalToIntervalValueCvt<TDWYearMonthInterval, IF_YEAR, C, I>
{
};

} // namespace Support
} // namespace Orvex
