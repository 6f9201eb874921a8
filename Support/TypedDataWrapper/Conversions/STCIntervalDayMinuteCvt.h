#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO MINUTE interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalDayMinuteCvt : public STCIntervalValueCvt<TDWDayMinuteInterval, T>
{
};

} // namespace Support
} // namespace Orvex
