/*
 * Checks how text becomes integers, for narrow and wide characters and for both conversion
 * directions. Tables of texts go through CheckCases, which runs each row in several encodings and
 * compares a result string, the reported length, whether the target was written and, if so, its
 * value. RoundTrip works the other way: it prints random integers as text and parses them back.
 * The wide test covers inputs that only multi-byte code units can form.
 */
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToNumCvt.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class CharToNumTest : public ConversionFixture
{
};

struct ParseCase
{
    std::string text;
    const char* toC;   // SQL to C (and SQL to SQL)
    const char* fromC; // C to SQL
    // Compared only for outcomes that write the target; the 0 in failing rows is filler.
    long long value;   // when one is kept
};

// Result strings carry details after the key: "/0" marks a value above the maximum and "/1" one
// below the minimum, while the bare key, used for nan, names neither side. In the tables "~1" goes
// with a cut positive fraction and "~0" with a negative one.
const char* OK = "ok";
const char* CAST = "InvalidCharValForCast";
const char* ABOVE = "NumericValOutOfRange/0";
const char* BELOW = "NumericValOutOfRange/1";
const char* NOWAY = "NumericValOutOfRange";

template <typename T> void CheckCases(const std::vector<ParseCase>& cases)
{
    CharToNumCvt<T> narrow;
    WCharToNumCvt<T> wide;
    for (const ParseCase& c : cases)
    {
        // Each row runs four times. Column 0 converts towards C, column 1 from C; the wide row
        // uses little-endian UTF-16 for one and big-endian UTF-32 for the other.
        const FixedOutcome<T> outcomes[][2] = {
            {TextToFixed<T>(narrow, c.text, ENC_UTF_8, false),
             TextToFixed<T>(narrow, c.text, ENC_UTF_8, true)},
            {TextToFixed<T>(wide, Encode(c.text, ENC_UTF_16LE), ENC_UTF_16LE, false),
             TextToFixed<T>(wide, Encode(c.text, ENC_UTF_32BE), ENC_UTF_32BE, true)}};
        for (const auto& pair : outcomes)
        {
            EXPECT_EQ(c.toC, pair[0].result) << "'" << c.text << "'";
            EXPECT_EQ(c.fromC, pair[1].result) << "'" << c.text << "' from C";
            // Holds for failing rows too: the fixed size is reported even when nothing is written.
            EXPECT_EQ(sizeof(T), pair[0].convertedLength);
            for (const FixedOutcome<T>& outcome : pair)
            {
                // Errors write nothing; a cut value stands with its warning.
                const bool kept = outcome.result == OK || 0 == outcome.result.find("FractionalTrunc");
                EXPECT_EQ(kept, outcome.written) << "'" << c.text << "'";
                if (kept)
                {
                    EXPECT_EQ(c.value, static_cast<long long>(outcome.value)) << "'" << c.text << "'";
                }
            }
        }
    }
}

TEST_F(CharToNumTest, BlanksSignsAndSpecialWords)
{
    // The explicit length 3 keeps the trailing NUL in the string; without it the row would test
    // plain "12". Spaces may surround a number, but a tab may not.
    CheckCases<short>({
        {"  42  ", OK, OK, 42},     {"\t42", CAST, CAST, 0},
        {"", CAST, CAST, 0},        {"   ", CAST, CAST, 0},
        {" inf ", ABOVE, ABOVE, 0}, {"Infin", ABOVE, ABOVE, 0},
        {"in", CAST, CAST, 0},      {"-in", CAST, CAST, 0},
        {"-inf", BELOW, BELOW, 0},  {"-Infinity", BELOW, BELOW, 0},
        {"+inf", CAST, CAST, 0},    {"infinityx", CAST, CAST, 0},
        {"nan", NOWAY, NOWAY, 0},   {"NAN", NOWAY, NOWAY, 0},
        {"nan0", CAST, CAST, 0},    {"+5", OK, OK, 5},
        {"-0", OK, OK, 0},          {"1 000", CAST, CAST, 0},
        {"0x10", CAST, CAST, 0},    {std::string("12\0", 3), CAST, CAST, 0},
        {"--5", CAST, CAST, 0},     {"-", CAST, CAST, 0},
        {"+", CAST, CAST, 0},
    });
}

TEST_F(CharToNumTest, ExponentsFractionsAndRanges)
{
    // Range outranks fraction: 70000.5 is above the maximum, not truncated. Leading zeros do not
    // affect the range, and 72 digits still count as a number that is too large, while 73 are
    // refused as malformed.
    CheckCases<short>({
        {"1e3", OK, OK, 1000},
        {"1.50E1", OK, OK, 15},
        {"1e5", ABOVE, ABOVE, 0},
        {"1e", CAST, CAST, 0},
        {"2.5", "FractionalTrunc~1", "StrRightTruncErr", 2},
        {"-2.5", "FractionalTrunc~0", "StrRightTruncErr", -2},
        {"2.000", OK, OK, 2},
        {"2.", OK, OK, 2},
        {".5", "FractionalTrunc~1", "StrRightTruncErr", 0},
        {"70000.5", ABOVE, ABOVE, 0},
        {"32767", OK, OK, 32767},
        {"32768", ABOVE, ABOVE, 0},
        {"-32768", OK, OK, -32768},
        {"-32769", BELOW, BELOW, 0},
        {"0000000000000000000000032767", OK, OK, 32767},
        {std::string(73, '7'), CAST, CAST, 0},
        {std::string(72, '7'), ABOVE, ABOVE, 0},
    });
    CheckCases<signed char>({{"127", OK, OK, 127}, {"128", ABOVE, ABOVE, 0}, {"-129", BELOW, BELOW, 0}});
    // For this type -0.5 is below the minimum although cutting the fraction would leave 0; "-0"
    // has nothing to cut and passes.
    CheckCases<unsigned char>({{"-1", BELOW, BELOW, 0}, {"-0", OK, OK, 0}, {"-0.5", BELOW, BELOW, 0}});
    CheckCases<unsigned int>({{"4294967295", OK, OK, 4294967295LL}, {"-0.5", BELOW, BELOW, 0}});
    // Unlike the smaller unsigned types above, this one cuts -0.5 to 0 and reports a negative
    // fraction.
    CheckCases<unsigned long long>(
        {{"-0.5", "FractionalTrunc~0", "StrRightTruncErr", 0}, {"-1", BELOW, BELOW, 0}});
    // The last row has 20 digits and exceeds even the unsigned 64-bit maximum, so a parser that
    // let its sum wrap would be caught.
    CheckCases<long long>({
        {"9223372036854775807", OK, OK, std::numeric_limits<long long>::max()},
        {"9223372036854775808", ABOVE, ABOVE, 0},
        {"-9223372036854775808", OK, OK, std::numeric_limits<long long>::min()},
        {"-9223372036854775809", BELOW, BELOW, 0},
        {"99999999999999999999", ABOVE, ABOVE, 0},
    });
}

TEST_F(CharToNumTest, WideTextAboveLatinOneIsNotANumber)
{
    // The second unit is 0x0132, whose low byte is the digit 2, so dropping high bytes would
    // wrongly read 12. The literals are split because "\0" followed directly by a digit would form
    // one octal escape.
    WCharToNumCvt<int> converter;
    EXPECT_EQ(CAST, TextToFixed<int>(converter,
                                     std::string("1\0"
                                                 "2\x01",
                                                 4),
                                     ENC_UTF_16LE, false)
                        .result);
    // An odd byte length drops the partial code unit.
    const FixedOutcome<int> odd = TextToFixed<int>(converter,
                                                   std::string("1\0"
                                                               "2\0"
                                                               "3",
                                                               5),
                                                   ENC_UTF_16LE, false);
    EXPECT_EQ(OK, odd.result);
    EXPECT_EQ(12, odd.value);
    // Long texts do not fit the parser's stack buffer.
    const FixedOutcome<int> longText =
        TextToFixed<int>(converter, Encode(std::string(300, ' ') + "-77", ENC_UTF_32LE), ENC_UTF_32LE, true);
    // The 300 blanks do not count against the number, although 73 digits are too long.
    EXPECT_EQ(OK, longText.result);
    EXPECT_EQ(-77, longText.value);
}

// A failed ASSERT leaves only this call, so the test goes on with the next type.
template <typename T, typename ToText> void RoundTrip(std::mt19937_64& random, int count)
{
    ToText toText;
    CharToNumCvt<T> toNumber;
    std::uniform_int_distribution<T> values(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    for (int i = 0; i < count; ++i)
    {
        const T value = values(random);
        FixedValue<T> source(value);
        TextValue text("", ENC_UTF_8);
        ASSERT_EQ(nullptr, Result(toText.Convert(source, text.Holder())));
        SqlFixedLengthType<T> back(nullptr);
        // The length the first conversion reported becomes the input length of the second, so this
        // must stand between the two calls.
        text.Holder().SetLength(static_cast<unsigned int>(text.Holder().GetConvertedLength()));
        ASSERT_EQ(nullptr, Result(toNumber.Convert(text.Holder(), back))) << value;
        EXPECT_EQ(value, ReadValue<T>(back));
    }
}

TEST_F(CharToNumTest, IntegersSurviveTheTripThroughText)
{
    const std::uint64_t seed = std::random_device()();
    // Printed so that a failure can be replayed by fixing the seed. The four calls share one
    // generator, so changing a count or their order changes the later values.
    std::printf("integer round trip seed %llu\n", static_cast<unsigned long long>(seed));
    std::mt19937_64 random(seed);
    RoundTrip<long long, NumToCharCvt<long long>>(random, 2000);
    RoundTrip<int, NumToCharCvt<int>>(random, 2000);
    RoundTrip<unsigned long long, UNumToCharCvt<unsigned long long>>(random, 2000);
    RoundTrip<short, NumToCharCvt<short>>(random, 500);
}

} // namespace
} // namespace Support
} // namespace Orvex
