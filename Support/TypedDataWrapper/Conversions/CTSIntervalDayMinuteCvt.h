#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlCvt.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

namespace Orvex {
namespace Support {

// An application's DAY TO MINUTE interval structure into SQL text (T is char* or
// wchar_t*) or refused as an SQL number (TDWExactNumericType or an integer type).
template <typename T>
class CTSIntervalDayMinuteCvt : public CIntervalToSqlCvt<CIntervalStructKind<TDWDayMinuteInterval, IF_DAY>, T>
{
};

} // namespace Support
} // namespace Orvex
