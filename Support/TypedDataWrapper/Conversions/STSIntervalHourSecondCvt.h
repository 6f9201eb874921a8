#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO SECOND interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalHourSecondCvt : public STSIntervalValueCvt<TDWHourSecondInterval, T>
{
};

} // namespace Support
} // namespace Orvex
