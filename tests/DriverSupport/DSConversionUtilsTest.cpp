/*
 * Checks the conversion of millisecond counts since 1970 into calendar fields, and of a timestamp
 * back into a count. Two implementations of the first direction are held against a table of known
 * dates and then against each other over many counts. Results are compared as text made by Fields,
 * so one comparison covers all the fields. The last test depends on the local time zone, the
 * others work in UTC.
 */
#include "DriverSupport/DataConversion/DSConversionUtils.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Orvex::DriverSupport::Test {
namespace {

struct MsCase
{
    std::string name;
    std::int64_t milliseconds;
    std::string expected;  // the timestamp's text with nine fractional digits
};

// Negative counts must round towards the earlier second: -1 is 23:59:59.999 of the day before and
// not a negative fraction. 2147483648 is one more than a signed 32-bit integer holds.
const std::vector<MsCase> MS_CASES = {
    { "Epoch", 0, "1970-01-01 00:00:00.000000000" },
    { "OneBeforeEpoch", -1, "1969-12-31 23:59:59.999000000" },
    { "Past32BitSeconds", 2147483648LL, "1970-01-25 20:31:23.648000000" },
    { "LeapDay2000", 951782400000LL, "2000-02-29 00:00:00.000000000" },
    { "EndOf2000", 978307199999LL, "2000-12-31 23:59:59.999000000" },
    { "Start1601", -11644473600000LL, "1601-01-01 00:00:00.000000000" },
    { "EndOf1899", -2208988800001LL, "1899-12-31 23:59:59.999000000" },
    { "LeapDay1904", -2077747200000LL, "1904-02-29 00:00:00.000000000" },
    { "WholeSecondBeforeEpoch", -1000, "1969-12-31 23:59:59.000000000" },
    { "Year9999End", 253402300799999LL, "9999-12-31 23:59:59.999000000" },
};

std::string Fields(const Support::TDWTimestamp& in_value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02u:%02u:%02u.%09u", in_value.m_year, in_value.m_month,
        in_value.m_day, in_value.m_hour, in_value.m_minute, in_value.m_second, in_value.m_fraction);
    return text;
}

class MsToTimestampTest : public testing::TestWithParam<MsCase>
{
};

TEST_P(MsToTimestampTest, BreaksDownInUtc)
{
    const MsCase& c = GetParam();
    Support::TDWTimestamp viaLibrary;
    DSConversionUtils::ConvertMsToTimestamp(c.milliseconds, viaLibrary);
    EXPECT_EQ(c.expected, Fields(viaLibrary));

    Support::TDWTimestamp manual;
    DSConversionUtils::ConvertMsToTimestampManually(c.milliseconds, manual);
    EXPECT_EQ(c.expected, Fields(manual));
}

INSTANTIATE_TEST_SUITE_P(Table, MsToTimestampTest, testing::ValuesIn(MS_CASES),
    [](const testing::TestParamInfo<MsCase>& info) { return info.param.name; });

// The library and the calendar arithmetic agree: a stride across the first 2^31 ms,
// every millisecond around day and year ends, and random counts up to year 9999.
TEST(DSConversionUtilsTest, BothPathsAgree)
{
    std::vector<std::int64_t> counts;
    // The step is 17 ms short of 1000 seconds, so the millisecond part changes from one count to
    // the next. This gives 2148 counts.
    for (std::int64_t ms = 0; ms <= 2147483647LL; ms += 999983)
    {
        counts.push_back(ms);
    }
    // The ends of the first day and of 1970, the end of 29 February 2000 and the largest signed
    // 32-bit value, with 1.5 seconds on either side of each.
    for (const std::int64_t edge : { 86400000LL, 31536000000LL, 951868800000LL, 2147483647LL })
    {
        for (std::int64_t d = -1500; d <= 1500; ++d)
        {
            counts.push_back(edge + d);
        }
    }
    // A fixed seed repeats the same counts on each run, and the failure message names it.
    const unsigned int seed = 20261219;
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int64_t> range(0, 253402300799999LL);
    for (int i = 0; i < 200000; ++i)
    {
        counts.push_back(range(random));
    }
    for (const std::int64_t ms : counts)
    {
        Support::TDWTimestamp library;
        Support::TDWTimestamp manual;
        DSConversionUtils::ConvertMsToTimestamp(ms, library);
        DSConversionUtils::ConvertMsToTimestampManually(ms, manual);
        // Stops at the first difference, as one fault could otherwise report many thousands of
        // counts.
        ASSERT_EQ(Fields(library), Fields(manual)) << "ms " << ms << " seed " << seed;
    }
}

// The extreme counts: their years do not fit the timestamp, but the time of day and
// the fraction are still the count's own, computed without overflow.
TEST(DSConversionUtilsTest, ExtremeCountsKeepTheirTimeOfDay)
{
    struct Extreme
    {
        std::int64_t milliseconds;
        unsigned int hour, minute, second, fraction;
    };
    // The smallest count ends in 808 and is negative, so rounding down leaves 1000 - 808 = 192 ms.
    // The largest ends in 807 and keeps 807 ms.
    for (const Extreme& c : { Extreme{ std::numeric_limits<std::int64_t>::min(), 16, 47, 4, 192000000 },
             Extreme{ std::numeric_limits<std::int64_t>::max(), 7, 12, 55, 807000000 } })
    {
        Support::TDWTimestamp value;
        DSConversionUtils::ConvertMsToTimestamp(c.milliseconds, value);
        EXPECT_EQ(c.hour, value.m_hour) << c.milliseconds;
        EXPECT_EQ(c.minute, value.m_minute) << c.milliseconds;
        EXPECT_EQ(c.second, value.m_second) << c.milliseconds;
        EXPECT_EQ(c.fraction, value.m_fraction) << c.milliseconds;
    }
}

TEST(DSConversionUtilsTest, TimestampToLocalSeconds)
{
    Support::TDWTimestamp timestamp(2020, 6, 15, 12, 30, 45, 500000000);
    // A start value that cannot pass for the result if the call writes nothing.
    std::int64_t seconds = -7;
    // Despite the method's name the result is compared in seconds, and the half second of the
    // timestamp does not appear in it.
    ASSERT_TRUE(DSConversionUtils::ConvertTimestampToMs(timestamp, seconds));
    struct tm parts{};
    // struct tm counts years from 1900 and months from 0, so 120 and 5 mean June 2020.
    parts.tm_year = 120;
    parts.tm_mon = 5;
    parts.tm_mday = 15;
    parts.tm_hour = 12;
    parts.tm_min = 30;
    parts.tm_sec = 45;
    // Lets mktime work out whether daylight saving time applies, so the expected value fits the
    // zone of the machine.
    parts.tm_isdst = -1;
    EXPECT_EQ(static_cast<std::int64_t>(mktime(&parts)), seconds);
}

} // namespace
} // namespace Orvex::DriverSupport::Test
