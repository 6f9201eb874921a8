#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalToIntervalValueCvt.h"

namespace Orvex {
namespace Support {

// An SQL YEAR interval into the application's interval structure of C type C
// and interval code I.
template <TDWType C, SQLINTERVAL I>
class STCIntervalYearToIntervalCvt : public STCIntervalToIntervalValueCvt<TDW_SQL_INTERVAL_YEAR, C, I>
{
};

} // namespace Support
} // namespace Orvex
