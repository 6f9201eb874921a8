#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY TO SECOND interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalDaySecondCvt : public STSIntervalValueCvt<TDWDaySecondInterval, T>
{
};

} // namespace Support
} // namespace Orvex
