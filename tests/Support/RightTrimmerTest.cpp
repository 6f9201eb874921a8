/*
 * Checks that trailing blanks and tabs are removed from encoded values, with lengths counted in
 * bytes. The parameterized test wraps each byte string in an attached value and trims it twice. A
 * separate test covers null and empty values.
 */
#include "Support/RightTrimmer.h"
#include "Support/TypedDataWrapper/SqlVarLengthAttachedType.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Support;

namespace {

struct TrimCase
{
    const char* m_name;
    EncodingType m_encoding;
    std::string m_bytes;
    std::uint32_t m_expectedLength;
};

// Builds the bytes by converting from UTF-8, for encodings whose blanks are awkward to write as
// literals.
std::string Encoded(const char* utf8, EncodingType encoding)
{
    return orvex_wstring(reinterpret_cast<const unsigned char*>(utf8), -3, ENC_UTF_8).GetAsAnsiString(encoding);
}

class RightTrimmerTest : public ::testing::TestWithParam<TrimCase>
{
};

} // namespace

TEST_P(RightTrimmerTest, TrimsTrailingBlanksAndTabs)
{
    const TrimCase& c = GetParam();
    AutoPtr<RightTrimmer> trimmer = RightTrimmer::CreateRightTrimmer(c.m_encoding);
    // The parameter is const but the attached buffer is not, so the test works on a copy.
    std::string bytes = c.m_bytes;
    SqlVarLengthAttachedType value(nullptr);
    value.AttachBuffer(reinterpret_cast<unsigned char*>(&bytes[0]), static_cast<unsigned int>(bytes.size()));
    value.SetNull(false);
    const RightTrimmer::Result result = trimmer->RightTrim(value);
    EXPECT_EQ(result.second, c.m_expectedLength);
    ASSERT_NE(result.first, nullptr);
    // Compares the bytes and not the address, so a result held in another buffer passes too.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(result.first), result.second), c.m_bytes.substr(0, c.m_expectedLength));
    // A second call reuses the trimmer's state and gives the same answer.
    EXPECT_EQ(trimmer->RightTrim(value).second, c.m_expectedLength);
}

// The wide cases give their size explicitly because the literals contain zero bytes. In Utf16LE,
// six bytes hold 'a', a blank and a tab, leaving 2. Utf16BEKeepsOtherUnits ends in the unit
// 0x2000, which contains the byte 0x20 but is no blank, so all 4 stay.
INSTANTIATE_TEST_SUITE_P(
    Encodings,
    RightTrimmerTest,
    ::testing::Values(
        TrimCase{"Utf8MixedBlanks", ENC_UTF_8, "ab \t ", 2},
        TrimCase{"Utf8AllBlanks", ENC_UTF_8, "   ", 0},
        TrimCase{"Utf8NoBreakSpaceKept", ENC_UTF_8, "a\xC2\xA0", 3},
        TrimCase{"Latin1", ENC_LATIN1, "x\t", 1},
        TrimCase{"Utf16LE", ENC_UTF_16LE, std::string("a\0 \0\t\0", 6), 2},
        TrimCase{"Utf16BE", ENC_UTF_16BE, std::string("\0a\0 ", 4), 2},
        TrimCase{"Utf16BEKeepsOtherUnits", ENC_UTF_16BE, std::string("\0a\x20\0", 4), 4},
        TrimCase{"Utf32LE", ENC_UTF_32LE, std::string("a\0\0\0 \0\0\0", 8), 4},
        TrimCase{"Utf32BE", ENC_UTF_32BE, std::string("\0\0\0a\0\0\0\t", 8), 4},
        TrimCase{"EbcdicCopying", ENC_IBM037, Encoded("ab \t", ENC_IBM037), 2},
        TrimCase{"ShiftJisCopying", ENC_SHIFT_JIS, Encoded("\xE6\x97\xA5 ", ENC_SHIFT_JIS), 2}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.m_name); });

TEST(RightTrimmerNullTest, NullAndEmptyValues)
{
    for (EncodingType encoding : {ENC_UTF_8, ENC_UTF_16LE, ENC_IBM037})
    {
        AutoPtr<RightTrimmer> trimmer = RightTrimmer::CreateRightTrimmer(encoding);
        unsigned char byte = 'x';
        SqlVarLengthAttachedType value(nullptr);
        value.AttachBuffer(&byte, 0);
        value.SetNull(true);
        EXPECT_EQ(trimmer->RightTrim(value).first, nullptr);
        EXPECT_EQ(trimmer->RightTrim(value).second, 0u);
        value.SetNull(false);
        // An empty value keeps its buffer address, which tells it apart from a null value.
        EXPECT_EQ(trimmer->RightTrim(value).first, &byte);
        EXPECT_EQ(trimmer->RightTrim(value).second, 0u);
    }
}
