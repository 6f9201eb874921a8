/*
 * Maps an SQL interval type code to the C++ value type held in the buffer for it, entirely at
 * compile time. The chain of conditionals names the types with several fields, and SECOND, one by
 * one; the remaining codes in the accepted range share TDWSingleFieldInterval. Code that casts a
 * buffer pointer through this mapping depends on it matching what the holder stores.
 */
#pragma once

#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <type_traits>

namespace Orvex {
namespace Support {

// The value type an SQL interval holder of TDW type K keeps in its buffer.
template <TDWType K>
struct SqlIntervalValueType
{
    // The check relies on the enumerators' order, with DAY first and YEAR_TO_MONTH last. Without
    // it a code outside that range would silently resolve to TDWSingleFieldInterval, the fallback
    // at the end of the chain.
    static_assert(TDW_SQL_INTERVAL_DAY <= K && K <= TDW_SQL_INTERVAL_YEAR_TO_MONTH, "an SQL interval type");

    using Type = std::conditional_t<
        TDW_SQL_INTERVAL_DAY_TO_HOUR == K, TDWDayHourInterval,
        std::conditional_t<
            TDW_SQL_INTERVAL_DAY_TO_MINUTE == K, TDWDayMinuteInterval,
            std::conditional_t<
                TDW_SQL_INTERVAL_DAY_TO_SECOND == K, TDWDaySecondInterval,
                std::conditional_t<
                    TDW_SQL_INTERVAL_HOUR_TO_MINUTE == K, TDWHourMinuteInterval,
                    std::conditional_t<
                        TDW_SQL_INTERVAL_HOUR_TO_SECOND == K, TDWHourSecondInterval,
                        std::conditional_t<
                            TDW_SQL_INTERVAL_MINUTE_TO_SECOND == K, TDWMinuteSecondInterval,
                            std::conditional_t<
                                TDW_SQL_INTERVAL_SECOND == K, TDWSecondInterval,
                                std::conditional_t<TDW_SQL_INTERVAL_YEAR_TO_MONTH == K, TDWYearMonthInterval,
                                                   TDWSingleFieldInterval>>>>>>>>;
};

} // namespace Support
} // namespace Orvex
