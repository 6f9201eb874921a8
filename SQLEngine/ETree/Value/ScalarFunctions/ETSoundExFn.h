#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSoundExCodeTable.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

#include <array>
#include <string>

namespace Orvex {
namespace SQLEngine {

// SOUNDEX(s): the four-character phonetic code of 7-bit text; the empty string for an empty s,
// "InvalidArgForSoundExFn" for any byte of 0x80 or above (in the wide instance, any character
// beyond 7-bit ASCII, as its UTF-8 bytes are examined).
template <typename StringT>
class ETSoundExFn : public ETUnaryFnT<unsigned char>
{
public:
    using ETUnaryFnT<unsigned char>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSoundExFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (RetrieveArgumentsOrNull(request))
        {
            return false;
        }
        std::string text = AsBytes(ETStringFnTraits<StringT>::Read(GetArgData(0)));
        return SoundExHelper(text, request.GetSqlData());
    }

private:
    static constexpr std::size_t CODE_LENGTH = 4;

    static std::array<char, 128> MakeLookup();

    static std::string AsBytes(std::string bytes) { return bytes; }
    static std::string AsBytes(const Support::orvex_wstring& text) { return text.GetAsUTF8(); }

    // The code of a 7-bit character, the table read by the unsigned byte.
    static char Transform(char c);
    static bool IsHOrW(char c) { return ('H' == c) || ('W' == c); }
    // Codes `text` (altering it) into `result`; nothing is written when a byte is refused.
    static bool SoundExHelper(std::string& text, Support::SqlData* result);

    static const std::array<char, 128> s_transformLookup;
};

extern template class ETSoundExFn<std::string>;
extern template class ETSoundExFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
