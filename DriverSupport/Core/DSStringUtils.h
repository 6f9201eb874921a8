#pragma once

#include <cstddef>

namespace Orvex {
namespace DriverSupport {

// Two small scanners over narrow text.
class DSStringUtils
{
public:
    DSStringUtils() = delete;

    // Moves io_cursor past blanks, tabs, carriage returns and line feeds, at most to one
    // past in_last (the range's last character, inclusive).
    static void TrimLeadingWhiteSpace(const char*& io_cursor, const char* in_last);

    // Whether the text starts with the prefix, each position matching the upper- or the
    // lower-case spelling the caller gives.
    static bool IsStringBeginsWith(
        const char* in_upperPrefix,
        const char* in_lowerPrefix,
        const char* in_text,
        std::size_t in_length);
};

} // namespace DriverSupport
} // namespace Orvex
