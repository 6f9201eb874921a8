/*
 * Checks the functions that cut or splice strings by position and count: left, right, the two
 * substring forms and insert. Each has its own fixture, so its table of cases feeds only its own
 * test body, and each table is crossed with the shared list of encodings. A case carries its
 * arguments and two expected texts, the byte-string result first and the wide result second. The
 * two differ only where the text is not ASCII, since one instance counts bytes of UTF-8 and the
 * other counts UTF-16 units.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETInsertFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLeftFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRightFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSubstring2Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSubstring3Fn.h"

#include <gtest/gtest.h>

using ScalarFnTestSupport::CheckBothInstances;
using ScalarFnTestSupport::Int;
using ScalarFnTestSupport::Null;
using ScalarFnTestSupport::ParamName;
using ScalarFnTestSupport::StringCase;
using ScalarFnTestSupport::StringParam;
using ScalarFnTestSupport::Text;

namespace {

// Shared by all the instantiations below, so every case runs once per encoding.
const auto ENCODINGS = ::testing::ValuesIn(ScalarFnTestSupport::AllEncodings());

// Cases on ASCII text give the same result in every encoding for both instances; those on
// non-ASCII text show the byte-string instance cutting bytes of UTF-8 data.
class ETLeftFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETLeftFnTest, TakesTheFirstUnits)
{
    CheckBothInstances<Orvex::SQLEngine::ETLeftFn>(GetParam(), SQL_VARCHAR);
}

// A count past the end gives the whole string, and zero or less gives an empty one rather than
// NULL. "é" is C3 A9 in UTF-8, so one unit is the lone byte C3 for the byte-string instance and
// the whole letter for the wide one. The character beyond the BMP takes four bytes or two UTF-16
// units, so a count of 2 keeps half of it or all of it.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETLeftFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"abcdef3", {Text("abcdef"), Int("3")}, "abc", "abc", false},
        StringCase{"beyondLength", {Text("abc"), Int("10")}, "abc", "abc", false},
        StringCase{"zero", {Text("abc"), Int("0")}, "", "", true},
        StringCase{"negative", {Text("abc"), Int("-2")}, "", "", true},
        StringCase{"eAcuteCutsAByte", {Text("éa"), Int("1")}, "\xC3", "é", false},
        StringCase{"nonBmpIsTwoUnits", {Text("\xF0\x9F\x98\x80x"), Int("2")}, "\xF0\x9F", "\xF0\x9F\x98\x80", false},
        StringCase{"nullString", {Null(), Int("1")}, "NULL", "NULL", true},
        StringCase{"nullCount", {Text("abc"), Null(SQL_INTEGER)}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETRightFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETRightFnTest, TakesTheLastUnits)
{
    CheckBothInstances<Orvex::SQLEngine::ETRightFn>(GetParam(), SQL_VARCHAR);
}

// Counting runs from the end: "aé" is the bytes 61 C3 A9, so the last unit is A9 alone in the
// byte-string instance and the full letter in the wide one.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETRightFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"abcdef2", {Text("abcdef"), Int("2")}, "ef", "ef", false},
        StringCase{"beyondLength", {Text("abc"), Int("10")}, "abc", "abc", false},
        StringCase{"negative", {Text("abc"), Int("-1")}, "", "", true},
        StringCase{"aEAcute", {Text("aé"), Int("1")}, "\xA9", "é", false},
        StringCase{"nullCount", {Text("abc"), Null(SQL_INTEGER)}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETSubstring2FnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETSubstring2FnTest, TakesTheRestFromTheStart)
{
    CheckBothInstances<Orvex::SQLEngine::ETSubstring2Fn>(GetParam(), SQL_VARCHAR);
}

// Positions start at 1, and a start of zero or below acts as 1. The smallest 32-bit integer is
// included because subtracting 1 from it in 32 bits would overflow. A start just past the end and
// one far beyond both give an empty string. The literal "\xA9" "a" is split because a hex escape
// would otherwise take the a as another digit.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETSubstring2FnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"from3", {Text("abcdef"), Int("3")}, "cdef", "cdef", false},
        StringCase{"fromZero", {Text("abcdef"), Int("0")}, "abcdef", "abcdef", false},
        StringCase{"fromNegative", {Text("abcdef"), Int("-4")}, "abcdef", "abcdef", false},
        StringCase{"justPastEnd", {Text("abc"), Int("4")}, "", "", false},
        StringCase{"farPastEnd", {Text("abc"), Int("99")}, "", "", true},
        StringCase{"intMinStart", {Text("abc"), Int("-2147483648")}, "abc", "abc", false},
        StringCase{"eAcuteSecondByte", {Text("éa"), Int("2")}, "\xA9" "a", "a", false},
        StringCase{"nullStart", {Text("abc"), Null(SQL_INTEGER)}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETSubstring3FnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETSubstring3FnTest, TakesTheUnitsFromTheStart)
{
    CheckBothInstances<Orvex::SQLEngine::ETSubstring3Fn>(GetParam(), SQL_VARCHAR);
}

// A start of 0 is moved to 1 before the length is applied, so (0, 3) gives "abc" and not "ab".
// With start 2 and length 2147483647 the end position does not fit in 32 bits, yet the rest of the
// string, "bcdef", must come back. A negative length gives an empty string.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETSubstring3FnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"from2take3", {Text("abcdef"), Int("2"), Int("3")}, "bcd", "bcd", false},
        StringCase{"startZeroDoesNotShorten", {Text("abcdef"), Int("0"), Int("3")}, "abc", "abc", false},
        StringCase{"lengthBeyondEnd", {Text("abcdef"), Int("5"), Int("10")}, "ef", "ef", false},
        StringCase{"negativeLength", {Text("abcdef"), Int("2"), Int("-1")}, "", "", true},
        StringCase{"maxLength", {Text("abcdef"), Int("2"), Int("2147483647")}, "bcdef", "bcdef", false},
        StringCase{"nonBmpHalf", {Text("a\xF0\x9F\x98\x80"), Int("2"), Int("2")}, "\xF0\x9F", "\xF0\x9F\x98\x80", false},
        StringCase{"nullLength", {Text("abc"), Int("1"), Null(SQL_INTEGER)}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

class ETInsertFnTest : public ::testing::TestWithParam<StringParam>
{
};

TEST_P(ETInsertFnTest, ReplacesTheClampedRange)
{
    CheckBothInstances<Orvex::SQLEngine::ETInsertFn>(GetParam(), SQL_VARCHAR);
}

// Start and length are clamped, not refused: start 0 acts as 1, start 10 on "abc" appends, a
// negative length removes nothing, and a length past the end removes the rest. In the non-ASCII
// case the byte-string instance replaces only A9, the second byte of "é", leaving C3 before the
// inserted "ü"; the wide instance replaces the "a". A NULL replacement makes the result NULL,
// while an empty one merely deletes.
INSTANTIATE_TEST_SUITE_P(ScalarFn, ETInsertFnTest,
    ::testing::Combine(::testing::Values(
        StringCase{"replaceTwo", {Text("abcdef"), Int("3"), Int("2"), Text("XY")}, "abXYef", "abXYef", false},
        StringCase{"insertBefore2", {Text("abc"), Int("2"), Int("0"), Text("Z")}, "aZbc", "aZbc", false},
        StringCase{"startZero", {Text("abc"), Int("0"), Int("1"), Text("Z")}, "Zbc", "Zbc", false},
        StringCase{"startPastEnd", {Text("abc"), Int("10"), Int("5"), Text("Z")}, "abcZ", "abcZ", false},
        StringCase{"negativeLength", {Text("abc"), Int("2"), Int("-3"), Text("Z")}, "aZbc", "aZbc", false},
        StringCase{"lengthPastEnd", {Text("abc"), Int("2"), Int("99"), Text("Z")}, "aZ", "aZ", false},
        StringCase{"emptyReplacement", {Text("abc"), Int("2"), Int("1"), Text("")}, "ac", "ac", false},
        StringCase{"nonAscii", {Text("éa"), Int("2"), Int("1"), Text("ü")}, "\xC3ü" "a", "éü", false},
        StringCase{"nullReplacement", {Text("abc"), Int("1"), Int("1"), Null()}, "NULL", "NULL", true}), ENCODINGS),
    ParamName);

} // namespace
