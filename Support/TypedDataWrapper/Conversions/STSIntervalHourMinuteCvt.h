#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO MINUTE interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalHourMinuteCvt : public STSIntervalValueCvt<TDWHourMinuteInterval, T>
{
};

} // namespace Support
} // namespace Orvex
