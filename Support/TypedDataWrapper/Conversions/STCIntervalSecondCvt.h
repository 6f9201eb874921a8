#pragma once

#include "Support/TypedDataWrapper/Conversions/STCIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL SECOND interval into C text (T is char* or wchar_t*) or a C number.
template <typename T>
class STCIntervalSecondCvt : public STCIntervalValueCvt<TDWSecondInterval, T>
{
};

} // namespace Support
} // namespace Orvex
