#include "SQLEngine/ETree/Value/ScalarFunctions/ETWeekIsoFn.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETScalarUtils.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr std::int32_t SUNDAY = 7;
constexpr std::uint16_t DECEMBER = 12;
constexpr std::uint16_t LAST_DAY_OF_DECEMBER = 31;

// The year before `year` in a calendar without a year 0.
std::int16_t PreviousYear(std::int16_t year) { return static_cast<std::int16_t>((1 == year) ? -1 : year - 1); }
} // namespace

std::int32_t ETWeekIsoFn::Calculate(const Support::TDWTimestamp& value) const
{
    std::int16_t year = value.m_year;
    std::uint16_t month = value.m_month;
    std::uint16_t day = value.m_day;
    // The day of year of the Monday that begins the date's week: 0 or less in the previous year.
    const auto mondayOfWeek = [&](std::int32_t& weekday) {
        weekday = ETScalarUtils::CalculateDayOfWeek(year, month, day);
        weekday = (0 == weekday) ? SUNDAY : weekday;
        return ETScalarUtils::CalculateDayOfYear(year, month, day) - weekday + 1;
    };
    std::int32_t weekday = 0;
    std::int32_t monday = mondayOfWeek(weekday);
    if (monday < -2)
    {
        // The week's Thursday lies in the previous year: the week is that of its last day.
        year = PreviousYear(year);
        month = DECEMBER;
        day = LAST_DAY_OF_DECEMBER;
        monday = mondayOfWeek(weekday);
    }
    const bool thursdayInNextYear = (DECEMBER == month) && (day - weekday >= 28);
    if ((monday > 0) && !thursdayInNextYear)
    {
        return monday / 7 + 1 + ((monday % 7 > 4) ? 1 : 0);
    }
    return 1;
}

} // namespace SQLEngine
} // namespace Orvex
