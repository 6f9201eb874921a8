#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace Support {

// The structure member that holds the value of a single-field C interval type.
constexpr IntervalField SingleFieldOf(TDWType in_cType)
{
    switch (in_cType)
    {
        case TDW_SQL_C_INTERVAL_YEAR:
            return IF_YEAR;
        case TDW_SQL_C_INTERVAL_MONTH:
            return IF_MONTH;
        case TDW_SQL_C_INTERVAL_DAY:
            return IF_DAY;
        case TDW_SQL_C_INTERVAL_HOUR:
            return IF_HOUR;
        default:
            return IF_MINUTE;
    }
}

// An application's single-field interval structure of C type C (YEAR,
// MONTH, DAY, HOUR or MINUTE) into SQL text (T is char* or wchar_t*) or an
// SQL number (TDWExactNumericType or an integer type).
template <TDWType C, typename T>
class CTSIntervalSingleFieldCvt : public CIntervalToSqlCvt<CIntervalStructKind<TDWSingleFieldInterval, SingleFieldOf(C)>, T>
{
    static_assert(TDW_SQL_C_INTERVAL_MINUTE == C || IF_MINUTE != SingleFieldOf(C), "a single-field C interval type");
};

} // namespace Support
} // namespace Orvex
