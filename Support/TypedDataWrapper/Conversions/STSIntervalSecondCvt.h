#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

namespace Orvex {
namespace Support {

// An SQL SECOND interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalSecondCvt : public STSIntervalValueCvt<TDWSecondInterval, T>
{
};

} // namespace Support
} // namespace Orvex
