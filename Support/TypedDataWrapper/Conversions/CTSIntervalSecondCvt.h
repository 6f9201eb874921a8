#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlCvt.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

namespace Orvex {
namespace Support {

// An application's SECOND interval structure into SQL text (T is char* or
// wchar_t*) or an SQL number (TDWExactNumericType or an integer type).
template <typename T>
class CTSIntervalSecondCvt : public CIntervalToSqlCvt<CIntervalStructKind<TDWSecondInterval, IF_SECOND>, T>
{
};

} // namespace Support
} // namespace Orvex
