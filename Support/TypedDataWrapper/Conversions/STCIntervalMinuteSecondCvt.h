#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL MINUTE TO SECOND interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalMinuteSecondCvt : public STCIntervalValueCvt<TDWMinuteSecondInterval, T>
{
};

} // namespace Support
} // namespace Orvex
