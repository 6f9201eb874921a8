#pragma once

#include "Support/EncodingType.h"

#include <sqlext.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace ETTestSupport {

// The characters a, e acute, euro sign, a face outside the BMP and b, in each encoding; a text is
// a repetition of them, so that character widths differ between source and target.
struct Recoding
{
    const char* name;
    short sourceType;
    Orvex::Support::EncodingType sourceEncoding;
    std::vector<std::string> sourceCharacters;
    short targetType;
    Orvex::Support::EncodingType targetEncoding;
    std::vector<std::string> targetCharacters;
};

inline const std::vector<Recoding> RECODINGS = {
    {"Utf8ToUtf16", SQL_LONGVARCHAR, Orvex::Support::ENC_UTF_8,
        {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "b"}, SQL_WLONGVARCHAR, Orvex::Support::ENC_UTF_16LE,
        {std::string("a\0", 2), std::string("\xE9\0", 2), std::string("\xAC\x20", 2),
            std::string("\x3D\xD8\x00\xDE", 4), std::string("b\0", 2)}},
    {"NarrowToWide", SQL_LONGVARCHAR, Orvex::Support::ENC_LATIN1, {"a", "\xE9", "b"}, SQL_WLONGVARCHAR,
        Orvex::Support::ENC_UTF_16LE, {std::string("a\0", 2), std::string("\xE9\0", 2), std::string("b\0", 2)}},
    {"Utf8ToUtf32", SQL_LONGVARCHAR, Orvex::Support::ENC_UTF_8,
        {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "b"}, SQL_WLONGVARCHAR, Orvex::Support::ENC_UTF_32LE,
        {std::string("a\0\0\0", 4), std::string("\xE9\0\0\0", 4), std::string("\xAC\x20\0\0", 4),
            std::string("\x00\xF6\x01\x00", 4), std::string("b\0\0\0", 4)}},
};

inline void PrintTo(const Recoding& recoding, std::ostream* out)
{
    *out << recoding.name;
}

inline std::string Repeat(const std::vector<std::string>& characters, std::size_t count)
{
    std::string text;
    for (std::size_t index = 0; index < count; ++index)
    {
        text += characters[index % characters.size()];
    }
    return text;
}

} // namespace ETTestSupport
