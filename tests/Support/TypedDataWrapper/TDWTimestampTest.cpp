/*
 * Checks the combined date and time: parsing with its fallbacks for a missing part, whole-day
 * arithmetic, negation, ordering and formatting. Table rows are parsed both quietly and with
 * throwing on. Text holding a date alone leaves the time as it was, and text holding a time alone
 * takes the current date, so the starting value and the clock matter to those tests. The last test
 * compares random day moves with an independent calendar and then undoes and re-parses each
 * result.
 */
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "tests/Support/TypedDataWrapper/ReferenceCalendar.h"
#include "tests/Support/TypedDataWrapper/TDWTestHelpers.h"

#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <string>

using namespace Orvex::Support;

TEST(TDWTimestampTest, LayoutAndDefault)
{
    static_assert(sizeof(TDWTimestamp) == 16, "fixed holder size without gaps");
    // The default is a real date at midnight, not an invalid marker, so a fresh timestamp can be
    // printed.
    EXPECT_EQ("1900-01-01 00:00:00", TDWTimestamp().ToString(9));
}

TEST(TDWTimestampTest, ParseTable)
{
    struct Case
    {
        const char* m_text;
        const char* m_thrownKey;  // from the throwing constructor; nullptr: none
        const char* m_param;      // its parameter
        const char* m_shown;      // ToString(9) of the non-throwing constructor, nullptr: not valid
    };
    // The parameter shows which part failed. Once the date is read, a malformed time is reported
    // alone: "2020-01-02T10:00:00" gives "T10:00:00", and a separating space is skipped. A date
    // out of range, such as month 13, reports the whole text. A minus before the year is accepted,
    // a plus is not, and a trailing space after the date is harmless.
    const Case CASES[] = {
        {"2020-02-29 23:59:61.5", nullptr, nullptr, "2020-02-29 23:59:61.500000000"},
        {"2019-02-29", "InvalidTimestampValue", "2019-02-29", nullptr},
        {"-0044-03-15 12:00:00", nullptr, nullptr, "-0044-03-15 12:00:00"},
        {"2020-01-02", nullptr, nullptr, "2020-01-02 00:00:00"},
        {"2020-01-02 ", nullptr, nullptr, "2020-01-02 00:00:00"},
        {"2020-01-02T10:00:00", "InvalidTimestampFormat", "T10:00:00", nullptr},
        {"2020-1-02", "InvalidTimestampFormat", "2020-1-02", nullptr},
        {"2020-01-02 10:00", "InvalidTimestampFormat", "10:00", nullptr},
        {"+020-01-02", "InvalidTimestampValue", "+020-01-02", nullptr},
        {"2020-01-02 +1:00:00", "InvalidTimestampValue", "+1:00:00", nullptr},
        {"+2020-01-02", "InvalidTimestampFormat", "+2020-01-02", nullptr},
        {"2020-01-02 10:00:00.", "InvalidTimestampValue", "10:00:00.", nullptr},
        {"2020-0x-02", "InvalidTimestampValue", "2020-0x-02", nullptr},
        {"12:30", "InvalidTimestampFormat", "12:30", nullptr},
        {"2020-13-02 10:00:00", "InvalidTimestampValue", "2020-13-02 10:00:00", nullptr},
    };
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.m_text);
        // The quiet constructor must return for each row; a text that cannot be used shows up
        // through IsValid.
        const TDWTimestamp parsed(c.m_text, false);
        if (nullptr == c.m_shown)
        {
            EXPECT_FALSE(parsed.IsValid());
        }
        else
        {
            EXPECT_TRUE(parsed.IsValid());
            EXPECT_EQ(c.m_shown, parsed.ToString(9));
        }
        if (nullptr == c.m_thrownKey)
        {
            EXPECT_EQ("no exception", TDWTest::Catch([&] { TDWTimestamp(c.m_text, true); }).m_key);
        }
        else
        {
            TDWTest::ExpectThrow([&] { TDWTimestamp(c.m_text, true); }, c.m_thrownKey, c.m_param);
        }
    }
    TDWTimestamp shortText("12:30", 5, false);
    // The marker for the signed 16-bit year is 32767, its largest value and well beyond year 9999.
    EXPECT_EQ(32767, shortText.m_year);
    EXPECT_FALSE(shortText.IsValid());
    EXPECT_EQ("2020-05-06 07:08:09", TDWTimestamp(orvex_wstring("2020-05-06 07:08:09"), true).ToString(0));
}

TEST(TDWTimestampTest, DateOnlyTextKeepsTheTime)
{
    TDWTimestamp value(2019, 5, 6, 10, 11, 12, 500000000);
    // Set overwrites just the date here. A newly constructed timestamp gives midnight for the same
    // text because its time starts at zero.
    value.Set("2020-01-02", true);
    EXPECT_EQ("2020-01-02 10:11:12.5", value.ToString(1));
}

TEST(TDWTimestampTest, TimeAloneTakesTodaysDate)
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    // Local time, not UTC: near midnight the two can be on different days.
    localtime_r(&now, &local);
    const TDWTimestamp value("12:30:00", true);
    // Guard against midnight passing between the two clock reads.
    if (value.m_day == local.tm_mday)
    {
        // The C library counts years from 1900 and months from 0, hence the two corrections.
        EXPECT_EQ(local.tm_year + 1900, value.m_year);
        EXPECT_EQ(local.tm_mon + 1, value.m_month);
    }
    EXPECT_EQ(12, value.m_hour);
    EXPECT_EQ(30, value.m_minute);
}

TEST(TDWTimestampTest, DayArithmetic)
{
    const TDWTimestamp late(2020, 12, 31, 23, 0, 0, 0);
    // The integer counts days; the time of day is carried over unchanged while month and year roll
    // over.
    EXPECT_EQ("2021-01-01 23:00:00", (late + 1).ToString(0));
    EXPECT_EQ("2020-12-30 23:00:00", (late - 1).ToString(0));
    // 9999-12-31 is the last supported day, and the exception names the date that would have
    // followed.
    TDWTest::ExpectThrow([] { TDWTimestamp(9999, 12, 31, 0, 0, 0, 0) + 1; }, "InvalidDateValue", "10000-01-01");
    // The difference counts calendar days and ignores the time: little more than 24 hours have
    // passed, but February 28 to March 1 in a leap year is two days.
    EXPECT_EQ(2.0, TDWTimestamp(2020, 3, 1, 0, 0, 0, 0) - TDWTimestamp(2020, 2, 28, 23, 59, 59, 0));
    TDWTimestamp invalid("2019-02-29", false);
    // Arithmetic checks its operand first, so an invalid date raises an error instead of yielding
    // a date computed from it.
    EXPECT_EQ("InvalidDatetimeValue", TDWTest::Catch([&] { invalid + 1; }).m_key);
}

TEST(TDWTimestampTest, NegationFormatOrder)
{
    TDWTimestamp leap(2000, 2, 29, 10, 0, 0, 0);
    // The year alone is negated, and February 29 survives because year -2000 counts as a leap year
    // too.
    EXPECT_EQ("-2000-02-29 10:00:00", (-leap).ToString(0));
    TDWTimestamp far(9999, 1, 1, 0, 0, 0, 0);
    TDWTest::ExpectThrow([&] { -far; }, "InvalidTimestampValue", "-9999-01-01 00:00:00");
    // Negation changes its operand before validating it, so after the exception the object holds
    // the refused year. Do not reuse the operand after a failure.
    EXPECT_EQ(-9999, far.m_year);

    // 6000000 nanoseconds are 6 milliseconds, and the leading zeros must be kept to print "006".
    EXPECT_EQ("2020-01-02 03:04:05.006", TDWTimestamp(2020, 1, 2, 3, 4, 5, 6000000).ToString(3));
    EXPECT_EQ("2020-01-02 03:04:05", TDWTimestamp(2020, 1, 2, 3, 4, 5, 0).ToString(3));
    EXPECT_EQ("InvalidDatetimeValue", TDWTest::Catch([] { TDWTimestamp(2020, 1, 2, 24, 0, 0, 0); }).m_key);

    // A negative year sorts first although its month, day and time are all later.
    EXPECT_TRUE(TDWTimestamp(-1, 12, 31, 23, 59, 59, 0) < TDWTimestamp(1, 1, 1, 0, 0, 0, 0));
    EXPECT_TRUE(TDWTimestamp(2020, 1, 1, 0, 0, 0, 2) > TDWTimestamp(2020, 1, 1, 0, 0, 0, 1));
    EXPECT_TRUE(TDWTimestamp(2020, 1, 1, 0, 0, 0, 2) >= TDWTimestamp(2020, 1, 1, 0, 0, 0, 2));
    // A whole second outweighs any fraction, so 0 seconds and 2 nanoseconds come before 1 second.
    EXPECT_TRUE(TDWTimestamp(2020, 1, 1, 0, 0, 0, 2) <= TDWTimestamp(2020, 1, 1, 0, 0, 1, 0));
    EXPECT_TRUE(TDWTimestamp(2020, 1, 1, 0, 0, 0, 2) != TDWTimestamp(2020, 1, 1, 0, 0, 1, 0));
}

TEST(TDWTimestampTest, DayMovesMatchTheReferenceCalendar)
{
    const unsigned seed = 99;
    std::mt19937_64 random(seed);
    const TDWTest::ReferenceCalendar& calendar = TDWTest::Calendar();
    // Both ends of the distribution are included, so the first and last supported days can be
    // drawn as starting points.
    std::uniform_int_distribution<long long> anyDay(calendar.First(), calendar.Last());
    // About 1095 years in either direction, enough to cross many leap years and sometimes to run
    // off either end of the calendar.
    std::uniform_int_distribution<long long> anyCount(-400000, 400000);
    for (int i = 0; i < 3000; ++i)
    {
        const long long from = anyDay(random);
        const long long count = anyCount(random);
        const Orvex::Support::TDWDate day = calendar.DateOf(from);
        // Seconds are drawn up to 61, so leap seconds must survive the move as well.
        const TDWTimestamp start(day.Year, day.Month, day.Day, static_cast<unsigned short>(random() % 24),
            static_cast<unsigned short>(random() % 60), static_cast<unsigned short>(random() % 62),
            static_cast<unsigned int>(random() % 1000000000));
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + start.ToString(9) + " + " + std::to_string(count));
        const long long to = from + count;
        // The expected outcome is decided by day numbers alone, before the code under test is
        // called.
        if ((to < calendar.First()) || (calendar.Last() < to))
        {
            EXPECT_EQ("InvalidDateValue", TDWTest::Catch([&] { start + count; }).m_key);
            // The move has no result to compare, and computing it below would throw out of the
            // test.
            continue;
        }
        const TDWTimestamp moved = start + count;
        const Orvex::Support::TDWDate expected = calendar.DateOf(to);
        EXPECT_EQ(expected.Year, moved.m_year);
        EXPECT_EQ(expected.Month, moved.m_month);
        EXPECT_EQ(expected.Day, moved.m_day);
        // Compares from the space onward, which isolates the time. The position is searched for
        // because a minus sign makes the date one character longer.
        EXPECT_EQ(start.ToString(9).substr(start.ToString(9).find(' ')), moved.ToString(9).substr(moved.ToString(9).find(' ')));
        EXPECT_EQ(start, moved - count);
        // Start and result share the same time of day, so the difference is exactly the signed
        // count.
        EXPECT_EQ(static_cast<double>(count), moved - start);
        // Also covers a count of zero: neither side is then true, as the two timestamps are equal.
        EXPECT_EQ(count > 0, moved > start);
        // Nine digits print the complete nanosecond fraction, so parsing the text loses nothing.
        EXPECT_EQ(moved, TDWTimestamp(moved.ToString(9), true));
    }
}
