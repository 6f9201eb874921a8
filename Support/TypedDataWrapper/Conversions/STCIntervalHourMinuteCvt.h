#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO MINUTE interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalHourMinuteCvt : public STCIntervalValueCvt<TDWHourMinuteInterval, T>
{
};

} // namespace Support
} // namespace Orvex
