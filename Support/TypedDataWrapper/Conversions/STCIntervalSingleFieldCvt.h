#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY, HOUR, MINUTE, MONTH and YEAR: one count of the kind's unit interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalSingleFieldCvt : public STCIntervalValueCvt<TDWSingleFieldInterval, T>
{
};

} // namespace Support
} // namespace Orvex
