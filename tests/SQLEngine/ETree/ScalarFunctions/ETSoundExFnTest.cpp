/*
 * Runs a four-character phonetic coding function over short texts, crossing each text with every
 * encoding the support header lists. Both the byte-string and the wide instance are evaluated for
 * each pair, and whatever either raises is captured as a key, so refusals and codes are checked
 * the same way. The wide outcome is compared in every encoding, the byte-string one only for UTF-8
 * data.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETSoundExFn.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using Orvex::Support::EncodingType;
using Orvex::Support::orvex_wstring;
using ScalarFnTestSupport::Evaluate;
using ScalarFnTestSupport::ForInstance;
using ScalarFnTestSupport::Text;
using SQLEngineTestSupport::ThrownKey;

namespace {

struct SoundExCase
{
    const char* m_text; // nullptr for NULL
    const char* m_code; // or "NULL", or the key raised
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The null check
// matters because streaming a null char pointer is undefined.
void PrintTo(const SoundExCase& c, std::ostream* os) { *os << (c.m_text ? c.m_text : "NULL"); }

using SoundExParam = std::tuple<SoundExCase, EncodingType>;

class ETSoundExFnTest : public ::testing::TestWithParam<SoundExParam>
{
};

// The code is encoding-free for 7-bit text, so the wide instance gives it for data in every
// encoding; its four bytes go unchanged into a narrow result.
TEST_P(ETSoundExFnTest, CodesBothInstances)
{
    const SoundExCase& c = std::get<0>(GetParam());
    const EncodingType encoding = std::get<1>(GetParam());
    const ScalarFnTestSupport::Arg arg = (nullptr == c.m_text) ? ScalarFnTestSupport::Null() : Text(c.m_text);
    // Declared outside the lambdas, which fill them by reference; a call that throws leaves its
    // string empty, and the key is compared instead.
    std::string byteString;
    std::string wide;
    const std::string byteThrown = ThrownKey([&] {
        byteString = Evaluate<Orvex::SQLEngine::ETSoundExFn<std::string>>(
            ForInstance<std::string>({arg}), SQL_CHAR, encoding, Orvex::Support::ENC_UTF_8);
    });
    const std::string wideThrown = ThrownKey([&] {
        wide = Evaluate<Orvex::SQLEngine::ETSoundExFn<orvex_wstring>>(
            ForInstance<orvex_wstring>({arg}), SQL_CHAR, encoding, Orvex::Support::ENC_UTF_8);
    });
    EXPECT_EQ(c.m_code, "nothing thrown" == wideThrown ? wide : wideThrown) << "wide instance";
    if (Orvex::Support::ENC_UTF_8 == encoding)
    {
        EXPECT_EQ(c.m_code, "nothing thrown" == byteThrown ? byteString : byteThrown) << "byte-string instance";
    }
}

// "Ashcraft" gives A261: s and c share digit 2 and count once across the h, then r is 6 and f is
// 1. In "Tymczak" c and z merge, but the vowel before k lets 2 appear again: T522. The f of
// "Pfister" shares the digit of its P and is dropped. A leading non-letter is kept as it stands,
// and short codes are padded with zeros.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETSoundExFnTest,
    ::testing::Combine(::testing::Values(SoundExCase{"Robert", "R163"}, SoundExCase{"Rupert", "R163"},
                           SoundExCase{"robert", "R163"}, SoundExCase{"Ashcraft", "A261"},
                           SoundExCase{"Tymczak", "T522"}, SoundExCase{"Pfister", "P236"}, SoundExCase{"Lee", "L000"},
                           SoundExCase{"Hello", "H400"}, SoundExCase{"W", "W000"}, SoundExCase{"1abc", "1120"},
                           SoundExCase{"", ""}, SoundExCase{nullptr, "NULL"},
                           SoundExCase{"\xC3\xA9", "InvalidArgForSoundExFn"},
                           SoundExCase{"ab\xC3\xA9", "InvalidArgForSoundExFn"}),
        ::testing::ValuesIn(ScalarFnTestSupport::AllEncodings())),
    [](const ::testing::TestParamInfo<SoundExParam>& info) {
        const SoundExCase& c = std::get<0>(info.param);
        const std::string text = (nullptr == c.m_text) ? "NULL" : (*c.m_text ? c.m_text : "empty");
        // GoogleTest needs unique names within a suite; the index keeps them distinct whatever the
        // text contributes.
        return ScalarFnTestSupport::CaseName(text, std::get<1>(info.param)) + "_" + std::to_string(info.index);
    });

} // namespace
