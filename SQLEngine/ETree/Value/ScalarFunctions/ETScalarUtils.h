#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The calendar of the date functions: the dates' own, Gregorian throughout and without a year 0
// (year -1 is followed by year 1); a year before 1 has the length of its magnitude's year.
class ETScalarUtils
{
public:
    // 1 to 366.
    static std::uint16_t CalculateDayOfYear(std::int16_t year, std::uint16_t month, std::uint16_t day);

    // 0 Sunday, 1 Monday, ..., 6 Saturday.
    static std::uint16_t CalculateDayOfWeek(std::int16_t year, std::uint16_t month, std::uint16_t day);

    ETScalarUtils() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
