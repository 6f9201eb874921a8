#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO SECOND interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalDaySecondCvt : public STCIntervalValueCvt<TDWDaySecondInterval, T>
{
};

} // namespace Support
} // namespace Orvex
