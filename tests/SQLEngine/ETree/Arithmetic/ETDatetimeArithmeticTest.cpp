/*
 * Tests arithmetic on dates and timestamps: moving them by a number of days, taking the difference
 * of two, and negating one. Outcomes are compared as text through ArithmeticRun, and errors either
 * by key alone or with their parameters. The expected values fix the calendar rules: leap days, no
 * year zero, differences counted from date parts without the time, and refusal of results outside
 * the valid years.
 */
#include "ETArithmeticTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using namespace ETTestSupport;

namespace {

constexpr int ADD = 0;
constexpr int SUB = 1;

TDWDate Date(const char* text)
{
    return TDWDate(text, true);
}

TDWTimestamp Timestamp(const char* text)
{
    return TDWTimestamp(text, true);
}

// One row: `date` moved by `days` with the operator `op`, and the resulting date or the key of the
// error.
struct DaysCase
{
    const char* name;
    int op;
    const char* date;
    long long days;
    const char* expected;
};

// The rows sit where a day count is easily off by one. From 2019-03-01 to 2020-03-01 there are 366
// days because 2020-02-29 lies between, so adding -366 lands on the same day a year earlier.
const std::vector<DaysCase> DAYS_CASES = {
    {"AcrossAMonthEnd", ADD, "2020-01-31", 1, "2020-02-01"},
    {"OntoALeapDay", ADD, "2020-02-28", 1, "2020-02-29"},
    {"PastFebruaryOfACommonYear", ADD, "2021-02-28", 1, "2021-03-01"},
    {"BackOntoALeapDay", SUB, "2020-03-01", 1, "2020-02-29"},
    {"NegativeCountMovesBack", ADD, "2020-03-01", -366, "2019-03-01"},
    {"ManyDays", ADD, "2000-01-01", 1000000, "4737-11-28"},
    {"PastTheLastDate", ADD, "9999-12-31", 1, "InvalidDateValue"},
};

class ETDateDaysTest : public ::testing::TestWithParam<DaysCase>
{
};

TEST_P(ETDateDaysTest, WalksTheCalendar)
{
    const DaysCase& c = GetParam();
    ArithmeticRun<TDWDate, TDWDate, int> run(c.op);
    const std::string outcome = run.Outcome(Date(c.date), static_cast<int>(c.days));
    // An error reads as key, '|' and parameters; cutting at the bar leaves the key. A date holds
    // no bar, so find gives npos and the whole text is compared.
    EXPECT_EQ(c.expected, outcome.substr(0, outcome.find('|')));
}

INSTANTIATE_TEST_SUITE_P(Cases, ETDateDaysTest, ::testing::ValuesIn(DAYS_CASES),
    [](const ::testing::TestParamInfo<DaysCase>& info) { return std::string(info.param.name); });

TEST(ETDateDaysTest, TheYearAfterMinusOneIsOne)
{
    ArithmeticRun<TDWDate, TDWDate, short> run(ADD);
    // Filled field by field, with the year -1 that stands directly before year 1.
    TDWDate lastOfMinusOne;
    lastOfMinusOne.Year = -1;
    lastOfMinusOne.Month = 12;
    lastOfMinusOne.Day = 31;
    EXPECT_EQ("0001-01-01", run.Outcome(lastOfMinusOne, 1));
}

TEST(ETDateDaysTest, EveryCountWidthIsReadSigned)
{
    ArithmeticRun<TDWDate, TDWDate, signed char> tiny(SUB);
    // Taking away -60 moves forward: 29 days to 2020-02-29 and 31 more to 2020-03-31. Read as
    // unsigned, the same byte would be 196 and the result a date in 2019.
    EXPECT_EQ("2020-03-31", tiny.Outcome(Date("2020-01-31"), static_cast<signed char>(-60)));
    ArithmeticRun<TDWDate, TDWDate, long long> wide(SUB);
    EXPECT_EQ("2020-01-30", wide.Outcome(Date("2020-01-31"), 1LL));
}

TEST(ETTimestampDaysTest, MovesTheDateAndKeepsTheTime)
{
    ArithmeticRun<TDWTimestamp, TDWTimestamp, int> run(ADD);
    // The text comes back with nine fraction digits, so .5 is shown as .500000000.
    EXPECT_EQ("2020-02-01 10:20:30.500000000", run.Outcome(Timestamp("2020-01-31 10:20:30.5"), 1));
}

struct DifferenceCase
{
    const char* name;
    const char* left;
    const char* right;
    const char* expected;
};

TEST(ETDatetimeDifferenceTest, DatesGiveWholeDays)
{
    // The result type is given explicitly: a difference of two dates is a number of days held as a
    // double, not a date.
    ArithmeticRun<double, TDWDate, TDWDate> run(SUB, MakeType(SQL_DOUBLE), TypeOf<TDWDate>(), TypeOf<TDWDate>());
    // February 2020 has 29 days.
    EXPECT_EQ("29", run.Outcome(Date("2020-03-01"), Date("2020-02-01")));
    // The second pair checks the sign and a step across 1899-12-30, with the earlier date on the
    // left.
    EXPECT_EQ("-1", run.Outcome(Date("1899-12-30"), Date("1899-12-31")));
}

TEST(ETDatetimeDifferenceTest, TimestampsCountDateParts)
{
    ArithmeticRun<double, TDWTimestamp, TDWTimestamp> run(
        SUB, MakeType(SQL_DOUBLE), TypeOf<TDWTimestamp>(), TypeOf<TDWTimestamp>());
    // One second apart but on different dates gives 1; almost a full day apart on the same date
    // gives 0.
    EXPECT_EQ("1", run.Outcome(Timestamp("2020-01-02 00:00:00"), Timestamp("2020-01-01 23:59:59")));
    EXPECT_EQ("0", run.Outcome(Timestamp("2020-01-01 00:00:00"), Timestamp("2020-01-01 23:59:59")));
}

// A date beside a timestamp is read as a date, never through the timestamp's layout.
TEST(ETDatetimeDifferenceTest, MixedOperandsReadEachHolderAsItsOwnType)
{
    ArithmeticRun<double, TDWTimestamp, TDWDate> timestampMinusDate(
        SUB, MakeType(SQL_DOUBLE), TypeOf<TDWTimestamp>(), TypeOf<TDWDate>());
    // From 2020-01-30 it is 2 days to 1 February and 29 more to 1 March; the time 23:00 adds
    // nothing.
    EXPECT_EQ("31", timestampMinusDate.Outcome(Timestamp("2020-03-01 23:00:00"), Date("2020-01-30")));
    ArithmeticRun<double, TDWDate, TDWTimestamp> dateMinusTimestamp(
        SUB, MakeType(SQL_DOUBLE), TypeOf<TDWDate>(), TypeOf<TDWTimestamp>());
    EXPECT_EQ("-2", dateMinusTimestamp.Outcome(Date("2020-02-27"), Timestamp("2020-02-29 01:00:00")));
}

TEST(ETDatetimeNegationTest, FlipsTheYear)
{
    std::unique_ptr<SqlTypeMetadata> type = TypeOf<TDWDate>();
    ETTypedValueT<TDWDate>* operand = new ETTypedValueT<TDWDate>();
    SharedPtr<ETValueExpr> held(operand);
    operand->SetValue(Date("2020-05-17"));
    std::unique_ptr<ETValueExpr> node(ETArithmeticExprFactory::MakeNewUnaryExpr(type.get(), held, nullptr));
    ETDataRequest result(type.get(), true);
    node->RetrieveData(result);
    // Read as fields so that the test shows the year alone changes sign, with month and day kept.
    const TDWDate negated = HeldValue<TDWDate>(result);
    EXPECT_EQ(-2020, negated.Year);
    EXPECT_EQ(5, negated.Month);
    EXPECT_EQ(17, negated.Day);

    // The negated year -5000 is outside the valid range, so the result is refused although the
    // operand is a valid date.
    const std::string beyond = NegationOutcome<TDWDate>(Date("5000-01-01"));
    EXPECT_EQ("InvalidDateValue", beyond.substr(0, beyond.find('|')));
}

// A timestamp whose date part is no date is refused by every operation that reads it, and a
// negated timestamp outside the valid years names itself with its nine fraction digits.
TEST(ETTimestampErrorsTest, InvalidOperandsAndResultsAreRefused)
{
    TDWTimestamp leapless = Timestamp("2021-02-28 12:00:00");
    // Set after parsing, which turns a valid timestamp into 30 February, a day that does not
    // exist.
    leapless.m_day = 30;
    ArithmeticRun<TDWTimestamp, TDWTimestamp, int> moved(ADD);
    EXPECT_EQ("InvalidDatetimeValue", moved.Outcome(leapless, 1));
    ArithmeticRun<double, TDWTimestamp, TDWTimestamp> difference(
        SUB, MakeType(SQL_DOUBLE), TypeOf<TDWTimestamp>(), TypeOf<TDWTimestamp>());
    // Here the bad timestamp is the right operand, so that side is checked as well.
    EXPECT_EQ("InvalidDatetimeValue", difference.Outcome(Timestamp("2021-01-01 00:00:00"), leapless));
    ArithmeticRun<TDWTimestamp, TDWTimestamp, long long> farBack(SUB);
    // The smallest long long has no positive counterpart in its type, so a subtraction done by
    // negating the count would overflow; the expected outcome is the date error.
    const std::string past = farBack.Outcome(Timestamp("2020-01-01 00:00:00"), std::numeric_limits<long long>::min());
    EXPECT_EQ("InvalidDateValue", past.substr(0, past.find('|')));

    EXPECT_EQ("-2020-01-01 01:02:03.500000000", NegationOutcome<TDWTimestamp>(Timestamp("2020-01-01 01:02:03.5")));
    // Compared in full, parameter included, to fix the sign of the year and the nine digits in the
    // message.
    EXPECT_EQ("InvalidTimestampValue|-5000-01-01 01:02:03.500000000",
        NegationOutcome<TDWTimestamp>(Timestamp("5000-01-01 01:02:03.5")));
}

} // namespace
