/*
 * Runs the nodes behind CHAR, SPACE and REPEAT over scripted arguments and compares the bytes, the
 * null flag or the thrown error with values written out by hand. The single-node checks follow one
 * path: build the arguments, build the node from their types and list, open it, then read through
 * a result request. CHAR loops over the encodings inside the test, while SPACE and REPEAT cross
 * their cases with the encodings, so a failing pair shows up as a test of its own. Two further
 * checks cover a result read in two pieces and the upper limit on the length of a repeated text.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETCharFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRepeatFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSpaceFn.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using Orvex::SQLEngine::ETCharFn;
using Orvex::SQLEngine::ETRepeatFn;
using Orvex::SQLEngine::ETSpaceFn;
using Orvex::Support::EncodingType;
using ScalarFnTestSupport::Arg;
using ScalarFnTestSupport::Evaluate;
using ScalarFnTestSupport::Hex;
using ScalarFnTestSupport::Int;
using ScalarFnTestSupport::Null;
using ScalarFnTestSupport::ResultRequest;
using ScalarFnTestSupport::ScalarFnArgs;
using ScalarFnTestSupport::Text;
using SQLEngineTestSupport::ThrownKeyAndFirstParameter;

namespace {

constexpr auto UTF8 = Orvex::Support::ENC_UTF_8;
constexpr auto UTF16 = Orvex::Support::ENC_UTF_16LE;

// One code and the result expected for it. The expected text is compared with lower-case hex
// digits, so the word NULL can never be mistaken for a byte.
struct CharCase
{
    const char* m_name;
    Arg m_code;
    const char* m_hex; // or "NULL"
};

class ETCharFnTest : public ::testing::TestWithParam<CharCase>
{
};

// The byte is stored as it is, whatever the result's encoding.
TEST_P(ETCharFnTest, StoresOneByteOrNull)
{
    const CharCase& c = GetParam();
    for (EncodingType encoding : ScalarFnTestSupport::AllEncodings())
    {
        ScalarFnArgs args({c.m_code}, encoding);
        ETCharFn node(args.Types(), args.List());
        node.Open();
        ResultRequest result(SQL_CHAR, encoding);
        EXPECT_FALSE(node.RetrieveData(result.Get()));
        // The null flag is turned into a word before the comparison, so a null result cannot pass
        // for one that merely has no bytes.
        const bool isNull = result.Get().GetSqlData()->IsNull();
        EXPECT_EQ(c.m_hex, isNull ? std::string("NULL") : Hex(ETTestSupport::Shown(result.Get())))
            << ScalarFnTestSupport::EncodingName(encoding);
    }
}

// The cases sit on both sides of the accepted range 0 to 255. Codes outside it must give NULL
// rather than their low byte: 256 cut to eight bits would be 00, and -1 would be ff.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETCharFnTest,
    ::testing::Values(CharCase{"A", Int("65"), "41"}, CharCase{"zero", Int("0"), "00"},
        CharCase{"max", Int("255"), "ff"}, CharCase{"above", Int("256"), "NULL"},
        CharCase{"minusOne", Int("-1"), "NULL"}, CharCase{"intMin", Int("-2147483648"), "NULL"},
        CharCase{"null", Null(SQL_INTEGER), "NULL"}),
    [](const ::testing::TestParamInfo<CharCase>& info) { return std::string(info.param.m_name); });

// The expected result is held as a number of spaces, because its bytes differ with the encoding.
// Zero means an empty, non-null string, which is why NULL needs the separate value -1.
struct SpaceCase
{
    const char* m_name;
    Arg m_count;
    int m_spaces; // -1 for NULL
};

using SpaceParam = std::tuple<SpaceCase, EncodingType>;

class ETSpaceFnTest : public ::testing::TestWithParam<SpaceParam>
{
};

TEST_P(ETSpaceFnTest, GivesUpTo255SpacesInTheEncoding)
{
    const SpaceCase& c = std::get<0>(GetParam());
    const EncodingType encoding = std::get<1>(GetParam());
    ScalarFnArgs args({c.m_count}, encoding);
    ETSpaceFn node(args.Types(), args.List(), encoding);
    node.Open();
    ResultRequest result(SQL_WCHAR, encoding);
    EXPECT_FALSE(node.RetrieveData(result.Get()));
    // The null case has to leave here: below, m_spaces is cast to an unsigned size, and -1 would
    // become a huge length.
    if (c.m_spaces < 0)
    {
        EXPECT_TRUE(result.Get().GetSqlData()->IsNull());
        return;
    }
    EXPECT_EQ(ScalarFnTestSupport::Encoded(std::string(static_cast<std::size_t>(c.m_spaces), ' ').c_str(), encoding),
        ETTestSupport::Shown(result.Get()));
}

// A negative count gives an empty string, not NULL, and a count above 255 is cut to 255 without an
// error. Only a null count gives NULL.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETSpaceFnTest,
    ::testing::Combine(::testing::Values(SpaceCase{"three", Int("3"), 3}, SpaceCase{"zero", Int("0"), 0},
                           SpaceCase{"negative", Int("-5"), 0}, SpaceCase{"max", Int("255"), 255},
                           SpaceCase{"thousandIsCapped", Int("1000"), 255}, SpaceCase{"null", Null(SQL_INTEGER), -1}),
        ::testing::ValuesIn(ScalarFnTestSupport::AllEncodings())),
    [](const ::testing::TestParamInfo<SpaceParam>& info) {
        return ScalarFnTestSupport::CaseName(std::get<0>(info.param).m_name, std::get<1>(info.param));
    });

// Ten spaces in UTF-16 take 20 bytes. A first request for 8 bytes at offset 0 yields four spaces
// and answers true, as more is left; the second starts at byte 8, has no limit, and yields the
// other 12 bytes with the answer false. Offsets and limits count bytes, not characters.
TEST(ETSpaceFnPiecesTest, PiecesEqualTheWhole)
{
    ScalarFnArgs args({Int("10")}, UTF16);
    ETSpaceFn node(args.Types(), args.List(), UTF16);
    node.Open();
    ResultRequest first(SQL_WCHAR, UTF16, 0, 8);
    EXPECT_TRUE(node.RetrieveData(first.Get()));
    EXPECT_EQ("20 00 20 00 20 00 20 00", Hex(ETTestSupport::Shown(first.Get())));
    ResultRequest rest(SQL_WCHAR, UTF16, 8, -1);
    EXPECT_FALSE(node.RetrieveData(rest.Get()));
    EXPECT_EQ(12u, rest.Get().GetSqlData()->GetLength());
    EXPECT_EQ(ETTestSupport::Shown(first.Get()) + ETTestSupport::Shown(rest.Get()),
        ScalarFnTestSupport::Encoded("          ", UTF16));
}

struct RepeatCase
{
    const char* m_name;
    std::vector<Arg> m_args;
    const char* m_result;
};

using RepeatParam = std::tuple<RepeatCase, EncodingType>;

class ETRepeatFnTest : public ::testing::TestWithParam<RepeatParam>
{
};

// The bytes repeat unchanged, so the one class serves narrow and wide data alike.
TEST_P(ETRepeatFnTest, RepeatsTheBytes)
{
    const RepeatCase& c = std::get<0>(GetParam());
    const EncodingType encoding = std::get<1>(GetParam());
    EXPECT_EQ(c.m_result, Evaluate<ETRepeatFn>(c.m_args, SQL_VARCHAR, encoding));
    // The same bytes are declared wide in a copy, since the case itself is const. Only the first
    // argument changes type; the count keeps its own.
    std::vector<Arg> wide = c.m_args;
    wide[0].m_sqlType = SQL_WVARCHAR;
    EXPECT_EQ(c.m_result, Evaluate<ETRepeatFn>(wide, SQL_WVARCHAR, encoding));
}

// A count of 0 gives an empty string but a negative count gives NULL, unlike SPACE, where both
// give an empty string. A null in either argument gives NULL.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETRepeatFnTest,
    ::testing::Combine(::testing::Values(RepeatCase{"ab3", {Text("ab"), Int("3")}, "ababab"},
                           RepeatCase{"eAcute2", {Text("é"), Int("2")}, "éé"},
                           RepeatCase{"zeroCount", {Text("ab"), Int("0")}, ""},
                           RepeatCase{"negativeCount", {Text("ab"), Int("-1")}, "NULL"},
                           RepeatCase{"emptyString", {Text(""), Int("5")}, ""},
                           RepeatCase{"nullString", {Null(), Int("2")}, "NULL"},
                           RepeatCase{"nullCount", {Text("ab"), Null(SQL_INTEGER)}, "NULL"}),
        ::testing::ValuesIn(ScalarFnTestSupport::AllEncodings())),
    [](const ::testing::TestParamInfo<RepeatParam>& info) {
        return ScalarFnTestSupport::CaseName(std::get<0>(info.param).m_name, std::get<1>(info.param));
    });

// The count is kept as text because the scripted integer argument is built from text. The last
// field is the error key with its first parameter, or "nothing thrown" when the call must succeed.
struct RepeatLimitCase
{
    const char* m_name;
    const char* m_text;
    const char* m_count;
    const char* m_thrown;
};

class ETRepeatFnLimitTest : public ::testing::TestWithParam<RepeatLimitCase>
{
};

// The length is formed in 64 bits and checked before the holder grows: a product that would wrap
// 32 bits (4 bytes times 2^30 is 2^32, 0 when wrapped) is refused, not under-allocated.
TEST_P(ETRepeatFnLimitTest, LongResultsAreRefusedBeforeAllocating)
{
    const RepeatLimitCase& c = GetParam();
    ScalarFnArgs args({Text(c.m_text), Int(c.m_count)}, UTF8);
    ETRepeatFn node(args.Types(), args.List());
    node.Open();
    ResultRequest result(SQL_VARCHAR, UTF8);
    EXPECT_EQ(c.m_thrown, ThrownKeyAndFirstParameter([&] { node.RetrieveData(result.Get()); }));
    // The length is looked at only when the call succeeds, since a refused call leaves no result
    // to measure.
    if (std::string("nothing thrown") == c.m_thrown)
    {
        EXPECT_EQ(ETRepeatFn::MAX_RESULT_BYTES, result.Get().GetSqlData()->GetLength());
    }
}

// Two bytes times 8388608 is 16777216, exactly the limit, and one repetition more makes 16777218,
// the number the error reports. The reported length is the full 64-bit product, so the wrapping
// case must name 4294967296 and not 0.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETRepeatFnLimitTest,
    ::testing::Values(RepeatLimitCase{"atTheLimit", "ab", "8388608", "nothing thrown"},
        RepeatLimitCase{"justAbove", "ab", "8388609", "RepeatResultTooLong 16777218"},
        RepeatLimitCase{"wouldWrap32Bits", "abcd", "1073741824", "RepeatResultTooLong 4294967296"},
        RepeatLimitCase{"maxCount", "x", "2147483647", "RepeatResultTooLong 2147483647"}),
    [](const ::testing::TestParamInfo<RepeatLimitCase>& info) { return std::string(info.param.m_name); });

} // namespace
