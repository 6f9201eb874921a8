#pragma once

namespace Orvex
{
namespace Support
{
    // Decimal text to the nearest double (ties to even), independent of the process locale:
    // optional white space, optional sign, digits with at most one '.', optional exponent.
    // No hexadecimal, infinity or NaN words and no errno. The end pointer (when not null) is set
    // just after the number, or to the start of the text when there is no digit at all.
    double orvex_strtod(const char* text, char** end);
}
}

