#pragma once

#include "Support/TypedDataWrapper/Conversions/STSIntervalValueCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex {
namespace Support {

// An SQL DAY, HOUR, MINUTE, MONTH and YEAR interval into SQL text (T is char* or wchar_t*) or an SQL
// number.
template <typename T>
class STSIntervalSingleFieldCvt : public STSIntervalValueCvt<TDWSingleFieldInterval, T>
{
};

} // namespace Support
} // namespace Orvex
