/*
 * Scans narrow text by explicit bounds, so the text itself needs no terminating null.
 */
#include "DriverSupport/Core/DSStringUtils.h"

#include <cstring>

namespace Orvex {
namespace DriverSupport {

void DSStringUtils::TrimLeadingWhiteSpace(const char*& io_cursor, const char* in_last)
{
    // The bound is tested before the character is read; an all-blank range ends at in_last + 1.
    while (io_cursor <= in_last &&
        (' ' == *io_cursor || '\t' == *io_cursor || '\r' == *io_cursor || '\n' == *io_cursor))
    {
        ++io_cursor;
    }
}

bool DSStringUtils::IsStringBeginsWith(
    const char* in_upperPrefix,
    const char* in_lowerPrefix,
    const char* in_text,
    std::size_t in_length)
{
    // Only the upper-case spelling is measured, so the lower-case one must be at least as long.
    const std::size_t prefixLength = std::strlen(in_upperPrefix);
    if (in_length < prefixLength)
    {
        return false;
    }
    for (std::size_t i = 0; i < prefixLength; ++i)
    {
        if (in_text[i] != in_upperPrefix[i] && in_text[i] != in_lowerPrefix[i])
        {
            return false;
        }
    }
    return true;
}

} // namespace DriverSupport
} // namespace Orvex
