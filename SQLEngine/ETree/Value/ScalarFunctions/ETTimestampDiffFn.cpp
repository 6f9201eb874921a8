/*
 * Computes the signed distance between two timestamps in a chosen unit. RetrieveData resolves the
 * interval keyword and hands both values to Difference, which takes one of two routes. Units up to
 * the hour derive from a single count of seconds, built from the day difference and the time of
 * day. Units from the day upward start as a calendar difference that ignores the smaller fields,
 * which TruncateAgainst then corrects by at most one. Weeks and quarters divide the corrected
 * count.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampDiffFn.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampIntervalKeyword.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/orvex_int128.h"

#include <array>
#include <cstdint>
#include <limits>

namespace Orvex {
namespace SQLEngine {

namespace {
using Support::TDWTimestamp;

constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::int64_t NANOSECONDS_PER_SECOND = 1000000000;
constexpr std::int64_t DAYS_PER_WEEK = 7;
constexpr std::int64_t MONTHS_PER_YEAR = 12;
constexpr std::int64_t MONTHS_PER_QUARTER = 3;

// The fields below the year, most significant first.
enum Field
{
    // The order must match FieldsOf, because these values index its array and TruncateAgainst
    // walks them upward from its starting field.
    MONTH,
    DAY,
    HOUR,
    MINUTE,
    SECOND,
    FRACTION,
    FIELD_COUNT
};

std::array<std::uint32_t, FIELD_COUNT> FieldsOf(const TDWTimestamp& t)
{
    return {t.m_month, t.m_day, t.m_hour, t.m_minute, t.m_second, t.m_fraction};
}

// A count of unit boundaries made a count of whole units elapsed: one unit fewer when the fields
// of t2 from `first` down have not reached those of t1 (in the direction of the count).
std::int64_t TruncateAgainst(std::int64_t count, const TDWTimestamp& t1, const TDWTimestamp& t2, Field first)
{
    const std::array<std::uint32_t, FIELD_COUNT> earlier = FieldsOf(t1);
    const std::array<std::uint32_t, FIELD_COUNT> later = FieldsOf(t2);
    for (int k = first; k < FIELD_COUNT; ++k)
    {
        // The first differing field decides and smaller ones no longer matter. January 31 to
        // February 28 starts as 1 month; day 28 is below 31, so the result is 0.
        if (later[k] != earlier[k])
        {
            if ((later[k] > earlier[k]) && (count < 0))
            {
                return count + 1;
            }
            if ((later[k] < earlier[k]) && (count > 0))
            {
                return count - 1;
            }
            return count;
        }
    }
    return count;
}

std::int64_t Days(const TDWTimestamp& t1, const TDWTimestamp& t2) { return static_cast<std::int64_t>(t2 - t1); }

std::int64_t SecondOfDay(const TDWTimestamp& t)
{
    return t.m_hour * SECONDS_PER_HOUR + t.m_minute * SECONDS_PER_MINUTE + t.m_second;
}

std::int64_t Seconds(const TDWTimestamp& t1, const TDWTimestamp& t2)
{
    // The time-of-day difference may be negative and then borrows from the days: 23:59:59 to
    // 00:00:01 on the next day is 86400 + 1 - 86399 = 2.
    return Days(t1, t2) * SECONDS_PER_DAY + SecondOfDay(t2) - SecondOfDay(t1);
}

// Nanoseconds of more than about 292 years leave the result's range.
std::int64_t Nanoseconds(const TDWTimestamp& t1, const TDWTimestamp& t2)
{
    // The fractions enter the 128-bit sum one after the other, so a smaller fraction in t2 borrows
    // from the seconds instead of wrapping as an unsigned difference.
    const Support::orvex_int128 nanoseconds = static_cast<Support::orvex_int128>(Seconds(t1, t2)) *
            NANOSECONDS_PER_SECOND + t2.m_fraction - t1.m_fraction;
    if ((nanoseconds > std::numeric_limits<std::int64_t>::max()) ||
        (nanoseconds < std::numeric_limits<std::int64_t>::min()))
    {
        throw SESqlErrorException(SESqlError(ScalarFnRangeError));
    }
    return static_cast<std::int64_t>(nanoseconds);
}

// The calendar has no year 0: from year -1 to year 1 is one year.
std::int64_t Years(const TDWTimestamp& t1, const TDWTimestamp& t2)
{
    // Plain subtraction counts the absent year 0, so -1 to 1 gives 2 before the correction below
    // brings it to 1.
    std::int64_t years = static_cast<std::int64_t>(t2.m_year) - t1.m_year;
    if ((t1.m_year < 0) && (t2.m_year > 0))
    {
        years -= 1;
    }
    else if ((t1.m_year > 0) && (t2.m_year < 0))
    {
        years += 1;
    }
    return years;
}

std::int64_t WholeDays(const TDWTimestamp& t1, const TDWTimestamp& t2)
{
    return TruncateAgainst(Days(t1, t2), t1, t2, HOUR);
}

std::int64_t WholeMonths(const TDWTimestamp& t1, const TDWTimestamp& t2)
{
    const std::int64_t months =
        Years(t1, t2) * MONTHS_PER_YEAR + static_cast<std::int64_t>(t2.m_month) - t1.m_month;
    return TruncateAgainst(months, t1, t2, DAY);
}

std::int64_t Difference(ETTimestampInterval interval, const TDWTimestamp& t1, const TDWTimestamp& t2)
{
    switch (interval)
    {
        case ET_TSI_FRAC_SECOND: return Nanoseconds(t1, t2);
        case ET_TSI_SECOND: return Seconds(t1, t2);
        // Integer division drops the remainder toward zero in both directions: 90 seconds give 1
        // minute and -90 give -1.
        case ET_TSI_MINUTE: return Seconds(t1, t2) / SECONDS_PER_MINUTE;
        case ET_TSI_HOUR: return Seconds(t1, t2) / SECONDS_PER_HOUR;
        case ET_TSI_DAY: return WholeDays(t1, t2);
        case ET_TSI_WEEK: return WholeDays(t1, t2) / DAYS_PER_WEEK;
        case ET_TSI_MONTH: return WholeMonths(t1, t2);
        case ET_TSI_QUARTER: return WholeMonths(t1, t2) / MONTHS_PER_QUARTER;
        case ET_TSI_YEAR: break;
    }
    // Years compare from the month down: June 2020 to March 2022 starts as 2 and becomes 1.
    return TruncateAgainst(Years(t1, t2), t1, t2, MONTH);
}
} // namespace

bool ETTimestampDiffFn::RetrieveData(ETDataRequest& request)
{
    if (RetrieveArgumentsOrNull(request))
    {
        return false;
    }
    // Only a starting value: Match overwrites it on success, and a failed match throws before it
    // is used.
    ETTimestampInterval interval = ET_TSI_DAY;
    if (!ETTimestampIntervalKeyword::Match(GetArgData(0), interval))
    {
        throw SESqlErrorException(SESqlError(InvalidFirstArgForTSDiffFn));
    }
    *static_cast<std::int64_t*>(request.GetSqlData()->GetBuffer()) =
        Difference(interval, *GetArgBuffer<1>(), *GetArgBuffer<2>());
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
