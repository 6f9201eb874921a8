/*
 * Checks the date type against a reference calendar and against tables of fixed cases. The
 * supported days run from -4713-01-01 to 9999-12-31 and are numbered here from 1899-12-30; there
 * is no year 0, so -0001-12-31 is followed by 0001-01-01. The first tests walk, jump and move at
 * random through that range, and the later ones pin day numbers, parsing, order and negation.
 * Errors are compared by key and often by parameter, since the key tells a bad layout from an
 * impossible date.
 */
#include "Support/TypedDataWrapper/TDWDate.h"
#include "tests/Support/TypedDataWrapper/ReferenceCalendar.h"
#include "tests/Support/TypedDataWrapper/TDWTestHelpers.h"

#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;
using TDWTest::Calendar;
using TDWTest::ReferenceCalendar;

namespace
{
// The false argument turns exceptions off, so bad text comes back as a date whose IsValid is
// false.
TDWDate Parse(const std::string& text)
{
    return TDWDate(text, false);
}
}

TEST(TDWDateTest, LayoutAndDefault)
{
    // The year is signed and month and day are unsigned, 16 bits each. Another data member or a
    // virtual function would change the size and break this layout.
    static_assert(sizeof(TDWDate) == 6, "laid out as SQL_DATE_STRUCT");
    const TDWDate date;
    EXPECT_EQ("1900-01-01", date.ToString());
    EXPECT_TRUE(date.IsValid());
}

TEST(TDWDateTest, EveryDayOfTheCalendarMatchesTheReference)
{
    const ReferenceCalendar& calendar = Calendar();
    // Has to be the first day of the calendar, because the loop moves it forward in step with n.
    TDWDate date(-4713, 1, 1);
    const TDWDate first = date;
    for (long long n = calendar.First(); n <= calendar.Last(); ++n)
    {
        const TDWDate expected = calendar.DateOf(n);
        ASSERT_EQ(expected, date) << "day " << n << ": " << expected.ToString() << " vs " << date.ToString();
        // 1899-12-30 is day 0, so n is also the signed distance from it, negative for earlier
        // days.
        ASSERT_EQ(static_cast<double>(n), date - TDWDate(1899, 12, 30)) << date.ToString();
        ASSERT_TRUE(date.IsValid()) << date.ToString();
        ASSERT_EQ(date, Parse(date.ToString())) << date.ToString();
        // One day past 9999-12-31 throws, so the last pass must not try to step on.
        if (n < calendar.Last())
        {
            const TDWDate next = date + 1;
            ASSERT_TRUE(date < next);
            ASSERT_EQ(date, next - 1);
            date = next;
        }
    }
    EXPECT_EQ("9999-12-31", date.ToString());
    // That is 2958465 days after day 0 plus 2414980 days before it.
    EXPECT_EQ(5373445.0, date - first);
}

// Every day reached in one move forward from the first day of the calendar
// and in one move back from its last day.
TEST(TDWDateTest, EveryDayInOneMoveMatchesTheReference)
{
    const ReferenceCalendar& calendar = Calendar();
    const TDWDate first = calendar.DateOf(calendar.First());
    const TDWDate last = calendar.DateOf(calendar.Last());
    for (long long n = calendar.First(); n <= calendar.Last(); ++n)
    {
        const TDWDate expected = calendar.DateOf(n);
        // The walk above only ever moves by one day. Here the forward distance grows from 0 to
        // 5373445 while the backward one shrinks by the same amount, so a wrong carry over many
        // years cannot hide.
        const TDWDate forward = first + (n - calendar.First());
        const TDWDate back = last - (calendar.Last() - n);
        if (!(expected == forward) || !(expected == back))
        {
            // FAIL leaves the test at the first mismatch, which keeps one error from being
            // reported for millions of days.
            FAIL() << "day " << n << ": " << forward.ToString() << " and " << back.ToString() << ", expected "
                   << expected.ToString();
        }
    }
}

TEST(TDWDateTest, RandomMovesMatchTheReference)
{
    const unsigned seed = 20261218;
    // The fixed seed lets a failing run be repeated, and the trace below prints it with the start
    // date and the count.
    std::mt19937_64 random(seed);
    const ReferenceCalendar& calendar = Calendar();
    std::uniform_int_distribution<long long> anyDay(calendar.First(), calendar.Last());
    // Wider than the 5373445 days between the ends of the calendar, so the largest counts leave it
    // from whatever day they start.
    std::uniform_int_distribution<long long> anyCount(-6000000, 6000000);
    for (int i = 0; i < 3000; ++i)
    {
        const long long from = anyDay(random);
        // Even passes shrink the count to at most 6000 days either way, so moves within a few
        // years are tested as often as very long ones.
        const long long count = (i % 2) ? anyCount(random) : anyCount(random) / 1000;
        const TDWDate start = calendar.DateOf(from);
        const long long to = from + count;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + start.ToString() + " + " + std::to_string(count));
        if ((to < calendar.First()) || (calendar.Last() < to))
        {
            // Adding a count and subtracting its negative must agree on refusal just as they agree
            // on the result below.
            EXPECT_EQ("InvalidDateValue", TDWTest::Catch([&] { start + count; }).m_key);
            EXPECT_EQ("InvalidDateValue", TDWTest::Catch([&] { start - (-count); }).m_key);
        }
        else
        {
            EXPECT_EQ(calendar.DateOf(to), start + count);
            EXPECT_EQ(calendar.DateOf(to), start - (-count));
            EXPECT_EQ(static_cast<double>(count), calendar.DateOf(to) - start);
        }
    }
}

TEST(TDWDateTest, DayNumbers)
{
    EXPECT_EQ(0.0, TDWDate(1899, 12, 30) - TDWDate(1899, 12, 30));
    EXPECT_EQ(2.0, TDWDate(1900, 1, 1) - TDWDate(1899, 12, 30));
    EXPECT_EQ(36586.0, TDWDate(2000, 3, 1) - TDWDate(1899, 12, 30));
    EXPECT_EQ(2958465.0, TDWDate(9999, 12, 31) - TDWDate(1899, 12, 30));
    EXPECT_EQ(-693593.0, TDWDate(1, 1, 1) - TDWDate(1899, 12, 30));
    EXPECT_EQ(-693594.0, TDWDate(-1, 12, 31) - TDWDate(1899, 12, 30));
    EXPECT_EQ(-2414980.0, TDWDate(-4713, 1, 1) - TDWDate(1899, 12, 30));
    // Without a year 0 these two dates are neighbours.
    EXPECT_EQ(1.0, TDWDate(1, 1, 1) - TDWDate(-1, 12, 31));
    // Years -4 to -1 hold 4 * 365 + 1 = 1461 days, with -4 as the leap year.
    EXPECT_EQ(-1461.0, TDWDate(-4, 1, 1) - TDWDate(1, 1, 1));
}

TEST(TDWDateTest, Moves)
{
    struct Case
    {
        const char* m_from;
        long long m_days;
        const char* m_to;
    };
    // Covers the leap day from both sides, the turn of a year, the missing year 0, a move of
    // nothing and the full range in one step.
    const Case CASES[] = {
        {"2020-02-28", 1, "2020-02-29"},
        {"2020-02-28", 2, "2020-03-01"},
        {"2019-12-31", 1, "2020-01-01"},
        {"2020-03-05", -5, "2020-02-29"},
        {"-0001-12-31", 1, "0001-01-01"},
        {"0001-01-01", -1, "-0001-12-31"},
        {"2020-05-06", 0, "2020-05-06"},
        {"-4713-01-01", 5373445, "9999-12-31"},
        {"9999-12-31", -5373445, "-4713-01-01"},
    };
    for (const Case& c : CASES)
    {
        EXPECT_EQ(c.m_to, (Parse(c.m_from) + c.m_days).ToString()) << c.m_from << " + " << c.m_days;
    }
}

TEST(TDWDateTest, MovesOutOfRange)
{
    // The error names the day that would have been reached, even though no valid date can hold it.
    TDWTest::ExpectThrow([] { TDWDate(9999, 12, 31) + 1; }, "InvalidDateValue", "10000-01-01");
    TDWTest::ExpectThrow([] { TDWDate(-4713, 1, 1) - 1; }, "InvalidDateValue", "-4714-12-31");
    // The first two exceed the whole range by one day. INT64_MIN has no positive counterpart, so
    // subtraction cannot simply negate the count, and neither extreme may overflow the day number
    // before the range is checked.
    const long long counts[] = {5373446, -5373446, INT64_MAX, INT64_MIN};
    for (long long count : counts)
    {
        EXPECT_EQ("InvalidDateValue", TDWTest::Catch([&] { TDWDate(2000, 1, 1) + count; }).m_key) << count;
        EXPECT_EQ("InvalidDateValue", TDWTest::Catch([&] { TDWDate(2000, 1, 1) - count; }).m_key) << count;
    }
    // An invalid start is refused whatever the count, and the error names the start instead of a
    // target.
    TDWTest::ExpectThrow([] { Parse("2021-02-30") + 1; }, "InvalidDateValue", "2021-02-30");
}

TEST(TDWDateTest, ParseTable)
{
    struct Case
    {
        const char* m_text;
        const char* m_thrownKey;   // with the throw flag; nullptr: none
        bool m_valid;              // IsValid after the non-throwing parse
        const char* m_shown;       // ToString after the non-throwing parse
    };
    // A wrong layout or an unreadable digit gives the fixed date shown as 32767-65535-65535, while
    // a well-formed but impossible date such as 2020-13-01 keeps its fields. A fifth year digit
    // breaks the layout, so 10000-01-01 is a format error, yet -4714-12-31 is a value error. A
    // plus sign may stand in the place of the first digit, so +020 reads as year 20.
    const Case CASES[] = {
        {"2000-02-29", nullptr, true, "2000-02-29"},
        {"1900-02-29", "InvalidDateValue", false, "1900-02-29"},
        {"2021-02-29", "InvalidDateValue", false, "2021-02-29"},
        {"-0004-02-29", nullptr, true, "-0004-02-29"},
        {"-0100-02-29", "InvalidDateValue", false, "-0100-02-29"},
        {"0000-01-01", "InvalidDateValue", false, "0000-01-01"},
        {"-4713-01-01", nullptr, true, "-4713-01-01"},
        {"9999-12-31", nullptr, true, "9999-12-31"},
        {"-4714-12-31", "InvalidDateValue", false, "-4714-12-31"},
        {"10000-01-01", "InvalidDateFormat", false, "32767-65535-65535"},
        {"2020-1-01", "InvalidDateFormat", false, "32767-65535-65535"},
        {" 2020-01-01", "InvalidDateFormat", false, "32767-65535-65535"},
        {"2020-01-01 10:00:00", "InvalidDateFormat", false, "32767-65535-65535"},
        {"2020-01-0x", "InvalidDateValue", false, "32767-65535-65535"},
        {"+020-01-01", nullptr, true, "0020-01-01"},
        {"2020-13-01", "InvalidDateValue", false, "2020-13-01"},
        {"", "InvalidDateFormat", false, "32767-65535-65535"},
    };
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.m_text);
        const TDWDate parsed = Parse(c.m_text);
        EXPECT_EQ(c.m_valid, parsed.IsValid());
        EXPECT_EQ(c.m_shown, parsed.ToString());
        if (nullptr == c.m_thrownKey)
        {
            // Catch reports this text as the key when nothing was thrown.
            EXPECT_EQ("no exception", TDWTest::Catch([&] { TDWDate(c.m_text, true); }).m_key);
        }
        else
        {
            // The error carries the text as it was passed in, not the fields read from it.
            TDWTest::ExpectThrow([&] { TDWDate(c.m_text, true); }, c.m_thrownKey, c.m_text);
        }
    }
    const TDWDate invalid = Parse("bad");
    // The largest values of a signed and an unsigned 16-bit field, which no real month or day can
    // equal.
    EXPECT_EQ(32767, invalid.Year);
    EXPECT_EQ(65535, invalid.Month);
    EXPECT_EQ(65535, invalid.Day);
    // A null pointer counts as a format error with an empty parameter, or as an invalid date when
    // the flag is off.
    TDWTest::ExpectThrow([] { TDWDate(static_cast<const char*>(nullptr), true); }, "InvalidDateFormat", "");
    EXPECT_FALSE(TDWDate(static_cast<const char*>(nullptr), false).IsValid());
    EXPECT_EQ("2020-05-06", TDWDate(orvex_wstring("2020-05-06"), true).ToString());
    TDWTest::ExpectThrow([] { TDWDate(orvex_wstring("2021-02-29"), true); }, "InvalidDateValue", "2021-02-29");
}

TEST(TDWDateTest, FieldsFormatAndOrder)
{
    EXPECT_EQ("-0044-03-15", TDWDate(-44, 3, 15).ToString());
    EXPECT_EQ("0987-06-05", TDWDate(987, 6, 5).ToString());
    // The constructor from fields has no throw flag. It refuses an impossible date under a key of
    // its own and without parameters, unlike the parser.
    EXPECT_EQ("InvalidDatetimeValue", TDWTest::Catch([] { TDWDate(2021, 2, 29); }).m_key);
    EXPECT_TRUE(TDWTest::Catch([] { TDWDate(2021, 2, 29); }).m_params.empty());
    EXPECT_TRUE(TDWDate(-1, 12, 31) < TDWDate(1, 1, 1));
    EXPECT_TRUE(TDWDate(2020, 1, 2) > TDWDate(2020, 1, 1));
    EXPECT_TRUE(TDWDate(2020, 1, 2) >= TDWDate(2020, 1, 2));
    EXPECT_TRUE(TDWDate(2020, 1, 2) <= TDWDate(2020, 1, 2));
    EXPECT_TRUE(TDWDate(2020, 1, 2) != TDWDate(2020, 2, 1));
    // The leap rule takes the year number as written: -4 is divisible by 4, -1 is not, and -100 is
    // a century not divisible by 400.
    EXPECT_EQ(29, TDWDate::GetNumberDays(-4, 2));
    EXPECT_EQ(28, TDWDate::GetNumberDays(-1, 2));
    EXPECT_EQ(28, TDWDate::GetNumberDays(-100, 2));
}

TEST(TDWDateTest, Negation)
{
    TDWDate date(2020, 5, 6);
    EXPECT_EQ("-2020-05-06", (-date).ToString());
    TDWDate far(5000, 1, 1);
    // Negation changes only the sign of the year, and -5000 lies before the first supported year,
    // -4713. The operand keeps its value, as the next check shows.
    TDWTest::ExpectThrow([&] { -far; }, "InvalidDateValue", "-5000-01-01");
    EXPECT_EQ(-5000, far.Year);
}
