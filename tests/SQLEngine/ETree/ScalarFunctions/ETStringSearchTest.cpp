/*
 * Runs LOCATE with two and with three arguments, and REPLACE, through one shared helper that takes
 * the case and the SQL type of the result. Each case carries two expected results, because
 * positions are counted in bytes in one instance and in wide units in the other, and the two also
 * differ on an empty search string. Each suite crosses its cases with the list of encodings.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate2Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate3Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETReplaceFn.h"

#include <gtest/gtest.h>

using ScalarFnTestSupport::CheckBothInstances;
using ScalarFnTestSupport::Int;
using ScalarFnTestSupport::Null;
using ScalarFnTestSupport::ParamName;
using ScalarFnTestSupport::StringCase;
using ScalarFnTestSupport::StringParam;
using ScalarFnTestSupport::Text;

namespace {

// Shared by the three suites below, so that they all cross their cases with the same encodings.
const auto ENCODINGS = ::testing::ValuesIn(ScalarFnTestSupport::AllEncodings());

class ETLocate2FnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETLocate2FnTest, FindsTheFirstExactOccurrence)
{
    CheckBothInstances<Orvex::SQLEngine::ETLocate2Fn>(GetParam(), SQL_INTEGER);
}

// In UTF-8 "é" takes two bytes, so the "b" after it is at 3 in the first result and at 2 in the
// second. The character outside the BMP takes four bytes, or two UTF-16 units, which puts the "b"
// at 5 and at 3. An empty search string is found at 1 by the first instance and not at all (0) by
// the second.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETLocate2FnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"b", {Text("b"), Text("abcb")}, "2", "2", false},
        StringCase{"absent", {Text("z"), Text("abc")}, "0", "0", true},
        StringCase{"caseSensitive", {Text("B"), Text("abc")}, "0", "0", true},
        StringCase{"emptySearch", {Text(""), Text("abc")}, "1", "0", true},
        StringCase{"bytesBeforeAreCounted", {Text("b"), Text("éb")}, "3", "2", false},
        StringCase{"afterNonBmp", {Text("b"), Text("\xF0\x9F\x98\x80" "b")}, "5", "3", false},
        StringCase{"nullSearch", {Null(), Text("abc")}, "NULL", "NULL", true},
        StringCase{"nullString", {Text("a"), Null()}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETLocate3FnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETLocate3FnTest, FindsTheFirstOccurrenceFromTheStart)
{
    CheckBothInstances<Orvex::SQLEngine::ETLocate3Fn>(GetParam(), SQL_INTEGER);
}

// The start only says where the search begins; the answer still counts from the beginning of the
// string, so "b" in "abcb" from 3 is at 4. Starts of 0 and below act like 1. For an empty search
// string the first instance returns the start, held to one past the end: start 10 in the three
// bytes of "abc" gives 4.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETLocate3FnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"from3", {Text("b"), Text("abcb"), Int("3")}, "4", "4", false},
        StringCase{"fromZero", {Text("b"), Text("abcb"), Int("0")}, "2", "2", false},
        StringCase{"fromNegative", {Text("b"), Text("abcb"), Int("-7")}, "2", "2", false},
        StringCase{"pastLast", {Text("b"), Text("abcb"), Int("5")}, "0", "0", false},
        StringCase{"farPastEnd", {Text("b"), Text("abcb"), Int("99")}, "0", "0", true},
        StringCase{"emptySearchAt2", {Text(""), Text("abc"), Int("2")}, "2", "0", false},
        StringCase{"emptySearchPastEnd", {Text(""), Text("abc"), Int("10")}, "4", "0", false},
        StringCase{"nullStart", {Text("b"), Text("abc"), Null(SQL_INTEGER)}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETReplaceFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETReplaceFnTest, ReplacesEveryOccurrenceWithoutOverlap)
{
    CheckBothInstances<Orvex::SQLEngine::ETReplaceFn>(GetParam(), SQL_VARCHAR);
}

// Matches are taken from the left and do not overlap: "aaa" loses its first two letters to "b" and
// keeps the third, giving "ba". The search goes on behind the inserted text, otherwise replacing
// "b" by "bb" would never end. An empty search string leaves the text as it is, while an empty
// replacement deletes the matches.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETReplaceFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"aaaByB", {Text("aaa"), Text("aa"), Text("b")}, "ba", "ba", true},
        StringCase{"removeB", {Text("abcabc"), Text("b"), Text("")}, "acac", "acac", true},
        StringCase{"emptyFrom", {Text("abc"), Text(""), Text("x")}, "abc", "abc", true},
        StringCase{"caseSensitive", {Text("abc"), Text("B"), Text("x")}, "abc", "abc", true},
        StringCase{"notSearchedAgain", {Text("abc"), Text("b"), Text("bb")}, "abbc", "abbc", true},
        StringCase{"nonAscii", {Text("éaé"), Text("é"), Text("ü")}, "üaü", "üaü", false},
        StringCase{"nullTo", {Text("abc"), Text("b"), Null()}, "NULL", "NULL", true},
        StringCase{"nullString", {Null(), Text("b"), Text("x")}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

} // namespace
