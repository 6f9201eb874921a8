/*
 * Edits std::string text in place by replacing, removing, trimming and changing case. The
 * ReplaceAll overloads that take a text pattern or a text replacement turn their arguments into
 * pointer and count and meet in the five-argument form, which does the search. The char-for-char
 * form is a plain loop of its own. The RemoveAll overloads meet in the same way in their
 * pointer-and-count form. No state is kept between calls.
 */
#include "Support/orvex_string.h"

#include <cctype>
#include <cstring>
#include <cwctype>

namespace Orvex {
namespace Support {

namespace {

// Wider than the blank and tab that orvex_wstring::LTrim and RTrim cut.
const char* const TRIM_SET = " \v\n\t\r\f";

// A null pattern measures as 0, which the search functions treat as nothing to find.
std::size_t Measure(const char* text)
{
    return text ? std::strlen(text) : 0;
}

} // namespace

void ReplaceAll(
    std::string& text,
    const char* pattern,
    std::size_t patternLength,
    const char* replacement,
    std::size_t replacementLength)
{
    if (patternLength == 0 || !pattern)
    {
        return;
    }
    // Without this, a null replacement with a non-zero count would read past the end of the ""
    // used below. With it, each match is deleted.
    if (!replacement)
    {
        replacementLength = 0;
    }
    // Both arguments may point into text itself, and replace can move or overwrite those bytes, so
    // the loop works from copies.
    const std::string patternCopy(pattern, patternLength);
    const std::string replacementCopy(replacement ? replacement : "", replacementLength);
    std::string::size_type pos = 0;
    while ((pos = text.find(patternCopy, pos)) != std::string::npos)
    {
        text.replace(pos, patternLength, replacementCopy);
        // Stepping over the inserted text makes the loop end when the replacement contains the
        // pattern. With "a" to "aa" on "aba", pos goes 0, 2, 3, 5 and the result is "aabaa".
        pos += replacementLength;
    }
}

void ReplaceAll(std::string& text, const char* pattern, std::size_t patternLength, const char* replacement)
{
    ReplaceAll(text, pattern, patternLength, replacement, Measure(replacement));
}

void ReplaceAll(std::string& text, const char* pattern, std::size_t patternLength, const std::string& replacement)
{
    ReplaceAll(text, pattern, patternLength, replacement.data(), replacement.size());
}

void ReplaceAll(std::string& text, const char* pattern, const char* replacement, std::size_t replacementLength)
{
    ReplaceAll(text, pattern, Measure(pattern), replacement, replacementLength);
}

void ReplaceAll(std::string& text, const char* pattern, const char* replacement)
{
    ReplaceAll(text, pattern, Measure(pattern), replacement, Measure(replacement));
}

void ReplaceAll(std::string& text, const char* pattern, const std::string& replacement)
{
    ReplaceAll(text, pattern, Measure(pattern), replacement.data(), replacement.size());
}

void ReplaceAll(std::string& text, const std::string& pattern, const char* replacement, std::size_t replacementLength)
{
    ReplaceAll(text, pattern.data(), pattern.size(), replacement, replacementLength);
}

void ReplaceAll(std::string& text, const std::string& pattern, const char* replacement)
{
    ReplaceAll(text, pattern.data(), pattern.size(), replacement, Measure(replacement));
}

void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement)
{
    ReplaceAll(text, pattern.data(), pattern.size(), replacement.data(), replacement.size());
}

void ReplaceAll(std::string& text, char pattern, const char* replacement)
{
    // The address of one char is enough here, because the count of 1 means no terminator is looked
    // for.
    ReplaceAll(text, &pattern, 1, replacement, Measure(replacement));
}

void ReplaceAll(std::string& text, char pattern, const char* replacement, std::size_t replacementLength)
{
    ReplaceAll(text, &pattern, 1, replacement, replacementLength);
}

void ReplaceAll(std::string& text, char pattern, const std::string& replacement)
{
    ReplaceAll(text, &pattern, 1, replacement.data(), replacement.size());
}

void ReplaceAll(std::string& text, const char* pattern, std::size_t patternLength, char replacement)
{
    ReplaceAll(text, pattern, patternLength, &replacement, 1);
}

void ReplaceAll(std::string& text, const char* pattern, char replacement)
{
    ReplaceAll(text, pattern, Measure(pattern), &replacement, 1);
}

void ReplaceAll(std::string& text, const std::string& pattern, char replacement)
{
    ReplaceAll(text, pattern.data(), pattern.size(), &replacement, 1);
}

void ReplaceAll(std::string& text, char pattern, char replacement)
{
    // The length cannot change, so one pass without searching or copying does the work.
    for (char& c : text)
    {
        if (c == pattern)
        {
            c = replacement;
        }
    }
}

void RemoveAll(std::string& text, const char* pattern, std::size_t patternLength)
{
    if (patternLength == 0 || !pattern)
    {
        return;
    }
    const std::string patternCopy(pattern, patternLength);
    std::string::size_type pos = 0;
    while ((pos = text.find(patternCopy, pos)) != std::string::npos)
    {
        // pos stays put, so bytes before it are not looked at again: removing "ab" from "aabb"
        // erases at 1 and leaves "ab".
        text.erase(pos, patternLength);
    }
}

void RemoveAll(std::string& text, char pattern)
{
    RemoveAll(text, &pattern, 1);
}

void RemoveAll(std::string& text, const char* pattern)
{
    RemoveAll(text, pattern, Measure(pattern));
}

void RemoveAll(std::string& text, const std::string& pattern)
{
    RemoveAll(text, pattern.data(), pattern.size());
}

std::string& LTrim(std::string& text)
{
    // In an all-blank text the search gives npos, and erasing npos characters from 0 empties the
    // string.
    text.erase(0, text.find_first_not_of(TRIM_SET));
    return text;
}

std::string& RTrim(std::string& text)
{
    const std::string::size_type last = text.find_last_not_of(TRIM_SET);
    // When there is no character to keep, the erase starts at 0 and empties the string.
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

void StrToUpper(std::string& text)
{
    for (char& c : text)
    {
        // toupper is undefined for negative values other than EOF, so bytes above 127 must pass
        // through unsigned char. The mapping works byte by byte in the C locale, not on multi-byte
        // characters.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

void StrToLower(std::string& text)
{
    for (char& c : text)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}

void StrToUpper(std::wstring& text)
{
    for (wchar_t& c : text)
    {
        // One unit maps to one unit, so the length never changes.
        c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
    }
}

void StrToLower(std::wstring& text)
{
    for (wchar_t& c : text)
    {
        c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    }
}

} // namespace Support
} // namespace Orvex
