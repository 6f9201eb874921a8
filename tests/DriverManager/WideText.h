/*
 * Lets tests keep expected values as UTF-8 and compare them with what the wide-character functions
 * take and return. The two functions undo each other for well-formed text, with surrogate pairs
 * for characters above U+FFFF. Neither one reports malformed input, so callers must pass complete
 * sequences. Lengths count SQLWCHAR units, not characters or bytes.
 */
#pragma once
// UTF-8 to and from the driver manager's SQLWCHAR (UTF-16 under unixODBC).

#include <sql.h>
#include <sqlucode.h>

#include <string>

namespace Orvex::ManagerTest {

using WideString = std::basic_string<SQLWCHAR>;

inline WideString ToWide(const std::string& in_text)
{
    WideString out;
    for (std::size_t i = 0; i < in_text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(in_text[i]);
        const int extra = (lead < 0x80) ? 0 : (lead < 0xE0) ? 1 : (lead < 0xF0) ? 2 : 3;
        // The mask keeps the payload bits of the lead byte. For E4 B8 AD, extra is 2 and the mask
        // 0x0F, so code goes from 4 to 0x138 to 0x4E2D.
        char32_t code = (0 == extra) ? lead : (lead & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k)
        {
            code = (code << 6) | (static_cast<unsigned char>(in_text[i + k]) & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (code >= 0x10000)
        {
            // Leaves 20 bits, ten for each half: U+1F600 becomes 0xF600 and then D83D DE00.
            code -= 0x10000;
            out.push_back(static_cast<SQLWCHAR>(0xD800 + (code >> 10)));
            out.push_back(static_cast<SQLWCHAR>(0xDC00 + (code & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<SQLWCHAR>(code));
        }
    }
    return out;
}

inline std::string ToUtf8(const SQLWCHAR* in_text, std::size_t in_length)
{
    std::string out;
    for (std::size_t i = 0; i < in_length; ++i)
    {
        char32_t code = in_text[i];
        // The length check keeps a high surrogate in the last position from reading beyond the
        // text.
        if ((code >= 0xD800) && (code < 0xDC00) && (i + 1 < in_length))
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (in_text[++i] - 0xDC00);
        }
        if (code < 0x80)
        {
            out.push_back(static_cast<char>(code));
        }
        else if (code < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

} // namespace Orvex::ManagerTest
