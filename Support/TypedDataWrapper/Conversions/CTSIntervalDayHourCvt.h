#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlCvt.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

namespace Orvex {
namespace Support {

// An application's DAY TO HOUR interval structure into SQL text (T is char* or
// wchar_t*) or refused as an SQL number (TDWExactNumericType or an integer type).
template <typename T>
class CTSIntervalDayHourCvt : public CIntervalToSqlCvt<CIntervalStructKind<TDWDayHourInterval, IF_DAY>, T>
{
};

} // namespace Support
} // namespace Orvex
