#include "Support/orvex_strtod.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace Orvex
{
namespace Support
{
namespace
{
    // An exponent beyond this many digits' reach counts as this value.
    constexpr std::int64_t EXPONENT_CLAMP = 19999;

    // Every halfway point between two doubles has at most 767 significant digits, so digits past
    // this limit only matter through whether any of them is non-zero.
    constexpr int MAX_KEPT_DIGITS = 780;

    bool IsDigit(char c)
    {
        return c >= '0' && c <= '9';
    }

    bool IsSpace(char c)
    {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }

    // Writes the decimal digits of v at out and returns the position after them.
    char* WriteExponent(char* out, std::int64_t v)
    {
        return std::to_chars(out, out + 24, v).ptr;
    }
}

double orvex_strtod(const char* text, char** end)
{
    const char* p = text;
    while (IsSpace(*p))
    {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }

    const char* intStart = p;
    while (IsDigit(*p))
    {
        ++p;
    }
    const char* intEnd = p;
    const char* fracStart = p;
    const char* fracEnd = p;
    if (*p == '.')
    {
        fracStart = ++p;
        while (IsDigit(*p))
        {
            ++p;
        }
        fracEnd = p;
    }
    if (intEnd == intStart && fracEnd == fracStart)
    {
        if (end != nullptr)
        {
            *end = const_cast<char*>(text);
        }
        return 0.0;
    }

    std::int64_t writtenExponent = 0;
    if (*p == 'e' || *p == 'E')
    {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (*q == '+' || *q == '-')
        {
            negativeExponent = *q == '-';
            ++q;
        }
        if (IsDigit(*q))
        {
            while (IsDigit(*q))
            {
                if (writtenExponent <= EXPONENT_CLAMP)
                {
                    writtenExponent = writtenExponent * 10 + (*q - '0');
                }
                ++q;
            }
            if (writtenExponent > EXPONENT_CLAMP)
            {
                writtenExponent = EXPONENT_CLAMP;
            }
            if (negativeExponent)
            {
                writtenExponent = -writtenExponent;
            }
            p = q;
        }
    }
    if (end != nullptr)
    {
        *end = const_cast<char*>(p);
    }

    // Significant digits: integer and fraction digits without leading and trailing zeros.
    // value = digits * 10^exponent10
    char buffer[MAX_KEPT_DIGITS + 32];
    int kept = 0;
    std::int64_t exponent10 = writtenExponent - (fracEnd - fracStart);
    std::int64_t pendingZeros = 0;
    bool truncatedNonZero = false;
    std::int64_t dropped = 0;
    auto take = [&](char c) {
        if (c == '0')
        {
            if (kept > 0)
            {
                ++pendingZeros;
            }
            return;
        }
        // A non-zero digit: the zeros held back since the last one are significant.
        while (pendingZeros > 0 && kept < MAX_KEPT_DIGITS)
        {
            buffer[kept++] = '0';
            --pendingZeros;
        }
        if (kept < MAX_KEPT_DIGITS)
        {
            buffer[kept++] = c;
        }
        else
        {
            dropped += pendingZeros + 1;
            pendingZeros = 0;
            truncatedNonZero = true;
        }
    };
    for (const char* c = intStart; c != intEnd; ++c)
    {
        take(*c);
    }
    for (const char* c = fracStart; c != fracEnd; ++c)
    {
        take(*c);
    }
    if (kept == 0)
    {
        return negative ? -0.0 : 0.0;
    }
    // Trailing zeros only move the exponent; digits beyond the limit are replaced by one
    // non-zero digit that keeps the value off any halfway point.
    exponent10 += pendingZeros + dropped;
    if (truncatedNonZero)
    {
        buffer[kept++] = '1';
        --exponent10;
    }

    double value = 0;
    // The value lies in [10^(magnitude-1), 10^magnitude).
    const std::int64_t magnitude = exponent10 + kept;
    if (magnitude > 310)
    {
        value = HUGE_VAL;
    }
    else if (magnitude < -330)
    {
        value = 0.0;
    }
    else
    {
        char* tail = buffer + kept;
        *tail++ = 'e';
        tail = WriteExponent(tail, exponent10);
        const std::from_chars_result result = std::from_chars(buffer, tail, value, std::chars_format::scientific);
        if (result.ec == std::errc::result_out_of_range)
        {
            value = magnitude > 0 ? HUGE_VAL : 0.0;
        }
    }
    return negative ? -value : value;
}
}
}
