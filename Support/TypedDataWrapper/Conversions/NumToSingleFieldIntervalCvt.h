#pragma once

#include "Support/TypedDataWrapper/Conversions/NumToSqlIntervalCvt.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace Support {

inline constexpr char NUM_TO_SINGLE_FIELD_INTERVAL_PATH[] = "TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt";

// An integer, exact numeric or numeric structure as an SQL single-field
// interval (K is DAY, HOUR, MINUTE, MONTH or YEAR): the number is a count of
// the kind's unit. T is the value's own type; the 32-bit C types SQL_C_SLONG
// and SQL_C_ULONG are SQLINTEGER and SQLUINTEGER.
template <typename T, TDWType K>
class NumToSingleFieldIntervalCvt
    : public NumToSqlIntervalCvt<T, TDWSingleFieldInterval, NUM_TO_SINGLE_FIELD_INTERVAL_PATH>
{
};

} // namespace Support
} // namespace Orvex
