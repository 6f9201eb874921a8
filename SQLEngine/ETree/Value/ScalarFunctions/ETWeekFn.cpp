/*
 * Numbers the week of a date from its day of year and weekday, with Sunday as 0.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETWeekFn.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETScalarUtils.h"

namespace Orvex {
namespace SQLEngine {

std::int32_t ETWeekFn::Calculate(const Support::TDWTimestamp& value) const
{
    const std::int32_t dayOfYear = ETScalarUtils::CalculateDayOfYear(value.m_year, value.m_month, value.m_day);
    const std::int32_t weekday = ETScalarUtils::CalculateDayOfWeek(value.m_year, value.m_month, value.m_day);
    const bool startsOnSunday = (0 == ETScalarUtils::CalculateDayOfWeek(value.m_year, 1, 1));
    // If January 1 is a Wednesday, Saturday the 4th gives (4 - 6 + 13) / 7 = 1 and Sunday the 5th
    // 18 / 7 = 2.
    return (dayOfYear - weekday + (startsOnSunday ? 6 : 13)) / 7;
}

} // namespace SQLEngine
} // namespace Orvex
