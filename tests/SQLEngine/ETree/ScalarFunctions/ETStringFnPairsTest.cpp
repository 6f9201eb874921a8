/*
 * Checks upper and lower casing, length and first-character code in both the byte-string and the
 * wide instance, across all the listed encodings. The casing cases expect the same text from both
 * instances, while length and code cases differ where bytes and UTF-16 units do. A last test
 * drives one node by hand, to show that a result that grows beyond its declared length is kept
 * whole.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETAsciiFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLCaseFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLengthFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETUCaseFn.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using Orvex::Support::EncodingType;
using Orvex::Support::orvex_wstring;
using ScalarFnTestSupport::Arg;
using ScalarFnTestSupport::CheckBothInstances;
using ScalarFnTestSupport::ParamName;
using ScalarFnTestSupport::StringCase;
using ScalarFnTestSupport::StringParam;
using ScalarFnTestSupport::CaseName;
using ScalarFnTestSupport::Evaluate;
using ScalarFnTestSupport::ForInstance;
using ScalarFnTestSupport::Null;
using ScalarFnTestSupport::Text;

namespace {

const auto ENCODINGS = ::testing::ValuesIn(ScalarFnTestSupport::AllEncodings());

class ETUCaseFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETUCaseFnTest, MapsTheWholeStringThroughUnicode)
{
    CheckBothInstances<Orvex::SQLEngine::ETUCaseFn>(GetParam(), SQL_VARCHAR);
}

// Casing can change the length: "ß" becomes "SS", so six characters turn into seven. The character
// beyond the BMP has a case pair too, which mapping single bytes or single UTF-16 units would
// miss.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETUCaseFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"strasse", {Text("straße")}, "STRASSE", "STRASSE", true},
        StringCase{"mixed", {Text("àBc 1")}, "ÀBC 1", "ÀBC 1", true},
        StringCase{"nonBmp", {Text("a\xF0\x90\x90\xA8")}, "A\xF0\x90\x90\x80", "A\xF0\x90\x90\x80", true},
        StringCase{"empty", {Text("")}, "", "", true},
        StringCase{"null", {Null()}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETLCaseFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETLCaseFnTest, MapsTheWholeStringThroughUnicode)
{
    CheckBothInstances<Orvex::SQLEngine::ETLCaseFn>(GetParam(), SQL_VARCHAR);
}

INSTANTIATE_TEST_SUITE_P(ScalarFn, ETLCaseFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"AGraveB", {Text("ÀB")}, "àb", "àb", true},
        StringCase{"nonBmp", {Text("\xF0\x90\x90\x80Z")}, "\xF0\x90\x90\xA8z", "\xF0\x90\x90\xA8z", true},
        StringCase{"null", {Null()}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETLengthFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETLengthFnTest, CountsUpToTheTrailingBlanks)
{
    CheckBothInstances<Orvex::SQLEngine::ETLengthFn>(GetParam(), SQL_INTEGER);
}

// Only trailing blanks are dropped, so " a b" still counts 4. A trailing tab counts for the
// byte-string instance (3) but is trimmed by the wide one (2). The last character of "x" plus a
// non-BMP character adds four bytes or two units, hence 5 against 3.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETLengthFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"trailingSpaces", {Text("ab  ")}, "2", "2", false},
        StringCase{"trailingTab", {Text("ab\t")}, "3", "2", false},
        StringCase{"innerSpaceKept", {Text(" a b")}, "4", "4", false},
        StringCase{"empty", {Text("")}, "0", "0", true},
        StringCase{"onlySpaces", {Text("   ")}, "0", "0", false},
        StringCase{"eAcute", {Text("é")}, "2", "1", false},
        StringCase{"nonBmpCountsTwo", {Text("x\xF0\x9F\x98\x80")}, "5", "3", false},
        StringCase{"null", {Null()}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETAsciiFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETAsciiFnTest, GivesTheFirstCode)
{
    CheckBothInstances<Orvex::SQLEngine::ETAsciiFn>(GetParam(), SQL_INTEGER);
}

// The byte-string instance gives the first UTF-8 byte, 195 (C3) for "é", where the wide one gives
// the code point, 233. Characters above Latin-1 come out of the wide instance as 63, the code of
// "?". An empty string has no first character and yields NULL.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETAsciiFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"A", {Text("AB")}, "65", "65", false},
        StringCase{"eAcute", {Text("é")}, "195", "233", false},
        StringCase{"euroAboveLatin1", {Text("€")}, "226", "63", false},
        StringCase{"nonBmp", {Text("\xF0\x9F\x98\x80")}, "240", "63", false},
        StringCase{"emptyIsNull", {Text("")}, "NULL", "NULL", true},
        StringCase{"null", {Null()}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

// The result holder takes whatever the mapping produces, whatever length the type declares.
TEST(ETStringFnPairsTest, ResultIsNotCutToTheDeclaredLength)
{
    ScalarFnTestSupport::ScalarFnArgs args({Arg{SQL_WVARCHAR, "straße"}}, Orvex::Support::ENC_UTF_16LE);
    Orvex::SQLEngine::ETUCaseFn<orvex_wstring> node(args.Types(), args.List());
    node.Open();
    // The request is given only the raw pointer, so the type is declared first and outlives it.
    auto type = ScalarFnTestSupport::MakeType(SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE);
    // Six is the length of "straße" itself, one unit short of the upper-cased "STRASSE".
    type->SetLengthOrIntervalPrecision(6);
    Orvex::SQLEngine::ETDataRequest result(type.get(), false);
    result.SetMaxSize(-1);
    node.RetrieveData(result);
    // The length is in bytes: seven UTF-16 units of two bytes make 14, where a cut to the declared
    // six would give 12.
    EXPECT_EQ(14u, result.GetSqlData()->GetLength());
}

} // namespace
