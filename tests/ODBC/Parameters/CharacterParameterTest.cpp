/*
 * Checks that the declared length of a character parameter limits characters and not bytes or
 * UTF-16 units, and that a huge declared length does no harm. Each test binds a buffer, steps the
 * input iterator to the first parameter set, where a value that is too long is reported, and reads
 * the converted bytes from the parameter's source.
 */
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "ODBC/Parameters/ParameterFixture.h"
#include "Support/IWStringConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
// A wide value of `count` copies of one code point, in UTF-16 code units.
std::vector<SQLWCHAR> Repeat(char32_t codePoint, int count)
{
    std::vector<SQLWCHAR> units;
    for (int index = 0; index < count; ++index)
    {
        // Code points above U+FFFF need a surrogate pair. For U+1F600 the remainder is 0xF600; its
        // upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
        if (codePoint > 0xFFFF)
        {
            units.push_back(static_cast<SQLWCHAR>(0xD800 + ((codePoint - 0x10000) >> 10)));
            units.push_back(static_cast<SQLWCHAR>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        }
        else
        {
            units.push_back(static_cast<SQLWCHAR>(codePoint));
        }
    }
    return units;
}

// The declared length of a character parameter counts characters, whatever
// their size in the parameter's encoding.
struct CharacterCase
{
    const char* name;
    SQLSMALLINT sqlType;
    char32_t codePoint;
    int count;
    // The SQLSTATE expected from the first step, or "" when the value fits.
    const char* state;
};

class CharacterLimits : public ParameterFixture, public ::testing::WithParamInterface<CharacterCase>
{
};

TEST_P(CharacterLimits, CountCharactersNotBytes)
{
    const CharacterCase& c = GetParam();
    std::vector<SQLWCHAR> value = Repeat(c.codePoint, c.count);
    // ODBC takes the length in bytes even for wide data: ten copies of U+1F600 are 20 units and 40
    // bytes, yet only 10 characters.
    SQLLEN length = static_cast<SQLLEN>(value.size() * sizeof(SQLWCHAR));
    // Every case declares a length of 10, so the counts 10 and 11 lie on either side of the limit.
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_WCHAR, c.sqlType, 10, 0, value.data(), length, &length))
        << State();
    std::unique_ptr<InputParamSetIter> input = MakeInput(1);
    ASSERT_EQ(c.state, StateOf([&] { input->Next(); }));
    if ('\0' != c.state[0])
    {
        // Rows and parameters count from 1 in the reported error.
        EXPECT_EQ(1, m_errorRow);
        EXPECT_EQ(1, m_errorColumn);
        return;
    }
    std::vector<Orvex::DSI::IParameterSource*> sources;
    input->GetParameterSet()->GetParamSources(sources);
    Orvex::DSI::IParameterSource* source = sources[0];
    std::uint32_t bytes = 0;
    ASSERT_NE(nullptr, source->GetInputData(bytes));
    // The value arrives whole, in the parameter's encoding.
    Orvex::Support::orvex_wstring expected;
    Orvex::Support::orvex_wstring::GetStringConverter()->ConvertToWString(
        reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(length), Orvex::Support::ENC_UTF_16LE, expected);
    // The expected size is worked out from the source's own encoding, so the test holds whichever
    // encoding the parameter uses.
    EXPECT_EQ(static_cast<std::uint32_t>(
                  Orvex::Support::orvex_wstring::GetStringConverter()->GetLengthAsEncoding(expected, source->GetEncoding())),
              bytes);
}

// The accepted cases would fail under a wrong way of counting: ten U+00E9 take 20 bytes in UTF-8,
// and ten U+1F600 take 20 units in UTF-16.
INSTANTIATE_TEST_SUITE_P(
    CharacterParameter,
    CharacterLimits,
    ::testing::Values(
        CharacterCase{"TenAsciiCharacters", SQL_VARCHAR, U'a', 10, ""},
        CharacterCase{"ElevenAsciiCharacters", SQL_VARCHAR, U'a', 11, "22001"},
        CharacterCase{"TenTwoByteCharacters", SQL_VARCHAR, U'\u00E9', 10, ""},
        CharacterCase{"ElevenTwoByteCharacters", SQL_VARCHAR, U'\u00E9', 11, "22001"},
        CharacterCase{"TenThreeByteCharacters", SQL_CHAR, U'\u20AC', 10, ""},
        CharacterCase{"TenFourByteCharacters", SQL_VARCHAR, U'\U0001F600', 10, ""},
        CharacterCase{"ElevenFourByteCharacters", SQL_VARCHAR, U'\U0001F600', 11, "22001"},
        CharacterCase{"TenSurrogatePairsIntoWide", SQL_WVARCHAR, U'\U0001F600', 10, ""},
        CharacterCase{"ElevenSurrogatePairsIntoWide", SQL_WVARCHAR, U'\U0001F600', 11, "22001"}),
    [](const ::testing::TestParamInfo<CharacterCase>& info) { return info.param.name; });
}

namespace
{
using CharacterParameterTest = ParameterFixture;

TEST_F(CharacterParameterTest, AHugeDeclaredLengthDoesNotSizeTheHolder)
{
    char text[] = "abc";
    SQLLEN length = SQL_NTS;
    // The declared length is about four billion while the value has three bytes, so a holder sized
    // by the declaration would ask for gigabytes. SQL_NTS makes the terminator decide the real
    // length.
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR, 4000000000u, 0, text, 0, &length))
        << State();
    std::unique_ptr<InputParamSetIter> input = MakeInput(1);
    ASSERT_EQ("", StateOf([&] { ASSERT_TRUE(input->Next()); }));
    std::vector<Orvex::DSI::IParameterSource*> sources;
    input->GetParameterSet()->GetParamSources(sources);
    std::uint32_t bytes = 0;
    const void* data = sources[0]->GetInputData(bytes);
    ASSERT_NE(nullptr, data);
    // The data is read by its byte count, so the terminator must not be part of it.
    EXPECT_EQ("abc", std::string(static_cast<const char*>(data), bytes));
}
}
