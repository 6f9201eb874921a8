#pragma once

#include "Support/TypedDataWrapper/TDWTextFields.h"

#include <cstddef>

namespace Orvex
{
namespace Support
{
    /// Fills N unsigned 32-bit fields from a text cut at the given separator
    /// positions: field 0 before the first separator, field i between
    /// separators i-1 and i, field in_count after the last one up to the end
    /// of the text; fields with no separator before them become 0. Each slice
    /// must be an unsigned decimal number (an optional '+', digits, 32-bit
    /// range). Returns false at the first slice that is not; the fields
    /// filled before it keep their new values.
    template <unsigned N>
    bool ConvertSlices(
        const char* in_text,
        size_t in_length,
        const size_t* in_separators,
        unsigned in_count,
        unsigned int* const* out_fields)
    {
        for (unsigned i = 0; i < N; ++i)
        {
            if (i > in_count)
            {
                *out_fields[i] = 0;
                continue;
            }
            const size_t begin = (0 == i) ? 0 : in_separators[i - 1] + 1;
            const size_t end = (i == in_count) ? in_length : in_separators[i];
            if (!TDWTextFields::ReadUInt32(in_text + begin, end - begin, *out_fields[i]))
            {
                return false;
            }
        }
        return true;
    }
}
}
