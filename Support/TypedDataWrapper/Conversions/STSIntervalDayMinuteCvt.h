#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO MINUTE interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalDayMinuteCvt : public STSIntervalValueCvt<TDWDayMinuteInterval, T>
{
};

} // namespace Support
} // namespace Orvex
