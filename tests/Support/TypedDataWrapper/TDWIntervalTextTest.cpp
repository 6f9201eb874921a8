/*
 * Checks how the interval types turn text into fields and back. Tables of ParseCase rows go
 * through CheckFullParses, which parses each text once quietly and once with throwing on, so both
 * error paths are held to the same row. Further tests pin down the parsers that take no precision,
 * the formatting, the validity limits, and ordering with negation. RoundTrip then generates valid
 * text from the IntervalKind traits and requires that parsing, formatting and parsing again give
 * an equal value.
 */
#include "tests/Support/TypedDataWrapper/TDWIntervalTestTypes.h"
#include "tests/Support/TypedDataWrapper/TDWTestHelpers.h"

#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;
using TDWTest::IntervalKind;

namespace
{
// One parse: the text and precisions, what the throwing parse raises (key and
// parameter, nullptr for nothing) and ToString at the fraction precision after
// the non-throwing parse ("invalid" when the invalid marker is left).
struct ParseCase
{
    const char* m_text;
    // Highest number of digits allowed in the leading field: with 2, "100:00:00" is refused, with
    // 3 it passes.
    unsigned m_leading;
    // Serves twice: as the digit limit while parsing and as the precision handed to ToString for
    // the expected text.
    unsigned m_fraction;
    const char* m_key;
    // For a bad value this is the text left once leading signs are consumed, so "-1:2" reports
    // "1:2". For an exceeded precision it is the precision itself, such as "2".
    const char* m_param;
    // Independent of m_key: a row can name an exception and still expect readable text, because a
    // field out of range stays in the value after the quiet parse.
    const char* m_shown;
};

template <class I>
void CheckFullParses(const std::vector<ParseCase>& in_cases)
{
    for (const ParseCase& c : in_cases)
    {
        SCOPED_TRACE(std::string(IntervalKind<I>::NAME) + " '" + c.m_text + "'");
        // The quiet parse must not throw for any row; an exception here would end the test before
        // the remaining rows run.
        const I quiet = TDWTest::ParseFull<I>(c.m_text, c.m_leading, c.m_fraction, false);
        // Starting from a copy of the result means that a member SetToInvalidValue leaves alone is
        // equal on both sides and cannot upset the comparison.
        I marker = quiet;
        marker.SetToInvalidValue();
        // Building a std::string makes this a comparison of characters; two const char pointers
        // would be compared by address.
        if (std::string("invalid") == c.m_shown)
        {
            EXPECT_FALSE(quiet.IsValid());
            // Being invalid is not enough, as a value with 60 minutes is invalid too. Equal text
            // shows that the parse left the marker itself.
            EXPECT_EQ(TDWTest::Show(marker, 9), TDWTest::Show(quiet, 9));
        }
        else
        {
            EXPECT_EQ(c.m_shown, TDWTest::Show(quiet, static_cast<unsigned short>(c.m_fraction)));
        }
        // The throwing parse runs for each row, also for those whose quiet parse already gave the
        // marker, so the two modes cannot drift apart unnoticed.
        if (nullptr == c.m_key)
        {
            EXPECT_EQ("no exception", TDWTest::Catch([&] { TDWTest::ParseFull<I>(c.m_text, c.m_leading, c.m_fraction, true); }).m_key);
        }
        else
        {
            TDWTest::ExpectThrow([&] { TDWTest::ParseFull<I>(c.m_text, c.m_leading, c.m_fraction, true); }, c.m_key, c.m_param);
        }
    }
}
}

TEST(TDWIntervalTextTest, HourSecond)
{
    const char* const KEY = "InvalidHourSecondIntervalValue";
    // Inner fields accept a plus but no minus: "1:+5:00" reads as 1:05:00, while "1:-5:00" fails.
    // Spaces are refused wherever these rows put them. "1:60:00" has the right shape and one field
    // out of range, so it throws but keeps its fields in the quiet parse. A zero loses its minus
    // sign, and an all-zero fraction is not printed.
    CheckFullParses<TDWHourSecondInterval>({
        {"12:34:56.789", 2, 6, nullptr, nullptr, "12:34:56.789000"},
        {"-0:00:00.000", 2, 6, nullptr, nullptr, "0:00:00"},
        {"1:2:3", 2, 6, nullptr, nullptr, "1:02:03"},
        {"1:2", 2, 6, KEY, "1:2", "invalid"},
        {"-1:2", 2, 6, KEY, "1:2", "invalid"},
        {" 1:00:00", 2, 6, KEY, " 1:00:00", "invalid"},
        {"1:00:00 ", 2, 6, KEY, "1:00:00 ", "invalid"},
        {"1: 00:00", 2, 6, KEY, "1: 00:00", "invalid"},
        {"1:+5:00", 2, 6, nullptr, nullptr, "1:05:00"},
        {"1:-5:00", 2, 6, KEY, "1:-5:00", "invalid"},
        {"100:00:00", 2, 6, "LeadingPrecisionExceeded", "2", "invalid"},
        {"100:00:00", 3, 6, nullptr, nullptr, "100:00:00"},
        {"1:00:00.1234567", 2, 6, "FractionalPrecisionExceeded", "6", "invalid"},
        {"1:00:00.5", 2, 6, nullptr, nullptr, "1:00:00.500000"},
        {"1:60:00", 2, 6, KEY, "1:60:00", "1:60:00"},
        {"x:00:00", 2, 6, KEY, "x:00:00", "invalid"},
        {"1.5:00:00", 2, 6, KEY, "1.5:00:00", "invalid"},
        {"", 2, 6, KEY, "", "invalid"},
        {"1:00:00.5", 10, 6, nullptr, nullptr, "1:00:00.500000"},
    });
}

TEST(TDWIntervalTextTest, OtherDayTimeTypes)
{
    // The leading field is not held to the range it would have as an inner field: 90 minutes pass,
    // while 60 seconds after the colon do not.
    CheckFullParses<TDWMinuteSecondInterval>({
        {"90:30", 2, 6, nullptr, nullptr, "90:30"},
        {"90", 2, 6, "InvalidMinuteSecondIntervalValue", "90", "invalid"},
        {"5:60", 2, 6, "InvalidMinuteSecondIntervalValue", "5:60", "5:60"},
    });
    // With a single whole field the fraction is optional, but some digit is required: both the
    // empty text and a lone point fail. At precision 3, "12.5" becomes 500 units and prints as
    // "12.500".
    CheckFullParses<TDWSecondInterval>({
        {"12.5", 2, 3, nullptr, nullptr, "12.500"},
        {"12", 2, 3, nullptr, nullptr, "12"},
        {"", 2, 3, "InvalidSecondIntervalValue", "", "invalid"},
        {".", 2, 3, "InvalidSecondIntervalValue", ".", "invalid"},
    });
    // A type without a fraction treats the point as bad text, not as a precision that was
    // exceeded, hence the value key for "1:30.5".
    CheckFullParses<TDWHourMinuteInterval>({
        {"1:30", 2, 0, nullptr, nullptr, "1:30"},
        {"1:30.5", 2, 0, "InvalidHourMinuteIntervalValue", "1:30.5", "invalid"},
        {"-1:30", 2, 0, nullptr, nullptr, "-1:30"},
    });
}

TEST(TDWIntervalTextTest, DayTypes)
{
    const char* const KEY = "InvalidDaySecondIntervalValue";
    // The precision limits count digits: ten digits exceed 9, and a leading precision of 0 refuses
    // even the single digit 5. A fraction precision of 0 likewise refuses ".5". This parser
    // accepts text without a point, unlike the form without precisions tested further down.
    CheckFullParses<TDWDaySecondInterval>({
        {"1 02:03:04.5", 2, 6, nullptr, nullptr, "1 02:03:04.500000"},
        {"1 02:03:04.5", 2, 0, "FractionalPrecisionExceeded", "0", "invalid"},
        {"1 02:03:04", 2, 6, nullptr, nullptr, "1 02:03:04"},
        {"-0 00:00:00", 2, 6, nullptr, nullptr, "0 00:00:00"},
        {"+1 00:00:00", 2, 6, nullptr, nullptr, "1 00:00:00"},
        {" 1 02:03:04", 2, 6, KEY, " 1 02:03:04", "invalid"},
        {"1 02:03", 2, 6, KEY, "1 02:03", "invalid"},
        {"1 02:03:04:05", 2, 6, KEY, "1 02:03:04:05", "invalid"},
        {"1000000000 00:00:00", 9, 6, "LeadingPrecisionExceeded", "9", "invalid"},
        {"5 00:00:00", 0, 6, "LeadingPrecisionExceeded", "0", "invalid"},
        {"5 24:00:00", 2, 6, KEY, "5 24:00:00", "5 24:00:00"},
    });
    // The inner field may be written with one digit and is printed with two: "5 3" comes back as
    // "5 03".
    CheckFullParses<TDWDayHourInterval>({
        {"5 3", 2, 0, nullptr, nullptr, "5 03"},
        {"5", 2, 0, "InvalidDayHourIntervalValue", "5", "invalid"},
    });
    CheckFullParses<TDWDayMinuteInterval>({
        {"5 03:04", 2, 0, nullptr, nullptr, "5 03:04"},
        {"5 03:04:05", 2, 0, "InvalidDayMinuteIntervalValue", "5 03:04:05", "invalid"},
    });
}

TEST(TDWIntervalTextTest, YearMonthAndSingleField)
{
    const char* const YM = "InvalidYearMonthIntervalValue";
    // The minus is both sign and separator. A leading one is taken as the sign, so "-1-6" is minus
    // one year and six months, and "-" alone leaves an empty text, which is what the exception
    // reports. Twelve months is a range error, so the quiet parse still shows "1-12".
    CheckFullParses<TDWYearMonthInterval>({
        {"1-6", 9, 0, nullptr, nullptr, "1-06"},
        {"-1-6", 9, 0, nullptr, nullptr, "-1-06"},
        {"+1-6", 9, 0, nullptr, nullptr, "1-06"},
        {"-0-0", 9, 0, nullptr, nullptr, "0-00"},
        {"1-12", 9, 0, YM, "1-12", "1-12"},
        {"1000000000-0", 9, 0, "LeadingPrecisionExceeded", "9", "invalid"},
        {"123-4", 2, 0, "LeadingPrecisionExceeded", "2", "invalid"},
        {"123-4", 3, 0, nullptr, nullptr, "123-04"},
        {"1", 9, 0, YM, "1", "invalid"},
        {"1-", 9, 0, YM, "1-", "invalid"},
        {"-", 9, 0, YM, "", "invalid"},
        {"", 9, 0, YM, "", "invalid"},
        {"1-2-3", 9, 0, YM, "1-2-3", "invalid"},
        {"1 -2", 9, 0, YM, "1 -2", "invalid"},
        {"-1-x", 9, 0, YM, "1-x", "invalid"},
    });
    const char* const SF = "InvalidSingleFieldIntervalValue";
    // Repeated plus signs are consumed, but a minus after a plus is not, so "+-5" fails with "-5"
    // as its parameter. The last row passes the digit check at precision 10 and then fails the
    // value limit of 999999999, which is why its number survives the quiet parse.
    CheckFullParses<TDWSingleFieldInterval>({
        {"5", 9, 0, nullptr, nullptr, "5"},
        {"+5", 9, 0, nullptr, nullptr, "5"},
        {"-5", 9, 0, nullptr, nullptr, "-5"},
        {"-0", 9, 0, nullptr, nullptr, "0"},
        {"++5", 9, 0, nullptr, nullptr, "5"},
        {"+-5", 9, 0, SF, "-5", "invalid"},
        {"-", 9, 0, SF, "", "invalid"},
        {"5 ", 9, 0, SF, "5 ", "invalid"},
        {"-5x", 9, 0, SF, "5x", "invalid"},
        {"1000000000", 9, 0, "LeadingPrecisionExceeded", "9", "invalid"},
        {"123", 2, 0, "LeadingPrecisionExceeded", "2", "invalid"},
        {"1000000000", 10, 0, SF, "1000000000", "1000000000"},
    });
}

TEST(TDWIntervalTextTest, ShortParsersKeepTheFractionDigitsAsANumber)
{
    // Without a precision there is no unit to scale to: the fraction is the
    // number its digits spell, and ToString() shows that many digits.
    EXPECT_EQ(50U, TDWHourSecondInterval("1:00:00.050", true).m_fraction);
    // Compare with the line above: "5" gives 5 and "050" gives 50, so the smaller fraction ends up
    // as the larger number. Fractions parsed this way compare sensibly just when their texts have
    // the same number of digits.
    EXPECT_EQ(5U, TDWHourSecondInterval("1:00:00.5", true).m_fraction);
    EXPECT_EQ("1:00:00.5", TDWHourSecondInterval("1:00:00.5", true).ToString());
    EXPECT_EQ(25U, TDWMinuteSecondInterval(std::string("0:01.25"), true).m_fraction);
    EXPECT_EQ(25U, TDWSecondInterval("7.000000025", true).m_fraction);
    EXPECT_EQ(5U, TDWDaySecondInterval("1 02:03:04.005", true).Fraction);
    EXPECT_EQ(0U, TDWSecondInterval("7", true).m_fraction);
    // No digit-count check: only the 32-bit field bounds the fraction.
    EXPECT_EQ(1234567890U, TDWSecondInterval("7.1234567890", true).m_fraction);
    // 4294967296 is 2 to the power 32, one more than the field can hold, and it is reported as a
    // bad value instead of wrapping to 0.
    EXPECT_EQ("InvalidSecondIntervalValue", TDWTest::Catch([] { TDWSecondInterval("7.4294967296", true); }).m_key);
    // Without precisions the leading field is bounded only by validity.
    EXPECT_EQ("1234567890:00:00", TDWHourSecondInterval("1234567890:00:00", false).ToString());
    // The same ten-digit hour that the quiet form keeps is over the limit of 999999999, so the
    // throwing form raises the value key and not the precision key.
    EXPECT_EQ("InvalidHourSecondIntervalValue", TDWTest::Catch([] { TDWHourSecondInterval("1234567890:00:00", true); }).m_key);
    // The day-second parser without precisions needs the point.
    TDWTest::ExpectThrow([] { TDWDaySecondInterval("1 02:03:04", true); }, "InvalidDaySecondIntervalValue", "1 02:03:04");
    // The other types' precision-free forms are the full parser with leading precision 9.
    TDWTest::ExpectThrow([] { TDWHourMinuteInterval("1000000000:00", true); }, "LeadingPrecisionExceeded", "9");
    EXPECT_EQ("-3-05", TDWYearMonthInterval(orvex_wstring("-3-5"), true).ToString());
    EXPECT_EQ("42", TDWSingleFieldInterval(orvex_wstring("42"), 2, true).ToString());
    // Given a fraction precision of 3, the digit 4 is scaled to 400, in contrast to the unscaled
    // results above.
    EXPECT_EQ("1:02:03.400", TDWHourSecondInterval(orvex_wstring("1:02:03.4"), 2, 3, true).ToString(3));
}

TEST(TDWIntervalTextTest, Formatting)
{
    // The stored number is padded on the left to the precision: 4500 at precision 6 prints as
    // "004500". Without a precision it prints just its own digits.
    EXPECT_EQ("1:02:03.004500", TDWHourSecondInterval(1, 2, 3, 4500, false).ToString(6));
    EXPECT_EQ("1:02:03.4500", TDWHourSecondInterval(1, 2, 3, 4500, false).ToString());
    // When the number has more digits than the precision, its first digits are kept: 4500 at
    // precision 2 becomes "45".
    EXPECT_EQ("1:02:03.45", TDWHourSecondInterval(1, 2, 3, 4500, false).ToString(2));
    // The point depends on the fraction being nonzero, not on the precision, so precision 0 leaves
    // a bare point at the end.
    EXPECT_EQ("1:02:03.", TDWHourSecondInterval(1, 2, 3, 4500, false).ToString(0));
    // A zero fraction prints neither point nor digits, even when a precision is given.
    EXPECT_EQ("-120:05", TDWMinuteSecondInterval(120, 5, 0, true).ToString(3));
    EXPECT_EQ("7.025", TDWSecondInterval(7, 25, false).ToString(3));
    EXPECT_EQ("0:05", TDWHourMinuteInterval(0U, 5, false).ToString());
    EXPECT_EQ("0:00:01.5", TDWHourSecondInterval(0U, 0, 1, 5, false).ToString());
    EXPECT_EQ("1 02:03:04.500", TDWDaySecondInterval(1, 2, 3, 4, 500, false).ToString(3));
    EXPECT_EQ("-1 02:03:04.500", TDWDaySecondInterval(1, 2, 3, 4, 500, true).ToString(3));
    EXPECT_EQ("0 00:00:07", TDWDaySecondInterval(0U, 0, 0, 7, 0, false).ToString(3));
    EXPECT_EQ("0 00:00:00.005", TDWDaySecondInterval(0U, 0, 0, 0, 5, false).ToString(3));
    EXPECT_EQ("0 00:00:00.5", TDWDaySecondInterval(0U, 0, 0, 0, 5, false).ToString());
    EXPECT_EQ("3-05", TDWYearMonthInterval(3, 5, false).ToString());
    EXPECT_EQ("-12-11", TDWYearMonthInterval(12, 11, true).ToString());
    // The sign belongs to the whole interval: with zero years and seven months the minus is still
    // shown in front of the zero.
    EXPECT_EQ("-0-07", TDWYearMonthInterval(0U, 7, true).ToString());
    EXPECT_EQ("-42", TDWSingleFieldInterval(42, true).ToString());
}

TEST(TDWIntervalTextTest, ValidatingConstructorsAndValidity)
{
    // A negative zero built through the constructor equals the default value.
    EXPECT_EQ(TDWHourSecondInterval(), TDWHourSecondInterval(0U, 0, 0, 0, true));
    EXPECT_TRUE(TDWHourMinuteInterval(999999999, 59, false).IsValid());
    // The exception carries the refused value in its printed form, so these cases also depend on
    // ToString handling fields that are out of range.
    TDWTest::ExpectThrow([] { TDWHourMinuteInterval(1000000000, 0, false); }, "InvalidHourMinuteIntervalValue", "1000000000:00");
    TDWTest::ExpectThrow([] { TDWMinuteSecondInterval(5, 60, 0, false); }, "InvalidMinuteSecondIntervalValue", "5:60");
    TDWTest::ExpectThrow([] { TDWYearMonthInterval(1, 12, false); }, "InvalidYearMonthIntervalValue", "1-12");
    TDWTest::ExpectThrow([] { TDWSingleFieldInterval(1000000000, false); }, "InvalidSingleFieldIntervalValue", "1000000000");
    TDWTest::ExpectThrow([] { TDWDayHourInterval(1, 24, false); }, "InvalidDayHourIntervalValue", "1 24");
    // The constructor and IsValid accept a fraction of 2000000000 that the static Validate refuses
    // on the next line, so one check cannot stand in for the other.
    EXPECT_TRUE(TDWSecondInterval(1, 2000000000, false).IsValid());
    EXPECT_FALSE(TDWSecondInterval::Validate(1, 2000000000));
    // Every field at its upper limit at once; the next line goes one past the limit in the
    // fraction alone.
    EXPECT_TRUE(TDWDaySecondInterval::Validate(999999999, 23, 59, 59, 999999999));
    EXPECT_FALSE(TDWDaySecondInterval::Validate(1, 2, 3, 4, 1000000000));
    EXPECT_FALSE(TDWHourMinuteInterval::Validate(1000000000, 0));
    EXPECT_FALSE(TDWYearMonthInterval::Validate(1, 12));
    EXPECT_TRUE(TDWSingleFieldInterval::Validate(999999999));
    TDWHourSecondInterval invalid(1, 2, 3, 4, false);
    invalid.SetToInvalidValue();
    EXPECT_FALSE(invalid.IsValid());
    // The marker fills the 32-bit fields with their largest value, far above any limit that
    // Validate allows.
    EXPECT_EQ(4294967295U, invalid.m_hour);
    EXPECT_EQ(4294967295U, invalid.m_fraction);
}

TEST(TDWIntervalTextTest, OrderAndNegation)
{
    // Ascending from minus ten to plus ten minutes. Among negatives the larger magnitude comes
    // first, and the default zero sits in the middle.
    const TDWHourMinuteInterval ordered[] = {
        TDWHourMinuteInterval(0U, 10, true), TDWHourMinuteInterval(0U, 5, true), TDWHourMinuteInterval(),
        TDWHourMinuteInterval(0U, 5, false), TDWHourMinuteInterval(0U, 10, false)};
    // Compares neighbours, so the bound must follow the array length of 5: the last pair is
    // elements 3 and 4.
    for (size_t i = 0; i + 1 < 5; ++i)
    {
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
        EXPECT_TRUE(ordered[i + 1] > ordered[i]) << i;
        EXPECT_TRUE(ordered[i] <= ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i] >= ordered[i + 1]) << i;
        EXPECT_TRUE(ordered[i] != ordered[i + 1]) << i;
    }
    EXPECT_TRUE(TDWHourSecondInterval(1, 0, 0, 5, false) > TDWHourSecondInterval(1, 0, 0, 4, false));
    // With equal whole fields the fraction decides, and a negative sign turns the result around:
    // 1:00:00 and 5 units below zero is less than 4 units below.
    EXPECT_TRUE(TDWHourSecondInterval(1, 0, 0, 5, true) < TDWHourSecondInterval(1, 0, 0, 4, true));

    TDWHourMinuteInterval zero;
    // Negating zero must not set the sign, or two zeros could differ by their flag.
    EXPECT_FALSE((-zero).m_isNegative);
    TDWHourMinuteInterval value(1, 30, false);
    EXPECT_EQ(TDWHourMinuteInterval(1, 30, false), -(-value));
    TDWYearMonthInterval ymZero;
    EXPECT_FALSE((-ymZero).m_isNegative);
    TDWSingleFieldInterval sfZero;
    EXPECT_FALSE((-sfZero).m_isNegative);

    // The day types keep a negative zero, which sorts before positive zero.
    TDWDaySecondInterval dayZero(0, 0, 0, 0, 0, true);
    // The constructor was asked for a negative zero and dropped the sign, so the flag seen below
    // can come from the negation alone.
    EXPECT_FALSE(dayZero.IsNegative);
    -dayZero;
    // The result of the negation was discarded, yet the flag changed: for this type the unary
    // minus modifies its operand.
    EXPECT_TRUE(dayZero.IsNegative);
    EXPECT_TRUE(dayZero < TDWDaySecondInterval());
    EXPECT_NE(dayZero, TDWDaySecondInterval());
    EXPECT_TRUE(TDWDayHourInterval(1, 0, true) < TDWDayHourInterval());
    EXPECT_TRUE(TDWDayHourInterval(2, 0, true) < TDWDayHourInterval(1, 0, true));
    EXPECT_TRUE(TDWDayHourInterval() < TDWDayHourInterval(1, 0, false));
}

namespace
{
// Formats random valid values of a kind at every precision and parses them back.
template <class I>
void RoundTrip(std::mt19937_64& io_random, unsigned in_seed)
{
    using Kind = IntervalKind<I>;
    for (int i = 0; i < 3000; ++i)
    {
        // Fraction precision runs from 0 to 9 and leading precision from 1 to 9, since a leading
        // precision of 0 would refuse any digit.
        const unsigned precision = static_cast<unsigned>(io_random() % 10);
        const unsigned leadingPrecision = 1 + static_cast<unsigned>(io_random() % 9);
        std::string text = (io_random() % 2) ? "-" : "";
        // A leading precision of 3 gives the limit 1000, so the drawn number is at most 999 and
        // stays within three digits.
        const uint64_t leadingLimit = orvex_pow10<unsigned int>(leadingPrecision);
        text += std::to_string(io_random() % leadingLimit);
        for (unsigned f = 1; f < Kind::WHOLE; ++f)
        {
            text += Kind::SEPARATORS[f - 1];
            // Size of this field in its parent: for hours to seconds, 3600 / 60 = 60 minutes, then
            // 60 / 1 = 60 seconds. Drawing below it keeps the field in range.
            const uint64_t bound = Kind::UNITS[f - 1] / Kind::UNITS[f];
            const uint64_t field = io_random() % bound;
            text += (field < 10 ? "0" : "") + std::to_string(field);
        }
        // At precision 0 no fraction is written, because the parser would refuse even one digit.
        if (Kind::HAS_FRACTION && (0 < precision))
        {
            const uint64_t fraction = io_random() % orvex_pow10<unsigned int>(precision);
            std::string digits = std::to_string(fraction);
            // Padding keeps the place value: 45 at precision 4 becomes ".0045". The draw is below
            // ten to the precision, so digits is never longer than precision and the subtraction
            // cannot wrap.
            text += "." + std::string(precision - digits.size(), '0') + digits;
        }
        SCOPED_TRACE(std::string(Kind::NAME) + " seed " + std::to_string(in_seed) + ": " + text);
        const I parsed = TDWTest::ParseFull<I>(text, leadingPrecision, precision, true);
        const std::string shown = TDWTest::Show(parsed, static_cast<unsigned short>(precision));
        // Values are compared, not texts, because the output may rightly differ from the input:
        // "-0" loses its sign and ".000" is not printed.
        EXPECT_EQ(parsed, TDWTest::ParseFull<I>(shown, leadingPrecision, precision, true)) << shown;
        if constexpr (Kind::HAS_FRACTION)
        {
            // The precision-free forms agree with precision 9 through the nanosecond unit
            // (the day-second form needs the point).
            const std::string nanoseconds = TDWTest::Show(parsed, 9);
            // A zero fraction prints without a point, and the precision-free day-second parser
            // would throw on such text.
            if (!std::is_same<I, TDWDaySecondInterval>::value || (std::string::npos != nanoseconds.find('.')))
            {
                // With nine digits written out, both parsers read the same number: a fraction of 5
                // prints as ".000000005", which is 5 scaled to nanoseconds and also 5 as plain
                // digits.
                EXPECT_EQ(TDWTest::ParseFull<I>(nanoseconds, 9, 9, true), I(nanoseconds, true)) << nanoseconds;
            }
        }
    }
}
}

TEST(TDWIntervalTextTest, FormatThenParseRoundTrips)
{
    const unsigned seed = 1218;
    // One generator feeds all the runs in turn, so adding, removing or reordering a call changes
    // the data of the runs after it. The fixed seed makes a failure repeatable.
    std::mt19937_64 random(seed);
    RoundTrip<TDWSingleFieldInterval>(random, seed);
    RoundTrip<TDWYearMonthInterval>(random, seed);
    RoundTrip<TDWDayHourInterval>(random, seed);
    RoundTrip<TDWDayMinuteInterval>(random, seed);
    RoundTrip<TDWDaySecondInterval>(random, seed);
    RoundTrip<TDWHourMinuteInterval>(random, seed);
    RoundTrip<TDWHourSecondInterval>(random, seed);
    RoundTrip<TDWMinuteSecondInterval>(random, seed);
    RoundTrip<TDWSecondInterval>(random, seed);
}
