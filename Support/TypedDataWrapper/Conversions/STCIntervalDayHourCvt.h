#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO HOUR interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalDayHourCvt : public STCIntervalValueCvt<TDWDayHourInterval, T>
{
};

} // namespace Support
} // namespace Orvex
