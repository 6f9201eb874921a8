/*
 * Checks that the left and right trim nodes remove blanks from their own end of a string and
 * nothing else. Each case is crossed with every encoding and handed to CheckBothInstances with two
 * expected texts, because the byte-string instance strips more characters than the other one. A
 * separate test reads a trimmed result in two requests to show that offsets refer to the trimmed
 * text.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETLTrimFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRTrimFn.h"

#include <gtest/gtest.h>

#include <string>

using ScalarFnTestSupport::CheckBothInstances;
using ScalarFnTestSupport::Null;
using ScalarFnTestSupport::ParamName;
using ScalarFnTestSupport::ResultRequest;
using ScalarFnTestSupport::ScalarFnArgs;
using ScalarFnTestSupport::StringCase;
using ScalarFnTestSupport::StringParam;
using ScalarFnTestSupport::Text;

namespace {

const auto ENCODINGS = ::testing::ValuesIn(ScalarFnTestSupport::AllEncodings());

// The first expected text belongs to the byte-string instance, which also strips line feed,
// vertical tab, form feed and carriage return. The second belongs to the instance that strips just
// space and tab: "\t\nab" loses its tab, then stops at the line feed and gives "\nab".
class ETLTrimFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETLTrimFnTest, RemovesLeadingBlanks)
{
    CheckBothInstances<Orvex::SQLEngine::ETLTrimFn>(GetParam(), SQL_VARCHAR);
}

// Byte-string trims are shown on UTF-8 data: in the wider encodings a blank's zero bytes are not
// blank bytes.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETLTrimFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"spaces", {Text("  ab ")}, "ab ", "ab ", false},
        StringCase{"tabLf", {Text("\t\nab")}, "ab", "\nab", false},
        StringCase{"vtFfCr", {Text("\x0B\x0C\rab")}, "ab", "\x0B\x0C\rab", false},
        StringCase{"noBreakSpaceKept", {Text("\xC2\xA0" "ab")}, "\xC2\xA0" "ab", "\xC2\xA0" "ab", false},
        StringCase{"onlySpaces", {Text("   ")}, "", "", false},
        StringCase{"empty", {Text("")}, "", "", true},
        StringCase{"null", {Null()}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETRTrimFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETRTrimFnTest, RemovesTrailingBlanks)
{
    CheckBothInstances<Orvex::SQLEngine::ETRTrimFn>(GetParam(), SQL_VARCHAR);
}

// Leading blanks must survive here: "  ab " becomes "  ab". The no-break space is the bytes C2 A0
// in UTF-8, and taking A0 alone for a blank would leave a broken character.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETRTrimFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"spaces", {Text("  ab ")}, "  ab", "  ab", false},
        StringCase{"crLf", {Text("ab\r\n")}, "ab", "ab\r\n", false},
        StringCase{"tab", {Text("ab \t")}, "ab", "ab", false},
        StringCase{"noBreakSpaceKept", {Text("ab\xC2\xA0")}, "ab\xC2\xA0", "ab\xC2\xA0", false},
        StringCase{"onlyBlanks", {Text(" \t ")}, "", "", false},
        StringCase{"empty", {Text("")}, "", "", true},
        StringCase{"null", {Null()}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

// Each piece retrieves and trims the argument again; the pieces join to the whole.
template <typename Fn>
void CheckPieces(const char* value, const char* firstPiece, const char* rest)
{
    ScalarFnArgs args({Text(value)}, Orvex::Support::ENC_UTF_8);
    Fn node(args.Types(), args.List());
    node.Open();
    // Offset 0 with room for 3 bytes: the true return says that more data follows.
    ResultRequest first(SQL_VARCHAR, Orvex::Support::ENC_UTF_8, 0, 3);
    EXPECT_TRUE(node.RetrieveData(first.Get()));
    EXPECT_EQ(firstPiece, first.Shown());
    // Offset 3 counts from the start of the trimmed text. For "  abcdef" that leaves "def";
    // counted in the untrimmed argument it would leave "bcdef". The size -1 sets no limit, so this
    // request finishes the value and returns false.
    ResultRequest second(SQL_VARCHAR, Orvex::Support::ENC_UTF_8, 3, -1);
    EXPECT_FALSE(node.RetrieveData(second.Get()));
    EXPECT_EQ(rest, second.Shown());
    EXPECT_EQ(2, args.Node(0).Calls("RetrieveData"));
}

TEST(ETTrimFnPiecesTest, ByteStringTrimsDeliverPieces)
{
    CheckPieces<Orvex::SQLEngine::ETLTrimFn<std::string>>("  abcdef", "abc", "def");
    CheckPieces<Orvex::SQLEngine::ETRTrimFn<std::string>>("abcdef \r", "abc", "def");
}

} // namespace
