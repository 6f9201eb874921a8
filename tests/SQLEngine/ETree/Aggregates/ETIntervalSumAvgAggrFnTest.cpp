/*
 * Runs the four sum and average nodes over groups of interval values and compares each outcome
 * with a text from a table. A table row holds a closure that knows its interval class; the
 * parameterized test calls it with the fixture's environment, and the closure parses the row
 * texts, builds the four nodes on one argument column and turns each read into a text. When a read
 * raises, the error key takes the place of the value, so values, NULL and errors go through the
 * same string comparison. A separate test feeds a group once and reads it twice.
 */
#include "AggrFamilyTestSupport.h"
#include "../../ThrownError.h"

#include "SQLEngine/ETree/Aggregates/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumIntervalSecondAggrFn.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using ETTestSupport::AggrArgument;
using ETTestSupport::AggrFamilyEnvironment;
using ETTestSupport::Read;
using ETTestSupport::TypeSpec;

// SUM, SUM(DISTINCT), AVG and AVG(DISTINCT) of one group, as interval texts ("NULL" for none, or
// the error key a read raised).
struct FourTexts
{
    // The braced lists in INTERVAL_CASES and the return statement of Aggregate fill these fields
    // by position, so a new order here has to be carried over to both.
    std::string m_sum;
    std::string m_sumDistinct;
    std::string m_avg;
    std::string m_avgDistinct;
};

// Feeds the rows to one node, reads the result and folds three outcomes into one string: the
// interval text, "NULL" for an empty read, or the key and first parameter of the error. The
// fraction only shapes the text; it does not reach the node.
template <typename I>
std::string ReadText(ETValueExpr& aggregate, AggrArgument<I>& argument, const std::vector<std::optional<I>>& rows,
    ETDataRequest& result, unsigned short fraction)
{
    std::string text;
    const std::string thrown = SQLEngineTestSupport::ThrownKeyAndFirstParameter([&] {
        const Read<I> value = argument.template Group<I>(aggregate, rows, result);
        text = value ? ETTestSupport::IntervalText(*value, fraction) : std::string("NULL");
    });
    // Any answer but "nothing thrown" is the error text, such as "LeadingPrecisionExceeded 5". In
    // that case the lambda was left before it assigned text, which is still empty and must not be
    // returned.
    return ("nothing thrown" == thrown) ? text : thrown;
}

// The four nodes over interval class I: the seconds classes through their own templates.
template <typename I>
FourTexts Aggregate(AggrFamilyEnvironment& env, TypeSpec spec, const std::vector<const char*>& texts)
{
    // Has to be a compile-time constant, because the if constexpr below selects the node templates
    // by it.
    constexpr bool SECONDS = TDWIntervalOps<I>::HAS_FRACTION;
    // For a class without seconds the fraction is forced to 0, so the default of 6 that Interval
    // puts into the spec has no effect on parsing or on the expected texts.
    const unsigned short fraction = SECONDS ? static_cast<unsigned short>(spec.m_precision) : 0;
    std::vector<std::optional<I>> rows;
    for (const char* text : texts)
    {
        // A null pointer in the table stands for a NULL row, so it is tested before the text would
        // be parsed. SingleFieldDay uses one: 3, 4, 4 and NULL average to 11 / 3 = 3, with the
        // NULL left out of the count.
        rows.push_back((nullptr == text) ? std::optional<I>() : ETTestSupport::ParseInterval<I>(text, fraction));
    }
    AggrArgument<I> argument(spec);
    // The result is requested in the argument's own type. The number in an expected
    // "LeadingPrecisionExceeded" text is therefore the leading precision given in the case's spec.
    auto result = ETTestSupport::MakeResultRequest(spec);
    SharedPtr<ETValueExpr> sum;
    SharedPtr<ETValueExpr> sumDistinct;
    SharedPtr<ETValueExpr> avg;
    SharedPtr<ETValueExpr> avgDistinct;
    // The branch not taken is discarded without being instantiated for I, so the seconds templates
    // are never formed over a class that has no fraction, nor the general ones over a class that
    // has.
    if constexpr (SECONDS)
    {
        sum = new ETSumIntervalSecondAggrFn<I, I>(argument.Column(), argument.Metadata());
        sumDistinct = new ETSumDistinctIntervalSecondAggrFn<I, I>(
            argument.Column(), argument.Metadata(), 0, env.Cancel(), env.Context());
        avg = new ETAvgIntervalSecondAggrFn<I, I>(argument.Column(), argument.Metadata());
        avgDistinct = new ETAvgDistinctIntervalSecondAggrFn<I, I>(
            argument.Column(), argument.Metadata(), 0, env.Cancel(), env.Context());
    }
    else
    {
        sum = new ETSumAggrFn<I, I>(argument.Column(), argument.Metadata());
        sumDistinct =
            new ETSumDistinctAggrFn<I, I>(argument.Column(), argument.Metadata(), 0, env.Cancel(), env.Context());
        avg = new ETAvgAggrFn<I, I>(argument.Column(), argument.Metadata());
        // The general AVG(DISTINCT) takes one number more than its seconds counterpart above. The
        // exact numeric tests pass the scale of the average there; intervals pass 0.
        avgDistinct = new ETAvgDistinctAggrFn<I, I>(
            argument.Column(), argument.Metadata(), 0, 0, env.Cancel(), env.Context());
    }
    // A braced list is evaluated from left to right, so the four nodes use the shared argument
    // column and result request strictly one after another.
    return FourTexts{ReadText(*sum, argument, rows, *result, fraction),
        ReadText(*sumDistinct, argument, rows, *result, fraction), ReadText(*avg, argument, rows, *result, fraction),
        ReadText(*avgDistinct, argument, rows, *result, fraction)};
}

// The interval class is hidden inside m_run, which lets cases over different classes stand in one
// vector and share one test body.
struct IntervalCase
{
    const char* m_name;
    // The table is built before any fixture exists, so the environment is a parameter supplied
    // when the case runs, and parsing and node construction wait until then too.
    std::function<FourTexts(AggrFamilyEnvironment&)> m_run;
    FourTexts m_expected;
};

// A failing case shows its name.
void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// Binds a class, a spec and the row texts into a closure for the table. The vector is copied but
// its pointers are not followed, so the texts must outlive the closure, as string literals do.
template <typename I>
std::function<FourTexts(AggrFamilyEnvironment&)> Over(TypeSpec spec, std::vector<const char*> texts)
{
    return [spec, texts](AggrFamilyEnvironment& env) { return Aggregate<I>(env, spec, texts); };
}

// Fills the spec by position: the fraction goes into the precision field, where Aggregate looks
// for it, and the scale stays 0. Cases without seconds leave out the last argument.
TypeSpec Interval(short sqlType, SQLULEN leading, short fraction = 6)
{
    return TypeSpec{sqlType, false, leading, fraction, 0};
}

// Expected values are worked out by hand in the smallest unit. YearToMonthCarry: 1-06 and 2-00 are
// 18 and 24 months, in sum 42 or 3-06, on average 21 or 1-09. SecondsPast32Bits: the sum of
// 149,999 days and 1 second has six leading digits and raises at precision 5, yet its third,
// 49,999 days 16 hours, fits, and so does the distinct sum of 99,999 days. In
// LeadingFieldPast999999999 the two 600,000,000 already pass nine digits, while AVG still gives
// 1,100,000,000 / 3 = 366,666,666.
const std::vector<IntervalCase> INTERVAL_CASES = {
    // Without seconds: the averages truncate toward zero in the smallest unit.
    {"YearToMonthCarry", Over<TDWYearMonthInterval>(Interval(SQL_INTERVAL_YEAR_TO_MONTH, 2), {"1-06", "2-00"}),
        {"3-06", "3-06", "1-09", "1-09"}},
    {"YearToMonthOppositeSigns", Over<TDWYearMonthInterval>(Interval(SQL_INTERVAL_YEAR_TO_MONTH, 2), {"-1-06", "0-08"}),
        {"-0-10", "-0-10", "-0-05", "-0-05"}},
    {"NegativeAverageTruncatesTowardZero",
        Over<TDWYearMonthInterval>(Interval(SQL_INTERVAL_YEAR_TO_MONTH, 2), {"-0-03", "-0-04"}),
        {"-0-07", "-0-07", "-0-03", "-0-03"}},
    {"DayToHour", Over<TDWDayHourInterval>(Interval(SQL_INTERVAL_DAY_TO_HOUR, 2), {"1 12", "0 12"}),
        {"2 00", "2 00", "1 00", "1 00"}},
    {"HourToMinuteTruncated", Over<TDWHourMinuteInterval>(Interval(SQL_INTERVAL_HOUR_TO_MINUTE, 2), {"1:30", "0:31"}),
        {"2:01", "2:01", "1:00", "1:00"}},
    {"DayToMinute", Over<TDWDayMinuteInterval>(Interval(SQL_INTERVAL_DAY_TO_MINUTE, 2), {"1 00:01", "0 00:00"}),
        {"1 00:01", "1 00:01", "0 12:00", "0 12:00"}},
    {"SingleFieldDay", Over<TDWSingleFieldInterval>(Interval(SQL_INTERVAL_DAY, 2), {"3", "4", "4", nullptr}),
        {"11", "7", "3", "3"}},
    // A zero sum is positive, whichever sign reached it.
    {"DayToHourBackToZero", Over<TDWDayHourInterval>(Interval(SQL_INTERVAL_DAY_TO_HOUR, 2), {"1 12", "-1 12"}),
        {"0 00", "0 00", "0 00", "0 00"}},
    // With seconds: fractions carry and borrow whole seconds; averages truncate the fraction.
    {"SecondFractionsCarry", Over<TDWSecondInterval>(Interval(SQL_INTERVAL_SECOND, 2, 6), {"1.700000", "2.600000"}),
        {"4.300000", "4.300000", "2.150000", "2.150000"}},
    {"SecondAverageTruncated", Over<TDWSecondInterval>(Interval(SQL_INTERVAL_SECOND, 2, 2), {"1.50", "2.25"}),
        {"3.75", "3.75", "1.87", "1.87"}},
    {"SmallFractionsAverage", Over<TDWSecondInterval>(Interval(SQL_INTERVAL_SECOND, 2, 2), {"0.01", "0.01", "0.02"}),
        {"0.04", "0.03", "0.01", "0.01"}},
    {"NegativeLarger", Over<TDWSecondInterval>(Interval(SQL_INTERVAL_SECOND, 2, 2), {"5.25", "-7.50"}),
        {"-2.25", "-2.25", "-1.12", "-1.12"}},
    {"BorrowOneSecond", Over<TDWSecondInterval>(Interval(SQL_INTERVAL_SECOND, 2, 2), {"7.50", "-5.75"}),
        {"1.75", "1.75", "0.87", "0.87"}},
    {"OppositeEqualIsPositiveZero", Over<TDWSecondInterval>(Interval(SQL_INTERVAL_SECOND, 2, 2), {"3.40", "-3.40"}),
        {"0.00", "0.00", "0.00", "0.00"}},
    {"PrecisionOneCarry", Over<TDWSecondInterval>(Interval(SQL_INTERVAL_SECOND, 2, 1), {"0.9", "0.9"}),
        {"1.8", "0.9", "0.9", "0.9"}},
    {"PrecisionZero", Over<TDWSecondInterval>(Interval(SQL_INTERVAL_SECOND, 2, 0), {"3", "4"}),
        {"7", "7", "3", "3"}},
    {"MinuteToSecondCarry",
        Over<TDWMinuteSecondInterval>(Interval(SQL_INTERVAL_MINUTE_TO_SECOND, 2, 1), {"0:59.5", "0:00.5"}),
        {"1:00.0", "1:00.0", "0:30.0", "0:30.0"}},
    {"MinuteToSecondHalfSecond",
        Over<TDWMinuteSecondInterval>(Interval(SQL_INTERVAL_MINUTE_TO_SECOND, 2, 6), {"0:01", "0:02"}),
        {"0:03.000000", "0:03.000000", "0:01.500000", "0:01.500000"}},
    {"HourToSecondNegative",
        Over<TDWHourSecondInterval>(Interval(SQL_INTERVAL_HOUR_TO_SECOND, 2, 0), {"-1:00:00", "-2:00:00"}),
        {"-3:00:00", "-3:00:00", "-1:30:00", "-1:30:00"}},
    {"DayToSecondHalfDay",
        Over<TDWDaySecondInterval>(Interval(SQL_INTERVAL_DAY_TO_SECOND, 2, 0), {"1 00:00:00", "2 00:00:00"}),
        {"3 00:00:00", "3 00:00:00", "1 12:00:00", "1 12:00:00"}},
    {"DayToSecondEqualValues",
        Over<TDWDaySecondInterval>(Interval(SQL_INTERVAL_DAY_TO_SECOND, 2, 0), {"1 00:00:00", "1 00:00:00"}),
        {"2 00:00:00", "1 00:00:00", "1 00:00:00", "1 00:00:00"}},
    {"AllNull", Over<TDWDaySecondInterval>(Interval(SQL_INTERVAL_DAY_TO_SECOND, 2, 0), {nullptr, nullptr}),
        {"NULL", "NULL", "NULL", "NULL"}},
    {"NoRows", Over<TDWYearMonthInterval>(Interval(SQL_INTERVAL_YEAR_TO_MONTH, 2), {}),
        {"NULL", "NULL", "NULL", "NULL"}},

    // Totals beyond 32 bits: one DAY(5) TO SECOND of 50,000 days is already more than 2^32 seconds.
    {"SecondsPast32Bits",
        Over<TDWDaySecondInterval>(
            Interval(SQL_INTERVAL_DAY_TO_SECOND, 5, 0), {"50000 00:00:00", "49999 00:00:01", "50000 00:00:00"}),
        {"LeadingPrecisionExceeded 5", "99999 00:00:01", "49999 16:00:00", "49999 12:00:00"}},
    {"SecondsSumPast32BitsFits",
        Over<TDWDaySecondInterval>(Interval(SQL_INTERVAL_DAY_TO_SECOND, 6, 3), {"50000 00:00:00.500", "49999 23:59:59.750"}),
        {"100000 00:00:00.250", "100000 00:00:00.250", "50000 00:00:00.125", "50000 00:00:00.125"}},
    {"MonthsPast32Bits",
        Over<TDWYearMonthInterval>(Interval(SQL_INTERVAL_YEAR_TO_MONTH, 9), {"400000000-00", "400000000-06"}),
        {"800000000-06", "800000000-06", "400000000-03", "400000000-03"}},
    {"MinutesPast32Bits",
        Over<TDWDayMinuteInterval>(Interval(SQL_INTERVAL_DAY_TO_MINUTE, 7), {"3000000 00:00", "3000000 00:01"}),
        {"6000000 00:01", "6000000 00:01", "3000000 00:00", "3000000 00:00"}},
    // A wrapped total of 110,000 days would show 10,579 days and pass a leading precision of 5.
    {"LeadingPrecisionOnTheTrueLeadingField",
        Over<TDWDaySecondInterval>(Interval(SQL_INTERVAL_DAY_TO_SECOND, 5, 0), {"60000 00:00:00", "50000 00:00:00"}),
        {"LeadingPrecisionExceeded 5", "LeadingPrecisionExceeded 5", "55000 00:00:00", "55000 00:00:00"}},
    {"LeadingFieldPast999999999",
        Over<TDWSingleFieldInterval>(Interval(SQL_INTERVAL_DAY, 9), {"600000000", "600000000", "-100000000"}),
        {"IntervalArithOverflow +", "500000000", "366666666", "250000000"}},
    // SUM(DISTINCT) checks the leading precision as SUM does.
    {"DistinctSumChecksLeadingPrecision",
        Over<TDWDayHourInterval>(Interval(SQL_INTERVAL_DAY_TO_HOUR, 2), {"60 00", "50 00", "50 00"}),
        {"LeadingPrecisionExceeded 2", "LeadingPrecisionExceeded 2", "53 08", "55 00"}},
    {"DistinctSecondsSumChecksLeadingPrecision",
        Over<TDWDaySecondInterval>(Interval(SQL_INTERVAL_DAY_TO_SECOND, 2, 0), {"60 00:00:00", "50 00:00:00"}),
        {"LeadingPrecisionExceeded 2", "LeadingPrecisionExceeded 2", "55 00:00:00", "55 00:00:00"}},
};

class ETIntervalSumAvgTest : public ::testing::TestWithParam<IntervalCase>
{
protected:
    // GoogleTest constructs a new fixture object for each case, so no case sees an environment
    // that another one has used.
    AggrFamilyEnvironment m_env;
};

// All four nodes have run before the first comparison, and EXPECT_EQ carries on after a mismatch,
// so one failing aggregate does not hide the outcome of the other three.
TEST_P(ETIntervalSumAvgTest, SumsAndAveragesAGroup)
{
    const IntervalCase& c = GetParam();
    const FourTexts texts = c.m_run(m_env);
    EXPECT_EQ(c.m_expected.m_sum, texts.m_sum) << "SUM";
    EXPECT_EQ(c.m_expected.m_sumDistinct, texts.m_sumDistinct) << "SUM(DISTINCT)";
    EXPECT_EQ(c.m_expected.m_avg, texts.m_avg) << "AVG";
    EXPECT_EQ(c.m_expected.m_avgDistinct, texts.m_avgDistinct) << "AVG(DISTINCT)";
}

// The name becomes part of the test's name. GoogleTest requires such names to be unique within the
// table and to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, ETIntervalSumAvgTest, ::testing::ValuesIn(INTERVAL_CASES),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.m_name); });

// The check is made at every read, so a repeated read raises again.
TEST(ETIntervalSumRereadTest, EveryReadChecksTheLeadingPrecision)
{
    AggrFamilyEnvironment env;
    const TypeSpec spec = Interval(SQL_INTERVAL_DAY_TO_HOUR, 2);
    AggrArgument<TDWDayHourInterval> argument(spec);
    auto result = ETTestSupport::MakeResultRequest(spec);
    // Both nodes check the leading precision of a sum, one over the rows as they come and one over
    // distinct values. The two rows differ, so both forms reach the same total.
    const std::vector<SharedPtr<ETValueExpr>> nodes = {
        new ETSumAggrFn<TDWDayHourInterval, TDWDayHourInterval>(argument.Column(), argument.Metadata()),
        new ETSumDistinctAggrFn<TDWDayHourInterval, TDWDayHourInterval>(
            argument.Column(), argument.Metadata(), 0, env.Cancel(), env.Context()),
    };
    for (const SharedPtr<ETValueExpr>& node : nodes)
    {
        // Feeding is kept apart from reading here, so the group goes in once and both reads work
        // on the same state. The static_cast is not checked at run time: its interval class must
        // be the one the AggrArgument was made for.
        ETTestSupport::FeedGroup(*node, *static_cast<ETTestSupport::ETTypedRowExpr<TDWDayHourInterval>*>(
                                            argument.Column().Get()),
            {ETTestSupport::ParseInterval<TDWDayHourInterval>("60 00"),
                ETTestSupport::ParseInterval<TDWDayHourInterval>("50 00")});
        // 60 and 50 days make 110, three digits against a leading precision of 2. The second pass
        // would fail if the first raise had cleared the group or marked it as checked.
        for (int read = 0; read < 2; ++read)
        {
            EXPECT_EQ("LeadingPrecisionExceeded 2", SQLEngineTestSupport::ThrownKeyAndFirstParameter([&] {
                ETTestSupport::ReadResult<TDWDayHourInterval>(*node, *result);
            })) << "read " << read;
        }
    }
}

} // namespace
