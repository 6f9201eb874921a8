#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlCvt.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

namespace Orvex {
namespace Support {

// An application's MINUTE TO SECOND interval structure into SQL text (T is char* or
// wchar_t*) or refused as an SQL number (TDWExactNumericType or an integer type).
template <typename T>
class CTSIntervalMinuteSecondCvt : public CIntervalToSqlCvt<CIntervalStructKind<TDWMinuteSecondInterval, IF_MINUTE>, T>
{
};

} // namespace Support
} // namespace Orvex
