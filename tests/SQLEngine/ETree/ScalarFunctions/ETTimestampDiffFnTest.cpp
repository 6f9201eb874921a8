/*
 * Runs the TIMESTAMPDIFF node on pairs of timestamps and compares what comes out, as text, with a
 * table of expected counts. Diff turns a count, a NULL and a thrown error into one string, so a
 * single comparison covers all three outcomes. The parameterised test evaluates each pair forwards
 * and backwards and derives the backward answer with Negated. Cases where the two directions do
 * not mirror each other, refused keywords and NULL arguments have tests of their own.
 */
#include "DateFnTestSupport.h"

#include "../../ThrownError.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampDiffFn.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

using DateFnTestSupport::Arguments;
using DateFnTestSupport::Call;
using DateFnTestSupport::Timestamp;
using Orvex::SQLEngine::ETTimestampDiffFn;
using SQLEngineTestSupport::ThrownKey;

namespace {

// TIMESTAMPDIFF once: the count in decimal, "NULL", or the error key.
std::string Diff(const std::string& interval, const char* from, const char* to)
{
    Arguments arguments;
    arguments.Add(SQL_CHAR);
    arguments.Add(SQL_TYPE_TIMESTAMP);
    arguments.Add(SQL_TYPE_TIMESTAMP);
    arguments.SetBytes(0, interval);
    arguments.Set(1, Timestamp(from));
    arguments.Set(2, Timestamp(to));
    // Built outside the ThrownKey call below, so only errors raised while the row is evaluated
    // become keys; one raised here would leave Diff as an exception.
    Call<ETTimestampDiffFn> call(arguments, SQL_BIGINT);
    std::string shown;
    // Value is read only after Row reports a value. If Row throws, shown stays empty and the key
    // is returned in its place.
    const std::string thrown =
        ThrownKey([&] { shown = call.Row() ? std::to_string(call.Value<std::int64_t>()) : std::string("NULL"); });
    return ("nothing thrown" == thrown) ? shown : thrown;
}

// An error stays the same error.
std::string Negated(const std::string& count)
{
    // A leading letter marks an error key or "NULL", neither of which has a sign, and zero must
    // not become "-0". The cast is needed because isalpha is undefined for a negative char.
    if (("0" == count) || (0 != std::isalpha(static_cast<unsigned char>(count[0]))))
    {
        return count;
    }
    return ('-' == count[0]) ? count.substr(1) : "-" + count;
}

// One pair of timestamps with its expected forward result. m_expected holds a count or an error
// key, and either must stay valid under Negated when the pair is swapped.
struct DiffCase
{
    // Also used as the test name suffix, so it must be unique within its instantiation and contain
    // just letters, digits or underscores.
    const char* m_name;
    const char* m_interval;
    const char* m_from;
    const char* m_to;
    const char* m_expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DiffCase; without it a failure would show the struct as raw bytes.
void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.m_name; }

class ETTimestampDiffTest : public ::testing::TestWithParam<DiffCase>
{
};

// Each count, and its negation with the two timestamps swapped.
TEST_P(ETTimestampDiffTest, CountsTheIntervalsBothWays)
{
    const DiffCase& c = GetParam();
    EXPECT_EQ(c.m_expected, Diff(c.m_interval, c.m_from, c.m_to));
    // Catches rounding towards minus infinity: 23 hours give 0 days forwards and must give 0, not
    // -1, backwards.
    EXPECT_EQ(Negated(c.m_expected), Diff(c.m_interval, c.m_to, c.m_from)) << "swapped";
}

INSTANTIATE_TEST_SUITE_P(Intervals, ETTimestampDiffTest,
    ::testing::Values(
        DiffCase{"DayShortOfOne", "SQL_TSI_DAY", "2020-01-01 12:00:00", "2020-01-02 11:00:00", "0"},
        DiffCase{"DayWhole", "SQL_TSI_DAY", "2020-01-01 12:00:00", "2020-01-02 12:00:00", "1"},
        DiffCase{"DayShortByAFraction", "SQL_TSI_DAY", "2020-01-01 12:00:00.5", "2020-01-03 12:00:00.4", "1"},
        DiffCase{"MonthToShorterMonthEnd", "SQL_TSI_MONTH", "2024-01-31", "2024-02-29", "0"},
        DiffCase{"TwoMonthsToMonthEnd", "SQL_TSI_MONTH", "2024-01-31", "2024-03-31", "2"},
        DiffCase{"MonthsOverYearEnd", "SQL_TSI_MONTH", "2023-11-15 08:00:00", "2024-02-15 07:59:59", "2"},
        DiffCase{"YearShortOfLeapDay", "SQL_TSI_YEAR", "2023-03-01", "2024-02-29", "0"},
        DiffCase{"YearFromLeapDay", "SQL_TSI_YEAR", "2024-02-29", "2025-03-01", "1"},
        DiffCase{"YearMinusOneToOne", "SQL_TSI_YEAR", "-0001-01-01", "0001-01-01", "1"},
        DiffCase{"YearsAcrossTheCalendar", "SQL_TSI_YEAR", "-4713-01-01", "9999-12-31 23:59:59.999999999", "14711"},
        DiffCase{"MonthsMinusOneToOne", "SQL_TSI_MONTH", "-0001-12-15", "0001-01-15", "1"},
        DiffCase{"DaysMinusOneToOne", "SQL_TSI_DAY", "-0001-12-31", "0001-01-01", "1"},
        DiffCase{"SecondsCountBoundaries", "SQL_TSI_SECOND", "2024-01-01 00:00:00.9", "2024-01-01 00:00:01.1", "1"},
        DiffCase{"NanosecondsOfThePair", "SQL_TSI_FRAC_SECOND", "2024-01-01 00:00:00.9", "2024-01-01 00:00:01.1",
            "200000000"},
        DiffCase{"HourBoundary", "SQL_TSI_HOUR", "2024-01-01 10:59:59", "2024-01-01 12:00:00", "1"},
        DiffCase{"MinuteBack", "SQL_TSI_MINUTE", "2024-01-01 10:00:59", "2024-01-01 10:00:00", "0"},
        DiffCase{"MinutesOverDays", "SQL_TSI_MINUTE", "2024-02-28 23:59:00", "2024-03-01 00:01:00", "1442"},
        DiffCase{"TwoWeeks", "SQL_TSI_WEEK", "2024-01-01", "2024-01-15", "2"},
        DiffCase{"WeekShortOfTwo", "SQL_TSI_WEEK", "2024-01-01 00:00:01", "2024-01-15", "1"},
        DiffCase{"QuarterShortByADay", "SQL_TSI_QUARTER", "2024-01-15", "2024-04-14", "0"},
        DiffCase{"QuarterWhole", "SQL_TSI_QUARTER", "2024-01-15", "2024-04-15", "1"},
        DiffCase{"SameInstant", "SQL_TSI_FRAC_SECOND", "2024-01-01 00:00:00.5", "2024-01-01 00:00:00.5", "0"},
        DiffCase{"LowerCaseKeyword", "sql_tsi_day", "2024-01-01", "2024-03-01", "60"},
        DiffCase{"MixedCaseKeyword", "Sql_Tsi_Hour", "2024-01-01", "2024-01-02", "24"},
        DiffCase{"SecondsAcrossTheCalendar", "SQL_TSI_SECOND", "-4713-01-01", "9999-12-31 23:59:59",
            "464265734399"}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.m_name); });

// Nanoseconds fit 64 bits for about 292 years: 9223372036854775807 is the last count, one more
// leaves the range, and the negative range reaches one further.
INSTANTIATE_TEST_SUITE_P(NanosecondRange, ETTimestampDiffTest,
    ::testing::Values(DiffCase{"LargestCount", "SQL_TSI_FRAC_SECOND", "2000-01-01 00:00:00",
                          "2292-04-10 23:47:16.854775807", "9223372036854775807"},
        DiffCase{"WholeCalendarOfNanoseconds", "SQL_TSI_FRAC_SECOND", "-4713-01-01", "9999-12-31",
            "ScalarFnRangeError"}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.m_name); });

// Kept out of the table because the directions disagree here: forwards the count
// 9223372036854775808 is an error, backwards its negative is the lowest 64-bit value and still
// fits. Negated would expect the same error both ways.
TEST(ETTimestampDiffRangeTest, OneNanosecondPastTheLargestCountIsOutOfRange)
{
    EXPECT_EQ("ScalarFnRangeError",
        Diff("SQL_TSI_FRAC_SECOND", "2000-01-01 00:00:00", "2292-04-10 23:47:16.854775808"));
    EXPECT_EQ("-9223372036854775808",
        Diff("SQL_TSI_FRAC_SECOND", "2292-04-10 23:47:16.854775808", "2000-01-01 00:00:00"));
    // One nanosecond more gives -9223372036854775809, which no longer fits on the negative side
    // either.
    EXPECT_EQ("ScalarFnRangeError",
        Diff("SQL_TSI_FRAC_SECOND", "2292-04-10 23:47:16.854775809", "2000-01-01 00:00:00"));
}

// The keyword must match as a whole: one extra letter is enough for refusal, as is empty text.
// Both timestamps are valid, so the keyword alone can cause the error.
TEST(ETTimestampDiffKeywordTest, TextNamingNoIntervalIsRefused)
{
    EXPECT_EQ("InvalidFirstArgForTSDiffFn", Diff("SQL_TSI_DAYS", "2024-01-01", "2024-01-02"));
    EXPECT_EQ("InvalidFirstArgForTSDiffFn", Diff("", "2024-01-01", "2024-01-02"));
}

// All three arguments are read, and a NULL in any of them gives NULL without the keyword being
// checked.
TEST(ETTimestampDiffNullTest, AnyNullArgumentGivesNull)
{
    for (std::size_t nullArgument = 0; nullArgument < 3; ++nullArgument)
    {
        Arguments arguments;
        arguments.Add(SQL_CHAR);
        arguments.Add(SQL_TYPE_TIMESTAMP);
        arguments.Add(SQL_TYPE_TIMESTAMP);
        // Would raise InvalidFirstArgForTSDiffFn if it were checked. Row is called without
        // ThrownKey below, so such an error would fail the test.
        arguments.SetBytes(0, "not a keyword");
        arguments.Set(1, Timestamp("2024-01-01"));
        arguments.Set(2, Timestamp("2024-01-02"));
        arguments.SetNull(nullArgument);
        Call<ETTimestampDiffFn> call(arguments, SQL_BIGINT);
        EXPECT_FALSE(call.Row()) << "argument " << nullArgument;
        for (std::size_t k = 0; k < 3; ++k)
        {
            // Exactly one retrieval each, even for arguments after the NULL one; returning early
            // at the first NULL would leave a count of 0 here.
            EXPECT_EQ(1, arguments.Node(k).Calls("RetrieveData")) << "argument " << k;
        }
    }
}

} // namespace
