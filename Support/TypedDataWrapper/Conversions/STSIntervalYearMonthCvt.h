#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex {
namespace Support {

// An SQL YEAR TO MONTH interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalYearMonthCvt : public STSIntervalValueCvt<TDWYearMonthInterval, T>
{
};

} // namespace Support
} // namespace Orvex
