/*
 * Turns millisecond counts since 1970 into UTC calendar fields, and timestamps back into seconds
 * read as local time. ConvertMsToTimestamp uses gmtime_r for non-negative counts that fit and
 * hands the rest, such as dates before 1970, to the manual arithmetic. Both paths take the
 * fraction from the same helper, so they agree on the part below a second.
 */
#include "DriverSupport/DataConversion/DSConversionUtils.h"

#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <ctime>
#include <limits>

namespace Orvex {
namespace DriverSupport {

namespace {

const std::int64_t monthlyCumulativeDays[2][13] = {
    { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365 },
    { 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366 },
};

constexpr std::int64_t SECONDS_1601_TO_1970 = 11644473600LL;
constexpr std::int64_t SECONDS_PER_400_YEARS = 12622780800LL;
constexpr std::int64_t SECONDS_PER_CENTURY = 3155673600LL;
constexpr std::int64_t SECONDS_PER_4_YEARS = 126230400LL;
constexpr std::int64_t SECONDS_PER_YEAR = 31536000LL;
constexpr std::int64_t SECONDS_PER_DAY = 86400LL;

// Rounds towards minus infinity for a positive divisor, where plain division rounds towards zero:
// -1 by 1000 gives -1, and -2000 by 1000 stays -2.
std::int64_t FloorDiv(std::int64_t in_value, std::int64_t in_divisor)
{
    const std::int64_t quotient = in_value / in_divisor;
    return (in_value % in_divisor < 0) ? quotient - 1 : quotient;
}

unsigned int FractionOf(std::int64_t in_milliseconds)
{
    // The remainder itself, not count - quotient * 1000: that product overflows at the
    // most negative count.
    const std::int64_t remainder = in_milliseconds % 1000;
    // A negative remainder is counted up from the second below, matching FloorDiv: -1 ms gives
    // 999, thus 999000000, in second -1.
    const std::int64_t rest = remainder < 0 ? remainder + 1000 : remainder;
    return static_cast<unsigned int>(rest * 1000000);
}

} // namespace

void DSConversionUtils::ConvertMsToTimestamp(std::int64_t in_milliseconds, Support::TDWTimestamp& out_timestamp)
{
    if (in_milliseconds >= 0 && in_milliseconds <= static_cast<std::int64_t>(std::numeric_limits<time_t>::max()))
    {
        const time_t seconds = static_cast<time_t>(in_milliseconds / 1000);
        struct tm parts{};
        if (gmtime_r(&seconds, &parts))
        {
            out_timestamp.m_year = static_cast<short>(parts.tm_year + 1900);
            out_timestamp.m_month = static_cast<unsigned short>(parts.tm_mon + 1);
            out_timestamp.m_day = static_cast<unsigned short>(parts.tm_mday);
            out_timestamp.m_hour = static_cast<unsigned short>(parts.tm_hour);
            out_timestamp.m_minute = static_cast<unsigned short>(parts.tm_min);
            out_timestamp.m_second = static_cast<unsigned short>(parts.tm_sec);
            out_timestamp.m_fraction = FractionOf(in_milliseconds);
            return;
        }
    }
    ConvertMsToTimestampManually(in_milliseconds, out_timestamp);
}

void DSConversionUtils::ConvertMsToTimestampManually(std::int64_t in_milliseconds, Support::TDWTimestamp& out_timestamp)
{
    // Counted from 1601-01-01, the start of a 400-year Gregorian cycle.
    const std::int64_t t = FloorDiv(in_milliseconds, 1000) + SECONDS_1601_TO_1970;
    const std::int64_t cycles = FloorDiv(t, SECONDS_PER_400_YEARS);
    std::int64_t r = t - cycles * SECONDS_PER_400_YEARS;
    std::int64_t centuries = r / SECONDS_PER_CENTURY;
    // The last day of a 400-year cycle, such as 2000-12-31, lies past four centuries of 36524 days
    // and would count as a fifth; the cap keeps it in the fourth.
    if (centuries > 3)
    {
        centuries = 3;
    }
    r -= centuries * SECONDS_PER_CENTURY;
    std::int64_t quads = r / SECONDS_PER_4_YEARS;
    if (quads > 24)
    {
        quads = 24;
    }
    r -= quads * SECONDS_PER_4_YEARS;
    std::int64_t years = r / SECONDS_PER_YEAR;
    // Day 1460 of a four-year group divides to 4, since 1460 is 4 times 365; the cap leaves it as
    // day 365 of the leap year, 31 December.
    if (years > 3)
    {
        years = 3;
    }
    r -= years * SECONDS_PER_YEAR;

    // For -1 ms, 0 cycles, 3 centuries, 17 groups and 0 years give 1601 + 300 + 68 = 1969.
    const std::int64_t year = 1601 + 400 * cycles + 100 * centuries + 4 * quads + years;
    const bool isLeap = (0 == year % 4) && ((0 != year % 100) || (0 == year % 400));
    const std::int64_t dayOfYear = r / SECONDS_PER_DAY;
    const std::int64_t secondOfDay = r % SECONDS_PER_DAY;

    const std::int64_t* days = monthlyCumulativeDays[isLeap ? 1 : 0];
    // days[month] is the first day of the following month, counted from 0, so day 59 gives 1 March
    // in a common year and 29 February in a leap year.
    int month = 1;
    while (month < 12 && dayOfYear >= days[month])
    {
        ++month;
    }
    out_timestamp.m_year = static_cast<short>(year);
    out_timestamp.m_month = static_cast<unsigned short>(month);
    out_timestamp.m_day = static_cast<unsigned short>(dayOfYear + 1 - days[month - 1]);
    out_timestamp.m_hour = static_cast<unsigned short>(secondOfDay / 3600);
    out_timestamp.m_minute = static_cast<unsigned short>((secondOfDay % 3600) / 60);
    out_timestamp.m_second = static_cast<unsigned short>(secondOfDay % 60);
    out_timestamp.m_fraction = FractionOf(in_milliseconds);
}

// Gives seconds, not milliseconds, and reads local time, so it does not undo ConvertMsToTimestamp.
bool DSConversionUtils::ConvertTimestampToMs(const Support::TDWTimestamp& in_timestamp, std::int64_t& out_seconds)
{
    const std::string text = in_timestamp.ToString(9);
    struct tm parts{};
    // strptime stops after the seconds, so a fraction that follows them is left unread.
    if (nullptr == strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &parts))
    {
        return false;
    }
    // The platform decides whether daylight saving applies.
    parts.tm_isdst = -1;
    out_seconds = static_cast<std::int64_t>(mktime(&parts));
    return true;
}

} // namespace DriverSupport
} // namespace Orvex
