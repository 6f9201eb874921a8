#pragma once

#include <cstddef>
#include <string>

namespace Orvex {
namespace Support {

// In-place edits of standard byte strings. A pattern or replacement given as
// a NUL-terminated pointer is measured with strlen (null counts as empty);
// one given as pointer and count uses that many bytes. An empty pattern
// leaves the string unchanged. Replacement continues after the inserted text.

void ReplaceAll(std::string& text, const char* pattern, std::size_t patternLength, const char* replacement, std::size_t replacementLength);
void ReplaceAll(std::string& text, const char* pattern, std::size_t patternLength, const char* replacement);
void ReplaceAll(std::string& text, const char* pattern, std::size_t patternLength, const std::string& replacement);
void ReplaceAll(std::string& text, const char* pattern, const char* replacement, std::size_t replacementLength);
void ReplaceAll(std::string& text, const char* pattern, const char* replacement);
void ReplaceAll(std::string& text, const char* pattern, const std::string& replacement);
void ReplaceAll(std::string& text, const std::string& pattern, const char* replacement, std::size_t replacementLength);
void ReplaceAll(std::string& text, const std::string& pattern, const char* replacement);
void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement);

void ReplaceAll(std::string& text, char pattern, const char* replacement);
void ReplaceAll(std::string& text, char pattern, const char* replacement, std::size_t replacementLength);
void ReplaceAll(std::string& text, char pattern, const std::string& replacement);

void ReplaceAll(std::string& text, const char* pattern, std::size_t patternLength, char replacement);
void ReplaceAll(std::string& text, const char* pattern, char replacement);
void ReplaceAll(std::string& text, const std::string& pattern, char replacement);

void ReplaceAll(std::string& text, char pattern, char replacement);

// After a removal the search continues where the removed text stood, so the
// bytes that follow are examined as well.
void RemoveAll(std::string& text, char pattern);
void RemoveAll(std::string& text, const char* pattern, std::size_t patternLength);
void RemoveAll(std::string& text, const char* pattern);
void RemoveAll(std::string& text, const std::string& pattern);

// Remove leading or trailing blanks, vertical tabs, line feeds, tabs,
// carriage returns and form feeds.
std::string& LTrim(std::string& text);
std::string& RTrim(std::string& text);

void StrToUpper(std::string& text);
void StrToLower(std::string& text);
void StrToUpper(std::wstring& text);
void StrToLower(std::wstring& text);

} // namespace Support
} // namespace Orvex
