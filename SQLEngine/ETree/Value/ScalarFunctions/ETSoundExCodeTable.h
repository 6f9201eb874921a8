#pragma once

namespace Orvex {
namespace SQLEngine {

// The SOUNDEX code of each upper-case letter that has one; every other 7-bit code is '0'.
struct ETSoundExCodeRow
{
    char m_code;
    const char* m_letters;
};

constexpr ETSoundExCodeRow ET_SOUNDEX_CODE_TABLE[] = {
    {'1', "BFPV"},
    {'2', "CGJKQSXZ"},
    {'3', "DT"},
    {'4', "L"},
    {'5', "MN"},
    {'6', "R"},
    {'H', "H"},
    {'W', "W"},
};

} // namespace SQLEngine
} // namespace Orvex
