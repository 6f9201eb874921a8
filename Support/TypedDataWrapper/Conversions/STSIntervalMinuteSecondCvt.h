#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL MINUTE TO SECOND interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalMinuteSecondCvt : public STSIntervalValueCvt<TDWMinuteSecondInterval, T>
{
};

} // namespace Support
} // namespace Orvex
