#pragma once

#include "Support/TypedDataWrapper/Conversions/CTSYearMonthStructToIntervalCvt.h"

namespace Orvex {
namespace Support {

// The application's YEAR interval structure, its year (never the month member) read, into the
// SQL year-month interval type K.
template <TDWType K>
class CTSIntervalYearToIntervalCvt : public CTSYearMonthStructToIntervalCvt<false, K>
{
};

} // namespace Support
} // namespace Orvex
