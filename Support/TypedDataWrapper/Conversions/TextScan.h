#pragma once

#include <strings.h>

#include <string>

namespace Orvex
{
namespace Support
{

// The blank rules and special words shared by the text parsers. Only the
// space character is a blank.
struct TextScan
{
    // Skips leading and, when `trimEnd`, trailing spaces; false when nothing
    // else remains.
    static bool Trim(const char*& text, unsigned int& length, bool trimEnd)
    {
        while ((0 != length) && (' ' == *text))
        {
            ++text;
            --length;
        }
        while (trimEnd && (0 != length) && (' ' == text[length - 1]))
        {
            --length;
        }
        return 0 != length;
    }

    // A case-insensitive prefix of `word` of at least `minimum` characters
    // that is the whole text.
    static bool IsPrefixOf(const char* text, unsigned int length, const std::string& word,
                           unsigned int minimum)
    {
        return (length >= minimum) && (length <= word.size()) &&
               (0 == strncasecmp(text, word.c_str(), length));
    }

    static bool IsDigit(char c) { return (c >= '0') && (c <= '9'); }
};

} // namespace Support
} // namespace Orvex
