#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL HOUR TO SECOND interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalHourSecondCvt : public STCIntervalValueCvt<TDWHourSecondInterval, T>
{
};

} // namespace Support
} // namespace Orvex
