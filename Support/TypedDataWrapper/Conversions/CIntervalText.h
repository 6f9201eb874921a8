#pragma once

#include <sqltypes.h>

#include <cstddef>

namespace Orvex {
namespace Support {

class SqlData;

// The day-time interval text of an application's interval structure, and
// its store into an SQL character holder.
class CIntervalText
{
public:
    // The longest text: a sign, nine leading digits, " 23:59:59", a point,
    // nine fraction digits and the NUL, with the leading field's own NUL
    // slot in front of the trailing part.
    static constexpr std::size_t MAX_TEXT = 32;

    // Descriptor leading precisions beyond nine digits add nothing, since
    // no leading field has more; capping keeps the buffer size in range.
    static unsigned int CapLeadingPrecision(SQLULEN in_leadingPrecision);

    // Writes the fields (the leading one, then in_whole - 1 two-digit ones,
    // then, when in_hasFraction and in_precision is not 0, a point and
    // in_precision fraction digits) into out_text; returns the first
    // character and sets out_length to the characters before the NUL. The
    // fields are valid, the leading one has at most in_leadingPrecision
    // digits and in_precision lies in 0..9.
    static char* Compose(
        const unsigned int* in_fields,
        unsigned in_whole,
        bool in_dayLeads,
        bool in_hasFraction,
        SQLULEN in_leadingPrecision,
        short in_precision,
        bool in_isNegative,
        char (&out_text)[MAX_TEXT],
        std::size_t& out_length);

    // Grows the holder to the text and its terminator, one code unit of the
    // holder's encoding per character when in_wide, and copies both.
    static void Store(const char* in_text, std::size_t in_length, SqlData& out_target, bool in_wide);

    CIntervalText() = delete;
};

} // namespace Support
} // namespace Orvex
