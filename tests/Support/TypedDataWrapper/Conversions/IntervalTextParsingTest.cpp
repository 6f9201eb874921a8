/*
 * Checks the parsers that turn text into day-time and year-month interval values. ParseDaySecond
 * and ParseYearMonth reduce a parse to one string, either the fields or the error, and the
 * parameterised tables compare that string with the expected one. Smaller tests call the field and
 * fraction readers and the power-of-ten helper directly. The random test then sets two regular
 * expressions against the parsers as a second statement of the grammar, and the two sides must
 * agree on each generated text.
 */
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;

// The form is used directly as an index, so its enumerators must run from 0 to 3 in the order of
// NAMES.
const char* FormName(DaySecondTextForm form)
{
    static const char* const NAMES[] = {"D", "H", "M", "S"};
    return NAMES[form];
}

// "day,hour,minute,second,fraction n=count form [-]" or the error.
std::string ParseDaySecond(const std::string& text, short precision)
{
    // Zeroed first, so that units the text does not mention print as 0.
    DaySecondValueStruct value = {};
    const Result result(
        CharToDaySecondInterval(text.data(), static_cast<unsigned int>(text.size()), value, precision));
    if (nullptr != result)
    {
        return Describe(result);
    }
    return std::to_string(value.day) + "," + std::to_string(value.hour) + "," + std::to_string(value.minute) + "," +
           std::to_string(value.second) + "," + std::to_string(value.fraction) +
           " n=" + std::to_string(value.fieldCount) + " " + FormName(value.form) + (value.isNegative ? " -" : "");
}

// "leading-month" or "leading" for a single field, with " -" when negative.
std::string ParseYearMonth(const std::string& text)
{
    YearMonthValueStruct value = {0, 0, true, false};
    const Result result(CharToYearMonthInterval(text.data(), static_cast<unsigned int>(text.size()), value));
    if (nullptr != result)
    {
        return Describe(result);
    }
    // The month is printed only when the text had one, which keeps "15" distinct from "15-0".
    return std::to_string(value.leading) + (value.isSingleField ? "" : "-" + std::to_string(value.month)) +
           (value.isNegative ? " -" : "");
}

struct DaySecondCase
{
    const char* text;
    short precision;
    const char* expected;
};

// GoogleTest prints parameters with this operator; without it a failing case would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const DaySecondCase& c)
{
    return out << '"' << c.text << "\" p" << c.precision;
}

class DaySecondGrammarTest : public ::testing::TestWithParam<DaySecondCase>
{
};

TEST_P(DaySecondGrammarTest, ParsesEachFormIntoTheSlotsOfItsUnits)
{
    // One side is a std::string, so the contents are compared and not the pointers.
    EXPECT_EQ(GetParam().expected, ParseDaySecond(GetParam().text, GetParam().precision));
}

// The separators decide the unit of the first number. "12:30" is hours and minutes, but "12:30.5"
// is minutes and seconds, since the point must follow the seconds. Fractions are scaled to the
// precision: ".7" at 6 becomes 700000 and ".25" at 3 becomes 250. The count n includes the
// fraction if one was typed.
INSTANTIATE_TEST_SUITE_P(Forms, DaySecondGrammarTest, ::testing::Values(
    DaySecondCase{"7", 0, "7,0,0,0,0 n=1 D"},
    DaySecondCase{"7   ", 0, "7,0,0,0,0 n=1 D"},
    DaySecondCase{"999999999", 0, "999999999,0,0,0,0 n=1 D"},
    DaySecondCase{"1 2", 0, "1,2,0,0,0 n=2 D"},
    DaySecondCase{"1 2:3", 0, "1,2,3,0,0 n=3 D"},
    DaySecondCase{"1 02:03:04", 0, "1,2,3,4,0 n=4 D"},
    DaySecondCase{"3 04:05:06.7", 6, "3,4,5,6,700000 n=5 D"},
    DaySecondCase{"-12:30", 0, "0,12,30,0,0 n=2 H -"},
    DaySecondCase{"1:2:3", 0, "0,1,2,3,0 n=3 H"},
    DaySecondCase{"1:02:03.25", 3, "0,1,2,3,250 n=4 H"},
    DaySecondCase{"12:30.5", 6, "0,0,12,30,500000 n=3 M"},
    DaySecondCase{"30.5", 2, "0,0,0,30,50 n=2 S"},
    DaySecondCase{"0.123456789", 9, "0,0,0,0,123456789 n=2 S"},
    // More digits than the precision stay as typed, for the conversion to cut.
    DaySecondCase{"0.12345678", 3, "0,0,0,0,12345678 n=2 S"},
    DaySecondCase{"1.5", 0, "0,0,0,1,5 n=2 S"},
    // Trailing fields are not range-checked here.
    DaySecondCase{"1 25:00", 0, "1,25,0,0,0 n=3 D"},
    DaySecondCase{"1 99:99:99", 0, "1,99,99,99,0 n=4 D"},
    // A separator at the very end, after two fields or more.
    DaySecondCase{"5 10:", 0, "5,10,0,0,0 n=2 D"},
    DaySecondCase{"1:30:", 0, "0,1,30,0,0 n=2 H"},
    DaySecondCase{"12:30.", 6, "0,0,12,30,0 n=2 M"},
    DaySecondCase{"1 2:3:4.", 6, "1,2,3,4,0 n=4 D"}));

// A first number of ten digits is an overflow, and the suffix is 1 for negative text and 0
// otherwise. A ten-digit fraction overflows without a suffix, while a trailing field of three
// digits is an invalid character value. "1 2:30.5" fails because a fraction after a day needs
// hours, minutes and seconds before it.
INSTANTIATE_TEST_SUITE_P(Errors, DaySecondGrammarTest, ::testing::Values(
    DaySecondCase{"", 0, "InvalidCharValForCast"},
    DaySecondCase{"-", 0, "InvalidCharValForCast"},
    DaySecondCase{"   ", 0, "InvalidCharValForCast"},
    DaySecondCase{"- ", 0, "InvalidCharValForCast"},
    DaySecondCase{" 7", 0, "InvalidCharValForCast"},
    DaySecondCase{"+7", 0, "InvalidCharValForCast"},
    DaySecondCase{"--7", 0, "InvalidCharValForCast"},
    DaySecondCase{"1234567890", 0, "IntervalFieldOverflow/0"},
    DaySecondCase{"-1234567890", 0, "IntervalFieldOverflow/1"},
    DaySecondCase{"1234567890:00", 0, "IntervalFieldOverflow/0"},
    DaySecondCase{"1 123:00", 0, "InvalidCharValForCast"},
    DaySecondCase{"1 2 3", 0, "InvalidCharValForCast"},
    DaySecondCase{"1  2", 0, "InvalidCharValForCast"},
    DaySecondCase{"1::2", 0, "InvalidCharValForCast"},
    DaySecondCase{"1-2", 0, "InvalidCharValForCast"},
    DaySecondCase{"1x", 0, "InvalidCharValForCast"},
    DaySecondCase{".5", 6, "InvalidCharValForCast"},
    DaySecondCase{"1 2:30.5", 6, "InvalidCharValForCast"},
    DaySecondCase{"0.1234567890", 9, "IntervalFieldOverflow"},
    DaySecondCase{"0.5x", 6, "InvalidCharValForCast"},
    DaySecondCase{"0.123456789x", 9, "InvalidCharValForCast"},
    DaySecondCase{"1 2:3:4.5.6", 6, "InvalidCharValForCast"},
    // A lone number before a bare separator names no unit.
    DaySecondCase{"5:", 0, "InvalidCharValForCast"},
    DaySecondCase{"5.", 6, "InvalidCharValForCast"},
    DaySecondCase{"-5:  ", 0, "InvalidCharValForCast"},
    // Seconds precisions the fraction cannot be scaled to.
    DaySecondCase{"1.5", 10, "IntervalFieldOverflow"},
    DaySecondCase{"1.5", -1, "IntervalFieldOverflow"}));

struct YearMonthCase
{
    const char* text;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const YearMonthCase& c)
{
    return out << '"' << c.text << '"';
}

class YearMonthGrammarTest : public ::testing::TestWithParam<YearMonthCase>
{
};

TEST_P(YearMonthGrammarTest, ParsesANumberOrYearsAndMonths)
{
    EXPECT_EQ(GetParam().expected, ParseYearMonth(GetParam().text));
}

// Unlike the trailing day-time fields, the month is range-checked: "1-11" passes and "1-12" does
// not. A separator at the end is refused as well. In "-2-03" the first minus is the sign and the
// second the separator.
INSTANTIATE_TEST_SUITE_P(Forms, YearMonthGrammarTest, ::testing::Values(
    YearMonthCase{"15", "15"},
    YearMonthCase{"15  ", "15"},
    YearMonthCase{"1-11", "1-11"},
    YearMonthCase{"-2-03", "2-3 -"},
    YearMonthCase{"999999999-0", "999999999-0"},
    YearMonthCase{"", "InvalidCharValForCast"},
    YearMonthCase{"  ", "InvalidCharValForCast"},
    YearMonthCase{"-", "InvalidCharValForCast"},
    YearMonthCase{" 1", "InvalidCharValForCast"},
    YearMonthCase{"1-12", "InvalidCharValForCast"},
    YearMonthCase{"1-", "InvalidCharValForCast"},
    YearMonthCase{"1-5x", "InvalidCharValForCast"},
    YearMonthCase{"1-123", "InvalidCharValForCast"},
    YearMonthCase{"1:2", "InvalidCharValForCast"},
    YearMonthCase{"1-2-3", "InvalidCharValForCast"},
    YearMonthCase{"1234567890", "IntervalFieldOverflow/0"},
    YearMonthCase{"-1234567890-1", "IntervalFieldOverflow/1"}));

TEST(IntervalFieldParserTest, StopsAfterTheDigitsItMayRead)
{
    const std::string text = "123:45";
    const char* cursor = text.data();
    unsigned int value = 0;
    // The cursor is moved by the call and comes to rest on the character after the digits. The
    // caller has to step over the separator before reading the next field, as done below.
    EXPECT_EQ(nullptr, Result(ParseIntervalField(cursor, text.data() + text.size(), true, false, value)));
    EXPECT_EQ(123U, value);
    EXPECT_EQ(':', *cursor);

    ++cursor;
    EXPECT_EQ(nullptr, Result(ParseIntervalField(cursor, text.data() + text.size(), false, false, value)));
    EXPECT_EQ(45U, value);
    EXPECT_EQ(text.data() + text.size(), cursor);

    const std::string trailing = "123";
    cursor = trailing.data();
    // A run of three digits is refused here, where the third argument is false; the first call
    // passes true and reads three digits.
    EXPECT_EQ("InvalidCharValForCast",
        Describe(Result(ParseIntervalField(cursor, trailing.data() + 3, false, true, value))));
}

TEST(IntervalFieldParserTest, ReadsAFractionOnlyWhenItRunsToTheEnd)
{
    unsigned int fraction = 0;
    const std::string digits = "0500";
    EXPECT_EQ(nullptr, Result(ParseFractionalSeconds(digits.data(), digits.data() + 4, fraction)));
    // The leading zero is lost in the number, so the value alone does not tell "0500" from "500".
    // Scaling a fraction needs the count of digits too.
    EXPECT_EQ(500U, fraction);
    EXPECT_EQ("InvalidCharValForCast", Describe(Result(ParseFractionalSeconds(digits.data(), digits.data(), fraction))));
}

TEST(PowersOfTenTest, ComeFromTheTableAndStopAtTenToTheNineteenth)
{
    EXPECT_EQ(1ULL, orvex_pow10(0U));
    EXPECT_EQ(1000000000ULL, orvex_pow10(9U));
    EXPECT_EQ(10000000000000000000ULL, orvex_pow10(19U));
    // 10^19 is the largest power of ten that fits 64 bits, so larger exponents are held at it
    // instead of wrapping around.
    EXPECT_EQ(10000000000000000000ULL, orvex_pow10(25U));
}

// The day-time grammar: a leading field of 1 to 9 digits, trailing fields of
// 1 or 2, a fraction of 1 to 9, a separator allowed at the end after two
// fields, and trailing blanks.
const std::regex& DaySecondGrammar()
{
    // The four alternatives are texts starting with days, hours, minutes and seconds. The nested
    // optional groups let a text end right after a separator, as in "1:30:". The last alternative
    // demands a digit after the point, so "5." does not match. Being static, the expression is
    // compiled once for all the iterations.
    static const std::regex grammar(
        "-?("
        "[0-9]{1,9}( [0-9]{1,2}(:([0-9]{1,2}(:([0-9]{1,2}(\\.([0-9]{1,9})?)?)?)?)?)?)?"
        "|[0-9]{1,9}:[0-9]{1,2}(:([0-9]{1,2}(\\.([0-9]{1,9})?)?)?)?"
        "|[0-9]{1,9}:[0-9]{1,2}\\.([0-9]{1,9})?"
        "|[0-9]{1,9}\\.[0-9]{1,9}"
        ") *");
    return grammar;
}

const std::regex& YearMonthGrammar()
{
    // The month part allows 0 to 9, with or without a leading zero, and 10 or 11.
    static const std::regex grammar("-?[0-9]{1,9}(-(0?[0-9]|1[01]))? *");
    return grammar;
}

// Dereferences the result, so callers must first make sure that it is not null.
bool IsParserError(const Result& result)
{
    return (TCR_INVALID_CHARACTER_VALUE_FOR_CAST == result->GetCode()) ||
           (TCR_INTERVAL_FIELD_OVERFLOW == result->GetCode());
}

TEST(IntervalTextRandomTest, AcceptsExactlyTheGrammarAndOtherwiseFailsCleanly)
{
    // A fixed seed makes each run use the same sequence; it is printed and repeated in the
    // mismatch messages so that a failing text can be traced.
    const std::uint32_t seed = 20261219;
    std::cout << "interval text seed " << seed << std::endl;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> precision(0, 9);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const std::string text = IntervalTest::RandomIntervalText(random);
        // Parsed from a buffer of its own length, so ASan sees any read past it.
        const std::vector<char> bytes(text.begin(), text.end());
        // Empty text is passed as a null pointer with length 0, so the parsers must refuse it
        // without reading from the pointer.
        const char* data = bytes.empty() ? nullptr : bytes.data();
        const unsigned int length = static_cast<unsigned int>(bytes.size());

        DaySecondValueStruct daySecond = {};
        // The expected verdict ignores the precision, so for 0 to 9 it must have no effect on
        // acceptance. The error table shows that 10 and -1 are refused, which is why the range
        // stops there.
        const short p = static_cast<short>(precision(random));
        const Result dayResult(CharToDaySecondInterval(data, length, daySecond, p));
        const bool dayGrammar = std::regex_match(text, DaySecondGrammar());
        // A fatal check: the loop ends at the first disagreement instead of reporting thousands.
        ASSERT_EQ(dayGrammar, nullptr == dayResult) << "seed " << seed << " text \"" << text << "\"";
        if (nullptr != dayResult)
        {
            ASSERT_TRUE(IsParserError(dayResult)) << text;
        }
        else
        {
            ++accepted;
            ASSERT_LE(daySecond.fieldCount, 5) << text;
            // At most nine digits scaled to at most nine places stay below 10^9; "0.9" at
            // precision 9 gives 900000000.
            ASSERT_LT(daySecond.fraction, 1000000000U) << text;
        }

        YearMonthValueStruct yearMonth = {0, 0, true, false};
        const Result yearResult(CharToYearMonthInterval(data, length, yearMonth));
        // The same text goes through the second parser, so a day-time text also serves as a likely
        // bad year-month text. Only day-time successes are counted in accepted.
        ASSERT_EQ(std::regex_match(text, YearMonthGrammar()), nullptr == yearResult)
            << "seed " << seed << " text \"" << text << "\"";
        if (nullptr != yearResult)
        {
            ASSERT_TRUE(IsParserError(yearResult)) << text;
        }
    }
    // The generator must reach the grammar often enough to test it.
    EXPECT_GT(accepted, 1000);
}

} // namespace
} // namespace Support
} // namespace Orvex
