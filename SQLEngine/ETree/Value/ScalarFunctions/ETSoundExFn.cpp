/*
 * Reduces text to a first letter and three digits. RetrieveData hands the argument's bytes to
 * SoundExHelper, which rewrites them in place, using the lookup built from the code table, and
 * copies the code out last.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSoundExFn.h"

#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace SQLEngine {

template <typename StringT>
std::array<char, 128> ETSoundExFn<StringT>::MakeLookup()
{
    std::array<char, 128> lookup;
    lookup.fill('0');
    for (const ETSoundExCodeRow& row : ET_SOUNDEX_CODE_TABLE)
    {
        for (const char* letter = row.m_letters; '\0' != *letter; ++letter)
        {
            lookup[static_cast<unsigned char>(*letter)] = row.m_code;
        }
    }
    return lookup;
}

template <typename StringT>
const std::array<char, 128> ETSoundExFn<StringT>::s_transformLookup = ETSoundExFn<StringT>::MakeLookup();

template <typename StringT>
char ETSoundExFn<StringT>::Transform(char c)
{
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= 0x80)
    {
        throw SESqlErrorException(SESqlError(InvalidArgForSoundExFn));
    }
    return s_transformLookup[code];
}

template <typename StringT>
bool ETSoundExFn<StringT>::SoundExHelper(std::string& text, Support::SqlData* result)
{
    if (text.empty())
    {
        result->SetLength(0);
        return false;
    }
    for (char& c : text)
    {
        if (('a' <= c) && ('z' >= c))
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    // H and W go before coding, so equal codes on either side of them become neighbours and merge;
    // the first letter stays whatever it is.
    text.erase(std::remove_if(text.begin() + 1, text.end(), IsHOrW), text.end());
    const char first = text[0];
    std::transform(text.begin(), text.end(), text.begin(), Transform);
    // Runs merge while the zeros still stand, so equal codes parted by a vowel both survive.
    // ASHCRAFT loses its H, codes to 0226013, merges to 026013, and ends as A261.
    text.erase(std::unique(text.begin(), text.end()), text.end());
    text[0] = first;
    text.erase(std::remove(text.begin() + 1, text.end(), '0'), text.end());
    // Pads a short code with zeros and cuts a long one.
    text.resize(CODE_LENGTH, '0');
    result->SetLength(static_cast<unsigned int>(CODE_LENGTH));
    std::memcpy(result->GetBuffer(), text.data(), CODE_LENGTH);
    return false;
}

template class ETSoundExFn<std::string>;
template class ETSoundExFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
