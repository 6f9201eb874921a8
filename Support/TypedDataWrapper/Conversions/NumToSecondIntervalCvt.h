#pragma once

#include "Support/TypedDataWrapper/Conversions/NumToSqlIntervalCvt.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

namespace Orvex {
namespace Support {

inline constexpr char NUM_TO_SECOND_INTERVAL_PATH[] = "TypedDataWrapper/Conversions/NumToSecondIntervalCvt";

// An integer, exact numeric or numeric structure as an SQL INTERVAL SECOND:
// a count of seconds whose digits after the point become the fraction at the
// target's seconds precision. T is the value's own type (SQL_C_SLONG and
// SQL_C_ULONG are SQLINTEGER and SQLUINTEGER).
template <typename T>
class NumToSecondIntervalCvt : public NumToSqlIntervalCvt<T, TDWSecondInterval, NUM_TO_SECOND_INTERVAL_PATH>
{
};

} // namespace Support
} // namespace Orvex
