#pragma once

#include "SQLEngine/ETree/Aggregates/ETAggrValueType.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <cstddef>
#include <tuple>

namespace Orvex {
namespace SQLEngine {

// The typed argument values, in the order of ETAggrValueType: each group is a slice of it. A signed
// TINYINT is `signed char`, the type of its value holder, whatever the platform's `char` is.
using ETAggrTypedValues = std::tuple<signed char, unsigned char, short, unsigned short, int, unsigned int, long long,
    unsigned long long, float, double, Support::TDWExactNumericType, Support::TDWSingleFieldInterval,
    Support::TDWYearMonthInterval, Support::TDWDayHourInterval, Support::TDWDayMinuteInterval,
    Support::TDWHourMinuteInterval, Support::TDWSecondInterval, Support::TDWDaySecondInterval,
    Support::TDWHourSecondInterval, Support::TDWMinuteSecondInterval, Support::TDWDate, Support::TDWTime,
    Support::TDWTimestamp>;

static_assert(std::tuple_size<ETAggrTypedValues>::value == ET_AVT_CHARACTER, "one type per typed value");

} // namespace SQLEngine
} // namespace Orvex
