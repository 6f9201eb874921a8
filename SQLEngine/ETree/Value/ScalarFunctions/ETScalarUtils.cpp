#include "SQLEngine/ETree/Value/ScalarFunctions/ETScalarUtils.h"

namespace Orvex {
namespace SQLEngine {

namespace {
// Days before each month (1 to 12) in a common year.
constexpr std::uint16_t DAYS_BEFORE_MONTH[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr std::int32_t DAYS_PER_COMMON_YEAR = 365;
constexpr std::int32_t DAYS_PER_WEEK = 7;
// 0001-01-01 is a Monday.
constexpr std::int32_t WEEKDAY_OF_YEAR_ONE = 1;

std::int32_t Magnitude(std::int16_t year) { return (year < 0) ? -static_cast<std::int32_t>(year) : year; }

bool IsLeapYear(std::int32_t magnitude)
{
    return ((0 == magnitude % 4) && (0 != magnitude % 100)) || (0 == magnitude % 400);
}

// Leap years among 1 .. n.
std::int32_t LeapYearsUpTo(std::int32_t n) { return n / 4 - n / 100 + n / 400; }
} // namespace

std::uint16_t ETScalarUtils::CalculateDayOfYear(std::int16_t year, std::uint16_t month, std::uint16_t day)
{
    const std::uint16_t before = (month <= 12) ? DAYS_BEFORE_MONTH[month] : 0;
    const std::uint16_t leapDay = ((month > 2) && IsLeapYear(Magnitude(year))) ? 1 : 0;
    return static_cast<std::uint16_t>(day + before + leapDay);
}

std::uint16_t ETScalarUtils::CalculateDayOfWeek(std::int16_t year, std::uint16_t month, std::uint16_t day)
{
    const std::int32_t dayOfYear = CalculateDayOfYear(year, month, day);
    // Days from 0001-01-01 to the date. Year -k begins the days of years 1 .. k before year 1,
    // as it has no year 0 and each year -j is as long as year j.
    std::int32_t days = dayOfYear - 1;
    if (year >= 1)
    {
        const std::int32_t before = year - 1;
        days += DAYS_PER_COMMON_YEAR * before + LeapYearsUpTo(before);
    }
    else
    {
        const std::int32_t back = Magnitude(year);
        days -= DAYS_PER_COMMON_YEAR * back + LeapYearsUpTo(back);
    }
    const std::int32_t weekday = (days + WEEKDAY_OF_YEAR_ONE) % DAYS_PER_WEEK;
    return static_cast<std::uint16_t>((weekday < 0) ? weekday + DAYS_PER_WEEK : weekday);
}

} // namespace SQLEngine
} // namespace Orvex
