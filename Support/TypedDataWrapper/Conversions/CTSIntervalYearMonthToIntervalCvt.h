#pragma once

#include "Support/TypedDataWrapper/Conversions/CTSYearMonthStructToIntervalCvt.h"

namespace Orvex {
namespace Support {

// The application's YEAR TO MONTH interval structure, its year and month read, into the
// SQL year-month interval type K.
template <TDWType K>
class CTSIntervalYearMonthToIntervalCvt : public CTSYearMonthStructToIntervalCvt<true, K>
{
};

} // namespace Support
} // namespace Orvex
