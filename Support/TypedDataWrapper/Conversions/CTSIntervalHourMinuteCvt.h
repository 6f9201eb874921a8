#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlCvt.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

namespace Orvex {
namespace Support {

// An application's HOUR TO MINUTE interval structure into SQL text (T is char* or
// wchar_t*) or refused as an SQL number (TDWExactNumericType or an integer type).
template <typename T>
class CTSIntervalHourMinuteCvt : public CIntervalToSqlCvt<CIntervalStructKind<TDWHourMinuteInterval, IF_HOUR>, T>
{
};

} // namespace Support
} // namespace Orvex
