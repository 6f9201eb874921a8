/*
 * Checks a time of day from text to fields, back to text, and through comparison and subtraction.
 * The parse table runs each text through a quiet Set and a throwing constructor, so validity and
 * exception are tested on the same input. The later tests use the field constructor, which reports
 * errors under a different key than the text parser. Subtraction yields an hour-second interval,
 * and the bounds test applies the same limits to the time part of a timestamp.
 */
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "tests/Support/TypedDataWrapper/TDWTestHelpers.h"

#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Support;

TEST(TDWTimeTest, LayoutAndDefault)
{
    // Checked at compile time, so a change to the members that alters the size stops the build.
    static_assert(sizeof(TDWTime) == 12, "fixed holder size");
    const TDWTime time;
    // A zero fraction leaves out the point even at precision 9.
    EXPECT_EQ("00:00:00", time.ToString(9));
    EXPECT_TRUE(time.IsValid());
}

TEST(TDWTimeTest, ParseTable)
{
    struct Case
    {
        const char* m_text;
        const char* m_thrownKey; // from the throwing constructor; nullptr: none
        bool m_validAfterSet;    // IsValid after Set without the throw flag
        const char* m_shown;     // ToString(9) after that Set, when valid
    };
    // The two keys separate shape from content. Text too short or too long for a time, such as
    // "1:02:03" or ten fraction digits, raises the format key; text of a fitting length with a
    // wrong character or range raises the value key. Seconds go up to 61, and ".05" means 50000000
    // nanoseconds.
    const Case CASES[] = {
        {"23:59:61", nullptr, true, "23:59:61"},
        {"24:00:00", "InvalidTimeValue", false, nullptr},
        {"12:34:56.05", nullptr, true, "12:34:56.050000000"},
        {"12:00:00.5", nullptr, true, "12:00:00.500000000"},
        {"12:00:00.000000001", nullptr, true, "12:00:00.000000001"},
        {"1:02:03", "InvalidTimeFormat", false, nullptr},
        {"12:34", "InvalidTimeFormat", false, nullptr},
        {"12:34:56.1234567890", "InvalidTimeFormat", false, nullptr},
        {"+2:00:00", "InvalidTimeValue", false, nullptr},
        {" 2:00:00", "InvalidTimeValue", false, nullptr},
        {"12:34:56x", "InvalidTimeValue", false, nullptr},
        {"12:34:56.", "InvalidTimeValue", false, nullptr},
        {"12:34:56.12x", "InvalidTimeValue", false, nullptr},
        {"12:-4:56", "InvalidTimeValue", false, nullptr},
        {"", "InvalidTimeFormat", false, nullptr},
    };
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.m_text);
        // A fresh object for each row, so that no fields from the previous text can show through.
        TDWTime time;
        time.Set(c.m_text, false);
        EXPECT_EQ(c.m_validAfterSet, time.IsValid());
        if (nullptr != c.m_shown)
        {
            EXPECT_EQ(c.m_shown, time.ToString(9));
        }
        if (nullptr == c.m_thrownKey)
        {
            EXPECT_EQ("no exception", TDWTest::Catch([&] { TDWTime(c.m_text, true); }).m_key);
        }
        else
        {
            // The parameter is the complete input text for both keys, so the table needs no column
            // for it.
            TDWTest::ExpectThrow([&] { TDWTime(c.m_text, true); }, c.m_thrownKey, c.m_text);
        }
    }
    TDWTime bad;
    bad.Set("not a time", false);
    // Unreadable text leaves each field at the largest value of its width, 16 bits for these three
    // and 32 bits for the fraction.
    EXPECT_EQ(65535, bad.m_hour);
    EXPECT_EQ(65535, bad.m_minute);
    EXPECT_EQ(65535, bad.m_second);
    EXPECT_EQ(4294967295U, bad.m_fraction);
    // The marker cannot be formatted: ToString throws, so callers must test IsValid before
    // printing a quietly parsed time.
    EXPECT_EQ("NumToStrConvFailed", TDWTest::Catch([&] { bad.ToString(0); }).m_key);
    TDWTime late("25:61:99", false);
    // Readable digits that are out of range are kept as they are, not replaced by the marker;
    // IsValid is what reveals them.
    EXPECT_EQ(25, late.m_hour);
    EXPECT_FALSE(late.IsValid());
    EXPECT_EQ("10:11:12", TDWTime(orvex_wstring("10:11:12"), true).ToString(0));
}

TEST(TDWTimeTest, FormatPrecision)
{
    const TDWTime time("12:34:56.05", true);
    EXPECT_EQ("12:34:56.050", time.ToString(3));
    // Digits are cut, not rounded: .05 at precision 1 gives "0", not "1".
    EXPECT_EQ("12:34:56.0", time.ToString(1));
    EXPECT_EQ("12:34:56", time.ToString(0));
    const TDWTime tiny(0, 0, 0, 5);
    // The fraction of 5 nanoseconds is nonzero, so the point and three zeros appear although no
    // significant digit fits.
    EXPECT_EQ("00:00:00.000", tiny.ToString(3));
    EXPECT_EQ("00:00:00.000000005", tiny.ToString(9));
    // Nanoseconds are the finest unit, so a precision of 12 prints the same nine digits as 9.
    EXPECT_EQ("00:00:00.000000005", tiny.ToString(12));
    EXPECT_EQ("InvalidDatetimeValue", TDWTest::Catch([] { TDWTime(24, 0, 0, 0); }).m_key);
    // One nanosecond past the limit of 999999999, which would be a full second.
    EXPECT_EQ("InvalidDatetimeValue", TDWTest::Catch([] { TDWTime(0, 0, 0, 1000000000U); }).m_key);
}

TEST(TDWTimeTest, OrderAndDifference)
{
    EXPECT_TRUE(TDWTime(1, 0, 0, 0) < TDWTime(1, 0, 0, 1));
    // The hour decides before the smaller fields are looked at, even when those are all at their
    // ordinary maximum.
    EXPECT_TRUE(TDWTime(2, 0, 0, 0) > TDWTime(1, 59, 59, 999999999));
    EXPECT_TRUE(TDWTime(2, 0, 0, 0) >= TDWTime(2, 0, 0, 0));
    EXPECT_TRUE(TDWTime(2, 0, 0, 0) != TDWTime(2, 0, 1, 0));

    // Subtracting the later time gives a negative interval whose fields hold the magnitude:
    // 12:30:15.5 minus 10:00:00 is 2:30:15.5, with the sign kept in its own flag.
    const TDWHourSecondInterval back = TDWTime("10:00:00", true) - TDWTime("12:30:15.5", true);
    EXPECT_TRUE(back.m_isNegative);
    EXPECT_EQ(2U, back.m_hour);
    EXPECT_EQ(30U, back.m_minute);
    EXPECT_EQ(15U, back.m_second);
    EXPECT_EQ(500000000U, back.m_fraction);
    const TDWHourSecondInterval day = TDWTime("23:59:59.999999999", true) - TDWTime();
    EXPECT_EQ("23:59:59.999999999", day.ToString(9));
    const TDWHourSecondInterval none = TDWTime(5, 0, 0, 0) - TDWTime(5, 0, 0, 0);
    // Equal times give the plain zero interval, without a negative sign.
    EXPECT_EQ(TDWHourSecondInterval(), none);
}

// Each time field at its last valid value and one past it, for times and for
// the time part of timestamps (leap seconds reach 61).
TEST(TDWTimeTest, BoundsAtTheirEdges)
{
    struct Case
    {
        unsigned short m_hour;
        unsigned short m_minute;
        unsigned short m_second;
        unsigned int m_fraction;
        bool m_valid;
    };
    // The invalid rows each push one field over its limit, so a missing check shows up by itself.
    // In {23, 60, 61, 0} the hour and second are at their highest valid values and just the minute
    // fails.
    const Case cases[] = {
        {23, 59, 61, 999999999, true}, {0, 0, 0, 0, true},   {24, 0, 0, 0, false},
        {0, 60, 0, 0, false},          {0, 59, 62, 0, false}, {0, 0, 0, 1000000000, false},
        {23, 60, 61, 0, false},        {0, 0, 60, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_hour) + ":" + std::to_string(c.m_minute) + ":" + std::to_string(c.m_second) +
                     "." + std::to_string(c.m_fraction));
        EXPECT_EQ(c.m_valid, TDWTime::Validate(c.m_hour, c.m_minute, c.m_second, c.m_fraction));
        // The default date is valid, so the outcome depends on the time fields alone. They are
        // assigned directly because the constructor would throw on the invalid rows before
        // Validate could be called.
        TDWTimestamp stamp;
        stamp.m_hour = c.m_hour;
        stamp.m_minute = c.m_minute;
        stamp.m_second = c.m_second;
        stamp.m_fraction = c.m_fraction;
        EXPECT_EQ(c.m_valid, TDWTimestamp::Validate(stamp));
        if (c.m_valid)
        {
            EXPECT_NO_THROW(TDWTime(c.m_hour, c.m_minute, c.m_second, c.m_fraction));
        }
        else
        {
            EXPECT_EQ("InvalidDatetimeValue", TDWTest::Catch([&] { TDWTime(c.m_hour, c.m_minute, c.m_second, c.m_fraction); }).m_key);
            // The date 2020-01-01 is valid, so the exception can come from the time fields only.
            EXPECT_EQ("InvalidDatetimeValue",
                      TDWTest::Catch([&] { TDWTimestamp(2020, 1, 1, c.m_hour, c.m_minute, c.m_second, c.m_fraction); }).m_key);
        }
    }
}
