#pragma once

#include <cstdint>

namespace Orvex {
namespace Support {

// The fields of a year-month interval text (N or Y-M); the caller sets
// leading 0, month 0, isSingleField true and isNegative false before parsing.
struct YearMonthValueStruct
{
    std::uint32_t leading;
    std::uint32_t month;
    bool isSingleField;
    bool isNegative;
};

} // namespace Support
} // namespace Orvex
