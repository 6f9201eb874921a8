#pragma once

#include <cstdint>

namespace Orvex {
namespace Support {

// Where the first field of a day-time interval text stands, which tells the
// unit of every field the text holds.
enum DaySecondTextForm : std::uint8_t
{
    DSTF_DAY = 0,    // D, D H, D H:M, D H:M:S, D H:M:S.F
    DSTF_HOUR = 1,   // H:M, H:M:S, H:M:S.F
    DSTF_MINUTE = 2, // M:S.F
    DSTF_SECOND = 3  // S.F
};

// The fields of a day-time interval text, each in the slot of its own unit;
// the caller zeroes every field before parsing.
struct DaySecondValueStruct
{
    std::uint32_t day;
    std::uint32_t hour;
    std::uint32_t minute;
    std::uint32_t second;

    // Units of 10^-p seconds for the precision p asked of the parser, or of
    // 10^-fractionDigits when more digits were typed than p.
    std::uint32_t fraction;

    // Fields read, the fraction counting as one.
    std::uint8_t fieldCount;
    bool isNegative;

    DaySecondTextForm form;

    // Fraction digits as typed, before any scaling.
    std::uint8_t fractionDigits;
};

} // namespace Support
} // namespace Orvex
