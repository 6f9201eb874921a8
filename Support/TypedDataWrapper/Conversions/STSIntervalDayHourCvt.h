#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO HOUR interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalDayHourCvt : public STSIntervalValueCvt<TDWDayHourInterval, T>
{
};

} // namespace Support
} // namespace Orvex
