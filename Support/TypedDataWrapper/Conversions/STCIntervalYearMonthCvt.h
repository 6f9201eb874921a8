#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex {
namespace Support {

// An SQL YEAR TO MONTH interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalYearMonthCvt : public STCIntervalValueCvt<TDWYearMonthInterval, T>
{
};

} // namespace Support
} // namespace Orvex
