/*
 * Pins down the LIKE matching of DSIPatternUtilities::LikeCompare in three ways. A table of named
 * cases runs through the narrow and the wide overload, a stress test guards against exponential
 * backtracking, and a random test compares the narrow overload with a slow recursive matcher kept
 * in this file. A change to the matching rules has to be made in both the table and the reference
 * matcher, or the tests will contradict each other.
 */
#include "DSI/DSIPatternUtilities.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using Orvex::DSI::DSIPatternUtilities;

namespace {

struct LikeCase
{
    const char* name;
    std::string value;
    std::string pattern;
    // Null means that the pattern has no escape character; otherwise only the first character is
    // used.
    const char* escape;
    bool expected;
};

std::string CaseName(const testing::TestParamInfo<LikeCase>& info)
{
    return info.param.name;
}

class LikeCompareTest : public testing::TestWithParam<LikeCase>
{
};

TEST_P(LikeCompareTest, NarrowAndWideAgree)
{
    const LikeCase& c = GetParam();
    EXPECT_EQ(c.expected, DSIPatternUtilities::LikeCompare(c.value.c_str(), c.pattern.c_str(), c.escape));

    // Each byte becomes one wide character, with no UTF-8 decoding. The two-byte case "\xC3\xA9"
    // is thus two characters in the wide run as well, and one expected value serves both
    // overloads.
    const std::wstring value(c.value.begin(), c.value.end());
    const std::wstring pattern(c.pattern.begin(), c.pattern.end());
    const wchar_t wideEscape = (nullptr == c.escape) ? L'\0' : static_cast<wchar_t>(*c.escape);
    EXPECT_EQ(
        c.expected,
        DSIPatternUtilities::LikeCompare(value.c_str(), pattern.c_str(), (nullptr == c.escape) ? nullptr : &wideEscape));
}

const char* const BACKSLASH = "\\";

// Blanks are treated unevenly: those at the end of the value are ignored, those at the end of the
// pattern must be matched. An escape is special only before '_', '%' or itself, and elsewhere it
// is an ordinary character. PercentBacktracks needs a second attempt: in "abcbcd" the tail "bcd"
// fails at offset 1, where "bcb" stands, and matches at offset 3.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    LikeCompareTest,
    testing::ValuesIn(std::vector<LikeCase>{
        { "Exact", "abc", "abc", nullptr, true },
        { "CaseSensitive", "abc", "ABC", nullptr, false },
        { "TrailingBlanksOfValueIgnored", "abc  ", "abc", nullptr, true },
        { "TrailingBlanksOfPatternCount", "abc", "abc  ", nullptr, false },
        { "TrailingTabNotBlank", "abc\t", "abc", nullptr, false },
        { "UnderscoreOneChar", "abc", "a_c", nullptr, true },
        { "UnderscoreNeedsAChar", "ac", "a_c", nullptr, false },
        { "EscapedUnderscoreIsLiteral", "a_c", "a\\_c", BACKSLASH, true },
        { "EscapedUnderscoreRejectsOther", "abc", "a\\_c", BACKSLASH, false },
        { "EscapedPercentIsLiteral", "a%", "a\\%", BACKSLASH, true },
        { "EscapedPercentRejectsRun", "abc", "a\\%", BACKSLASH, false },
        { "EscapedEscape", "a\\b", "a\\\\b", BACKSLASH, true },
        { "EscapeBeforeOrdinaryIsLiteral", "a\\b", "a\\b", BACKSLASH, true },
        { "EscapeAtPatternEnd", "a\\", "a\\", BACKSLASH, true },
        { "NoEscapeMeansWildcard", "abc", "a\\_c", nullptr, false },
        { "EmptyValueOnePercent", "", "%", nullptr, true },
        { "EmptyValueEmptyPattern", "", "", nullptr, true },
        { "EmptyValueUnderscore", "", "_", nullptr, false },
        { "DoublePercent", "x", "%%", nullptr, true },
        { "PercentThenLiteralMissing", "ab", "%c", nullptr, false },
        { "PercentInMiddle", "abxyzc", "ab%c", nullptr, true },
        { "PercentBacktracks", "abcbcd", "a%bcd", nullptr, true },
        { "PercentThenTrailingBlanks", "abc  ", "%c", nullptr, true },
        { "PercentsAroundUnderscore", "xa", "%_a_%", nullptr, false },
        { "PercentsAroundUnderscoreMatch", "xxayy", "%_a_%", nullptr, true },
        { "NarrowUtf8UnderscoreIsOneByte", "\xC3\xA9", "_", nullptr, false },
        { "NarrowUtf8TwoUnderscores", "\xC3\xA9", "__", nullptr, true },
    }),
    CaseName);

// Many '%' against a long value that cannot match: naive backtracking would not
// finish; the match must stay polynomial. The bound is the test timeout, nothing timed here.
TEST(LikeCompareStress, ManyPercentsDoNotExplode)
{
    const std::string value(5000, 'a');
    std::string pattern;
    for (int i = 0; i < 40; ++i)
    {
        pattern += "%a";
    }
    // The value has no 'b', so the match can fail only at the very end, after a naive matcher has
    // tried every way to spread 40 literals over 5000 characters.
    pattern += "%b";
    EXPECT_FALSE(DSIPatternUtilities::LikeCompare(value.c_str(), pattern.c_str(), nullptr));
    // One 'b' at the end makes the same pattern match, which shows that the failure above comes
    // from the missing letter and not from the matcher giving up.
    EXPECT_TRUE(DSIPatternUtilities::LikeCompare((value + "b").c_str(), pattern.c_str(), nullptr));
}

} // namespace

namespace {

// The matching rules written out step by step, recursively: the reference the
// fast matcher is compared with on small random inputs.
bool ReferenceLike(const char* v, const char* p, const char* escape)
{
    for (;;)
    {
        if ('\0' == *p)
        {
            // The pattern is used up, so only blanks may remain in the value: "abc  " matches
            // "abc", but a trailing tab does not.
            while (' ' == *v)
            {
                ++v;
            }
            return '\0' == *v;
        }
        if ('\0' == *v)
        {
            // With the value used up, only '%' can still match, since it accepts an empty run.
            // Testing this before the branches below also guarantees them a real character in *v.
            while ('%' == *p)
            {
                ++p;
            }
            return '\0' == *p;
        }
        // The escape is tested before the wildcards, so that an escaped '_' or '%' never reaches
        // their branches.
        if ((nullptr != escape) && (*escape == *p))
        {
            char literal = *p;
            // Reading p[1] is fine because *p is not the terminator. In "a\_c" p moves on to '_',
            // which is compared literally; in "a\b" the backslash itself is the literal.
            if (('_' == p[1]) || ('%' == p[1]) || (*escape == p[1]))
            {
                literal = *++p;
            }
            if (*v != literal)
            {
                return false;
            }
            ++v;
            ++p;
            continue;
        }
        if ('_' == *p)
        {
            ++v;
            ++p;
            continue;
        }
        if ('%' == *p)
        {
            while ('%' == *p)
            {
                ++p;
            }
            if ('\0' == *p)
            {
                return true;
            }
            // Tries the rest of the pattern at each remaining character. The empty tail need not
            // be tried, because the rest starts with something other than '%' and so needs at
            // least one character.
            for (; '\0' != *v; ++v)
            {
                if (ReferenceLike(v, p, escape))
                {
                    return true;
                }
            }
            return false;
        }
        if (*v != *p)
        {
            return false;
        }
        ++v;
        ++p;
    }
}

TEST(LikeCompareDifferential, AgreesWithTheStepByStepRules)
{
    const unsigned int seed = 424242;
    std::mt19937 random(seed);
    // Such a small alphabet makes matches, wildcards, escapes and trailing blanks turn up often in
    // short strings. Lengths start at 0, so empty values and patterns occur too, and stay small
    // because the reference matcher can take exponential time.
    const std::string valueAlphabet = "ab _%\\";
    const std::string patternAlphabet = "ab _%\\";
    const char escape = '\\';
    for (int round = 0; round < 20000; ++round)
    {
        std::string value;
        std::string pattern;
        const int valueLength = std::uniform_int_distribution<int>(0, 7)(random);
        const int patternLength = std::uniform_int_distribution<int>(0, 6)(random);
        for (int i = 0; i < valueLength; ++i)
        {
            value += valueAlphabet[std::uniform_int_distribution<std::size_t>(0, valueAlphabet.size() - 1)(random)];
        }
        for (int i = 0; i < patternLength; ++i)
        {
            pattern += patternAlphabet[std::uniform_int_distribution<std::size_t>(0, patternAlphabet.size() - 1)(random)];
        }
        // Every pair runs with and without the escape, so a backslash is tested in both roles. The
        // pointer leads to a single char with no terminator, so no more than that one may be read.
        const char* escapes[] = { nullptr, &escape };
        for (const char* e : escapes)
        {
            ASSERT_EQ(ReferenceLike(value.c_str(), pattern.c_str(), e), DSIPatternUtilities::LikeCompare(value.c_str(), pattern.c_str(), e))
                << "value [" << value << "] pattern [" << pattern << "] escape " << (e ? "\\" : "none") << ", seed " << seed;
        }
    }
}

} // namespace
