/*
 * Checks the functions that take a part or a name out of a timestamp, from year down to second,
 * with weekdays, week numbers and the names of days and months. Two long sweeps compare four of
 * them day by day with values worked out separately, and a table covers single examples and
 * boundaries. PartCall keeps one node and its argument together, so a sweep sets a new value and
 * runs another row on the same node. The name tests switch the process's LC_TIME locale and put it
 * back afterwards.
 */
#include "DateFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayNameFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayOfMonthFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayOfWeekFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayOfYearFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETHourFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETMinuteFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETMonthFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETMonthNameFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETQuarterFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETScalarUtils.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSecondFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETWeekFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETWeekIsoFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETYearFn.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/orvex_wstring.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using DateFnTestSupport::Arguments;
using DateFnTestSupport::Call;
using DateFnTestSupport::Timestamp;
using Orvex::SQLEngine::ETScalarUtils;
using Orvex::Support::TDWDate;
using Orvex::Support::TDWTimestamp;

namespace {

// One number of a timestamp through the node of class Fn.
template <typename Fn>
class PartCall
{
public:
    // The comma expression adds the timestamp argument before the arguments are handed to the
    // call, so the node is built with its one operand in place.
    PartCall() : m_call((m_arguments.Add(SQL_TYPE_TIMESTAMP), m_arguments), SQL_INTEGER) {}

    // Replaces the argument and runs one more row on the same node. Row must return true, which
    // here means a result that is not NULL; NullGivesNull expects false for the opposite.
    std::int32_t Of(const TDWTimestamp& value)
    {
        m_arguments.Set(0, value);
        EXPECT_TRUE(m_call.Row());
        return m_call.template Value<std::int32_t>();
    }
    std::int32_t Of(const char* text) { return Of(Timestamp(text)); }
    Call<Fn>& Get() { return m_call; }

private:
    // Must be declared before m_call: members are initialised in this order, and the initialiser
    // of m_call uses the arguments.
    Arguments m_arguments;
    Call<Fn> m_call;
};

TDWTimestamp AtMidnight(short year, unsigned short month, unsigned short day)
{
    return TDWTimestamp(year, month, day, 0, 0, 0, 0);
}

// Every day of 1601 to 2399 (two whole 400-year cycles of the Gregorian calendar) against an
// independent calendar; Sunday-based WEEK is defined from its day of year and weekday.
TEST(ETDatePartCalendarTest, AgreesWithAReferenceCalendarDayByDay)
{
    PartCall<Orvex::SQLEngine::ETDayOfWeekFn> dayOfWeek;
    PartCall<Orvex::SQLEngine::ETDayOfYearFn> dayOfYear;
    PartCall<Orvex::SQLEngine::ETWeekFn> week;
    PartCall<Orvex::SQLEngine::ETWeekIsoFn> weekIso;
    const boost::gregorian::date last(2399, 12, 31);
    // The sweep stops after ten wrong days, so that a broken function does not flood the log with
    // hundreds of thousands of messages.
    int failures = 0;
    for (boost::gregorian::date d(1601, 1, 1); d <= last && failures < 10; d += boost::gregorian::days(1))
    {
        const TDWTimestamp value = AtMidnight(static_cast<short>(d.year()), d.month(), d.day());
        // Boost counts from 0 for Sunday to 6 for Saturday, while DAYOFWEEK starts at 1, hence the
        // weekday + 1 below.
        const int weekday = d.day_of_week();
        const int yearDay = d.day_of_year();
        const int januaryFirst = boost::gregorian::date(d.year(), 1, 1).day_of_week();
        // Week 1 begins on January 1 and a new week on each Sunday, so the days of January 1's
        // week that lie before it are added first. 2000-12-31 is day 366 of a year that began on a
        // Saturday (6): (365 + 6) / 7 + 1 = 54.
        const int sundayWeek = (yearDay - 1 + januaryFirst) / 7 + 1;
        const std::string shown = boost::gregorian::to_iso_extended_string(d);
        // The evaluation stops at the first part that differs; the message below calls all four
        // again, so it shows each value beside the expected one.
        const bool ok = (weekday + 1 == dayOfWeek.Of(value)) && (yearDay == dayOfYear.Of(value)) &&
                        (sundayWeek == week.Of(value)) && (d.week_number() == weekIso.Of(value));
        if (!ok)
        {
            ++failures;
            ADD_FAILURE() << shown << ": DAYOFWEEK " << dayOfWeek.Of(value) << " for " << weekday + 1
                          << ", DAYOFYEAR " << dayOfYear.Of(value) << " for " << yearDay << ", WEEK " << week.Of(value)
                          << " for " << sundayWeek << ", WEEK_ISO " << weekIso.Of(value) << " for "
                          << d.week_number();
        }
    }
}

// Years before 1 follow the dates' own calendar, whose day numbers run on from year -1 to year
// 1 without a year 0: the weekday continues the count of days, the day of year and both week
// numbers follow from the day numbers of the year's dates. Every day of a 400-year cycle at each
// end of those years: from the second week of -4713 (whose Thursdays all lie in the calendar), and
// up to year 2.
TEST(ETDatePartCalendarTest, YearsBeforeOneFollowTheDayNumbersOfTheDates)
{
    PartCall<Orvex::SQLEngine::ETDayOfWeekFn> dayOfWeek;
    PartCall<Orvex::SQLEngine::ETDayOfYearFn> dayOfYear;
    PartCall<Orvex::SQLEngine::ETWeekFn> week;
    PartCall<Orvex::SQLEngine::ETWeekIsoFn> weekIso;
    // A known Sunday that anchors the count of days. Boost's calendar begins in 1400, so the
    // expected values for these years come from differences between TDWDate values instead.
    const TDWDate sunday(2024, 1, 7);
    // 0 Sunday ... 6 Saturday of a date, from its day number alone.
    const auto weekdayOf = [&](const TDWDate& d) {
        // The remainder takes the sign of the difference, so days before the anchor give -6 to 0
        // and the negative ones are moved up by 7. 2024-01-06 gives -1, which becomes 6, a
        // Saturday.
        const long long offset = static_cast<long long>(d - sunday) % 7;
        return static_cast<int>((offset < 0) ? offset + 7 : offset);
    };
    // Counted over both ranges together: after ten failures in the first, the second is not run.
    int failures = 0;
    const std::vector<std::pair<TDWDate, TDWDate>> ranges = {
        {TDWDate(-4713, 1, 8), TDWDate(-4313, 12, 31)}, {TDWDate(-401, 1, 1), TDWDate(2, 12, 31)}};
    for (const auto& range : ranges)
    {
        // Adding 1 steps by day number, so the second range passes from -0001-12-31 straight to
        // 0001-01-01.
        for (TDWDate d = range.first; d <= range.second && failures < 10; d = d + 1)
        {
            const TDWTimestamp value = AtMidnight(d.Year, d.Month, d.Day);
            const int weekday = weekdayOf(d);
            // Both dates lie in the same year, so the difference counts that year's own leap day
            // if it has one.
            const int yearDay = static_cast<int>(d - TDWDate(d.Year, 1, 1)) + 1;
            const int sundayWeek = (yearDay - 1 + weekdayOf(TDWDate(d.Year, 1, 1))) / 7 + 1;
            // The ISO week is the week of the year that holds its Thursday.
            const TDWDate thursday = d + (4 - ((0 == weekday) ? 7 : weekday));
            // Whole weeks from January 1 of the Thursday's year, counted from 1. 0001-01-01 is a
            // Monday, so its Thursday is January 4 and 3 / 7 + 1 = 1. For a Sunday the weekday
            // counts as 7 above, which moves back three days: -0001-12-31 is judged by December 28
            // of year -1.
            const int isoWeek = static_cast<int>(thursday - TDWDate(thursday.Year, 1, 1)) / 7 + 1;
            const bool ok = (weekday + 1 == dayOfWeek.Of(value)) && (yearDay == dayOfYear.Of(value)) &&
                            (sundayWeek == week.Of(value)) && (isoWeek == weekIso.Of(value));
            if (!ok)
            {
                ++failures;
                ADD_FAILURE() << d.ToString() << ": DAYOFWEEK " << dayOfWeek.Of(value) << " for " << weekday + 1
                              << ", DAYOFYEAR " << dayOfYear.Of(value) << " for " << yearDay << ", WEEK "
                              << week.Of(value) << " for " << sundayWeek << ", WEEK_ISO " << weekIso.Of(value)
                              << " for " << isoWeek;
            }
        }
    }
}

// The helpers take the year signed: a year before 1 is leap exactly as its magnitude is.
TEST(ETDatePartCalendarTest, HelpersTakeTheYearSigned)
{
    // March 1 is day 31 + 29 + 1 = 61 in a leap year and 60 otherwise. As with positive years, -4
    // and -400 are leap and -100 is not.
    EXPECT_EQ(61, ETScalarUtils::CalculateDayOfYear(-4, 3, 1));
    EXPECT_EQ(60, ETScalarUtils::CalculateDayOfYear(-100, 3, 1));
    EXPECT_EQ(61, ETScalarUtils::CalculateDayOfYear(-400, 3, 1));
    EXPECT_EQ(366, ETScalarUtils::CalculateDayOfYear(-4, 12, 31));
    // -0001-12-31 is the day before 0001-01-01, a Monday.
    EXPECT_EQ(0, ETScalarUtils::CalculateDayOfWeek(-1, 12, 31));
    // The helper counts Sunday as 0, so this Monday is 1 here, whereas ETDayOfWeekFn gives 2 for a
    // Monday.
    EXPECT_EQ(1, ETScalarUtils::CalculateDayOfWeek(1, 1, 1));
}

// The fields and the examples of each function; a DATE argument arrives at midnight.
struct PartCase
{
    const char* m_name;
    // Hides the node class behind one signature, so that rows for different functions fit in one
    // table.
    std::function<std::int32_t(const char*)> m_function;
    const char* m_timestamp;
    std::int32_t m_expected;
};

// Builds a new node for each call, so no state passes from one case to another, unlike in the
// sweeps.
template <typename Fn>
std::function<std::int32_t(const char*)> Part()
{
    return [](const char* text) { return PartCall<Fn>().Of(text); };
}

class ETDatePartTest : public ::testing::TestWithParam<PartCase>
{
};

TEST_P(ETDatePartTest, GivesThePart)
{
    const PartCase& c = GetParam();
    EXPECT_EQ(c.m_expected, c.m_function(c.m_timestamp)) << c.m_timestamp;
}

using namespace Orvex::SQLEngine;

// The rows sit on boundaries: both sides of a quarter's end, March 1 in leap and common years,
// 1900 (common) against 2000 (leap), and the turn of the year. For WEEK_ISO, 2021-01-01 belongs to
// the week of Thursday 2020-12-31, day 366, so 365 / 7 + 1 = 53; 2024-12-30 belongs to that of
// Thursday 2025-01-02, hence week 1. Seconds are cut, not rounded: 57.999999999 stays 57.
INSTANTIATE_TEST_SUITE_P(Parts, ETDatePartTest,
    ::testing::Values(PartCase{"YearNegative", Part<ETYearFn>(), "-0044-03-15", -44},
        PartCase{"YearLast", Part<ETYearFn>(), "9999-12-31 23:59:59.999999999", 9999},
        PartCase{"Month", Part<ETMonthFn>(), "2024-11-30 10:00:00", 11},
        PartCase{"DayOfMonth", Part<ETDayOfMonthFn>(), "2024-02-29", 29},
        PartCase{"Hour", Part<ETHourFn>(), "2024-02-29 23:58:57.5", 23},
        PartCase{"HourOfDate", Part<ETHourFn>(), "2024-02-29", 0},
        PartCase{"Minute", Part<ETMinuteFn>(), "2024-02-29 23:58:57.5", 58},
        PartCase{"SecondNotRounded", Part<ETSecondFn>(), "2024-02-29 23:58:57.999999999", 57},
        PartCase{"QuarterMarch", Part<ETQuarterFn>(), "2024-03-31", 1},
        PartCase{"QuarterApril", Part<ETQuarterFn>(), "2024-04-01", 2},
        PartCase{"QuarterSeptember", Part<ETQuarterFn>(), "2024-09-30", 3},
        PartCase{"QuarterOctober", Part<ETQuarterFn>(), "2024-10-01", 4},
        PartCase{"DayOfWeekMonday", Part<ETDayOfWeekFn>(), "2024-01-01", 2},
        PartCase{"DayOfYearLeap", Part<ETDayOfYearFn>(), "2024-03-01", 61},
        PartCase{"DayOfYearCommon", Part<ETDayOfYearFn>(), "2023-03-01", 60},
        PartCase{"DayOfYear1900", Part<ETDayOfYearFn>(), "1900-03-01", 60},
        PartCase{"DayOfYear2000", Part<ETDayOfYearFn>(), "2000-03-01", 61},
        PartCase{"WeekSundayFirst", Part<ETWeekFn>(), "2023-01-01", 1},
        PartCase{"WeekSecondSunday", Part<ETWeekFn>(), "2023-01-08", 2},
        PartCase{"WeekLastOf2024", Part<ETWeekFn>(), "2024-12-31", 53},
        PartCase{"Week54", Part<ETWeekFn>(), "2000-12-31", 54},
        PartCase{"WeekIsoFridayFirst", Part<ETWeekIsoFn>(), "2021-01-01", 53},
        PartCase{"WeekIsoMondayInNextYear", Part<ETWeekIsoFn>(), "2024-12-30", 1},
        PartCase{"WeekIsoSunday", Part<ETWeekIsoFn>(), "2024-12-29", 52},
        PartCase{"WeekIsoWednesdayFirst", Part<ETWeekIsoFn>(), "2020-01-01", 1},
        PartCase{"WeekIsoYearOneFromYearMinusOne", Part<ETWeekIsoFn>(), "0001-01-01", 1}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.m_name); });

// Runs one row of a node over a NULL argument.
template <typename Fn>
bool NullGivesNull(short resultType)
{
    Arguments arguments;
    arguments.Add(SQL_TYPE_TIMESTAMP);
    arguments.SetNull(0);
    Call<Fn> call(arguments, resultType);
    // Row has to run first, for the count is read afterwards. Exactly one fetch is expected: the
    // node must ask for its argument, but not again once it is NULL.
    return !call.Row() && (1 == arguments.Node(0).Calls("RetrieveData"));
}

// The number functions are given an integer result and the two name functions a character one, as
// in the tests of their values.
TEST(ETDatePartNullTest, NullArgumentGivesNullForEveryFunction)
{
    EXPECT_TRUE(NullGivesNull<ETYearFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETMonthFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETQuarterFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETWeekFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETWeekIsoFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETDayOfMonthFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETDayOfYearFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETDayOfWeekFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETHourFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETMinuteFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETSecondFn>(SQL_INTEGER));
    EXPECT_TRUE(NullGivesNull<ETDayNameFn>(SQL_VARCHAR));
    EXPECT_TRUE(NullGivesNull<ETMonthNameFn>(SQL_VARCHAR));
}

// Names under the C locale, for the process's locale is the host application's choice.
class ETDateNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a null pointer setlocale only reports the current locale. The text is copied,
        // because a later setlocale call may overwrite the string it returned.
        m_saved = std::setlocale(LC_TIME, nullptr);
        std::setlocale(LC_TIME, "C");
    }
    // The locale belongs to the whole process, so without this later tests would run under the C
    // locale too.
    void TearDown() override { std::setlocale(LC_TIME, m_saved.c_str()); }

    // The name of each date, in a narrow and in a wide UTF-16 result, shown in UTF-8.
    template <typename Fn>
    static std::vector<std::string> Names(const std::vector<const char*>& dates, short resultType,
        Orvex::Support::EncodingType encoding)
    {
        Arguments arguments;
        arguments.Add(SQL_TYPE_TIMESTAMP);
        // One node serves all the dates, so a name left over from a longer one before, as Tuesday
        // after Wednesday would be, shows up as a wrong result.
        Call<Fn> call(arguments, resultType, encoding);
        std::vector<std::string> names;
        for (const char* date : dates)
        {
            arguments.Set(0, Timestamp(date));
            EXPECT_TRUE(call.Row());
            const std::string bytes = call.Text();
            // The result is raw bytes in the given encoding and its length is in bytes, not
            // characters. Converting it to UTF-8 lets the narrow and the wide run share one list
            // of expected names.
            names.push_back(Orvex::Support::orvex_wstring(reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<int>(bytes.size()), encoding)
                                .GetAsUTF8());
        }
        return names;
    }

    std::string m_saved;
};

TEST_F(ETDateNameTest, DayNamesInTheCLocale)
{
    // 2024-01-07 is a Sunday; the last date is the day before 0001-01-01, a Monday.
    const std::vector<const char*> dates = {"2024-01-07", "2024-01-08", "2024-01-09 23:59:59", "2024-01-10",
        "2024-01-11", "2024-01-12", "2024-01-13", "-0001-12-31"};
    const std::vector<std::string> expected = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // The same dates run twice, through the narrow and through the wide result, and must give the
    // same names.
    EXPECT_EQ(expected, Names<ETDayNameFn>(dates, SQL_VARCHAR, Orvex::Support::ENC_UTF_8));
    EXPECT_EQ(expected, Names<ETDayNameFn>(dates, SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE));
}

TEST_F(ETDateNameTest, MonthNamesInTheCLocale)
{
    // One date for each month in order, among them last days such as January 31 and February 29,
    // with a year before 1 for December.
    const std::vector<const char*> dates = {"2024-01-31", "2024-02-29", "2024-03-01", "2024-04-01", "2024-05-01",
        "2024-06-01", "2024-07-01", "2024-08-01", "2024-09-01", "2024-10-01", "2024-11-01", "-0044-12-31"};
    const std::vector<std::string> expected = {"January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December"};
    EXPECT_EQ(expected, Names<ETMonthNameFn>(dates, SQL_VARCHAR, Orvex::Support::ENC_UTF_8));
    EXPECT_EQ(expected, Names<ETMonthNameFn>(dates, SQL_WVARCHAR, Orvex::Support::ENC_UTF_16LE));
}

} // namespace
