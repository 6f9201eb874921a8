/*
 * Checks the sum and average nodes over plain numbers, exact numerics and, for the DISTINCT forms,
 * day-to-second intervals. Number cases compare doubles with literal results, and exact cases
 * compare decimal texts, so that the scale counts as well. The deduplication cases hold no
 * expected value: they run a DISTINCT node over rows with repeats and a plain node over the sorted
 * single values, and the two texts must agree. Other tests take one node through several groups to
 * show that nothing carries over, provoke a sum too large to hold, and check the names and ids
 * that the nodes report.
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
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::AggrArgument;
using ETTestSupport::AggrFamilyEnvironment;
using ETTestSupport::Read;
using ETTestSupport::TypeSpec;
using Orvex::Support::SharedPtr;
using Orvex::Support::TDWExactNumericType;

// An empty element is a NULL row, which is not the same as a row holding zero.
template <typename T>
using Rows = std::vector<std::optional<T>>;

// SUM, SUM(DISTINCT), AVG and AVG(DISTINCT) of one group.
struct FourResults
{
    // An empty Read means NULL, so a sum of 0.0 and a group without values compare as different.
    // The expected lists in NUMBER_CASES fill these fields by position.
    Read<double> m_sum;
    Read<double> m_sumDistinct;
    Read<double> m_avg;
    Read<double> m_avgDistinct;
};

// Turns an argument type and its rows into a closure that builds all four nodes anew at each run
// and feeds each of them the same group. The spec and rows are captured by copy, because the
// closure is stored in a table and outlives this call.
template <typename T>
std::function<FourResults(AggrFamilyEnvironment&)> Over(TypeSpec spec, Rows<T> rows)
{
    return [spec, rows](AggrFamilyEnvironment& env) {
        AggrArgument<T> argument(spec);
        // The result is DOUBLE whatever the argument type is. This is why 2147483647 + 1 over
        // INTEGER rows is expected as 2147483648.0 and not as an overflow.
        auto result = ETTestSupport::MakeResultRequest(TypeSpec{SQL_DOUBLE});
        SharedPtr<ETValueExpr> sum(new ETSumAggrFn<double, T>(argument.Column(), argument.Metadata()));
        SharedPtr<ETValueExpr> sumDistinct(new ETSumDistinctAggrFn<double, T>(
            argument.Column(), argument.Metadata(), 0, env.Cancel(), env.Context()));
        SharedPtr<ETValueExpr> avg(new ETAvgAggrFn<double, T>(argument.Column(), argument.Metadata()));
        SharedPtr<ETValueExpr> avgDistinct(new ETAvgDistinctAggrFn<double, T>(
            argument.Column(), argument.Metadata(), 0, 0, env.Cancel(), env.Context()));
        FourResults results;
        results.m_sum = argument.template Group<double>(*sum, rows, *result);
        results.m_sumDistinct = argument.template Group<double>(*sumDistinct, rows, *result);
        results.m_avg = argument.template Group<double>(*avg, rows, *result);
        results.m_avgDistinct = argument.template Group<double>(*avgDistinct, rows, *result);
        return results;
    };
}

// The C++ type of the rows appears only inside m_run; the results are doubles for every case, so
// one test body can serve them all.
struct NumberCase
{
    const char* m_name;
    std::function<FourResults(AggrFamilyEnvironment&)> m_run;
    FourResults m_expected;
};

// A failing case shows its name.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// As a double this value rounds up to 2^64, the 1.8446744073709552e19 of the table. The same bits
// taken as a signed number would give -1.
constexpr std::uint64_t U64_MAX = std::numeric_limits<std::uint64_t>::max();
// Converts both to an empty row and to an empty expected result, so the tables can use one word
// for NULL in either place.
constexpr std::nullopt_t NUL = std::nullopt;

// TwoTwoFour gives the pattern: the sum is 8 and the distinct sum 2 + 4 = 6, the averages are 8 /
// 3 and 6 / 2. Adding 1 to the largest unsigned BIGINT leaves the double at 2^64, where
// neighbouring doubles lie 4096 apart, so both averages are 2^63. In the case of the ascending
// doubles, the plain sum loses the first 1 beside 1e16, comes back to 0 at -1e16 and keeps the
// last 1, which gives 1 and an average of 0.25.
const std::vector<NumberCase> NUMBER_CASES = {
    {"TwoTwoFour", Over<int>({SQL_INTEGER}, {2, 2, 4}), {8.0, 6.0, 2.6666666666666665, 3.0}},
    {"NullRowsChangeNothing", Over<int>({SQL_INTEGER}, {NUL, 2, NUL, 2, 4, NUL}), {8.0, 6.0, 2.6666666666666665, 3.0}},
    {"OneAndTwo", Over<int>({SQL_INTEGER}, {1, 2}), {3.0, 3.0, 1.5, 1.5}},
    // A sum that comes back to zero still had values.
    {"FiveNullMinusFive", Over<int>({SQL_INTEGER}, {5, NUL, -5}), {0.0, 0.0, 0.0, 0.0}},
    {"IntegerSumOutgrowsItsType", Over<int>({SQL_INTEGER}, {2147483647, 1}),
        {2147483648.0, 2147483648.0, 1073741824.0, 1073741824.0}},
    {"UnsignedBigintMaxNeverMinusOne", Over<unsigned long long>({SQL_BIGINT, true}, {U64_MAX}),
        {1.8446744073709552e19, 1.8446744073709552e19, 1.8446744073709552e19, 1.8446744073709552e19}},
    {"UnsignedBigintMaxAndOne", Over<unsigned long long>({SQL_BIGINT, true}, {U64_MAX, 1}),
        {1.8446744073709552e19, 1.8446744073709552e19, 9.223372036854775808e18, 9.223372036854775808e18}},
    {"SignedBigint", Over<long long>({SQL_BIGINT}, {-9000000000LL, 3000000000LL}),
        {-6.0e9, -6.0e9, -3.0e9, -3.0e9}},
    {"UnsignedTinyint", Over<unsigned char>({SQL_TINYINT, true}, {255, 255}), {510.0, 255.0, 255.0, 255.0}},
    {"SignedTinyint", Over<signed char>({SQL_TINYINT}, {-1, -1, 3}), {1.0, 2.0, 0.3333333333333333, 1.0}},
    {"UnsignedSmallintAndInteger", Over<unsigned int>({SQL_INTEGER, true}, {4294967295U, 1}),
        {4294967296.0, 4294967296.0, 2147483648.0, 2147483648.0}},
    {"Bit", Over<unsigned char>({SQL_BIT}, {1, 0, 1}), {2.0, 1.0, 0.6666666666666666, 0.5}},
    // REAL values are widened before they are added, not summed in single precision.
    {"RealWidened", Over<float>({SQL_REAL}, {0.1f, 0.1f}),
        {0.20000000298023224, 0.10000000149011612, 0.10000000149011612, 0.10000000149011612}},
    // The plain sum follows the rows; the distinct sum takes the values in ascending order, where
    // 1 is lost beside -1e16 and the result is 0.
    {"DistinctDoublesAddInAscendingOrder", Over<double>({SQL_DOUBLE}, {1e16, 1.0, -1e16, 1.0}),
        {1.0, 0.0, 0.25, 0.0}},
    {"AllNull", Over<int>({SQL_INTEGER}, {NUL, NUL}), {NUL, NUL, NUL, NUL}},
    {"NoRows", Over<short>({SQL_SMALLINT}, {}), {NUL, NUL, NUL, NUL}},
};

class ETSumAvgNumberTest : public ::testing::TestWithParam<NumberCase>
{
protected:
    AggrFamilyEnvironment m_env;
};

// The comparison of doubles is exact, with no tolerance, so each expected literal must convert to
// the very double that the additions and the division produce.
TEST_P(ETSumAvgNumberTest, SumsAndAveragesAGroup)
{
    const NumberCase& c = GetParam();
    const FourResults results = c.m_run(m_env);
    EXPECT_EQ(c.m_expected.m_sum, results.m_sum) << "SUM";
    EXPECT_EQ(c.m_expected.m_sumDistinct, results.m_sumDistinct) << "SUM(DISTINCT)";
    EXPECT_EQ(c.m_expected.m_avg, results.m_avg) << "AVG";
    EXPECT_EQ(c.m_expected.m_avgDistinct, results.m_avgDistinct) << "AVG(DISTINCT)";
}

INSTANTIATE_TEST_SUITE_P(Values, ETSumAvgNumberTest, ::testing::ValuesIn(NUMBER_CASES),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.m_name); });

// Group after group on one node: a read changes nothing, a reset forgets the group.
class ETSumAvgLifecycleTest : public ::testing::Test
{
protected:
    // Takes one opened node through a group, a second read, another group, an empty group and a
    // close. The caller passes the expected results of the first two groups, since these differ
    // between SUM and AVG. The node is closed on return.
    void CheckGroups(ETValueExpr& aggregate, AggrArgument<int>& argument, double first, double second)
    {
        auto result = ETTestSupport::MakeResultRequest(TypeSpec{SQL_DOUBLE});
        // The repeated 1 counts twice in a plain node: the sum is 6, and the average is 6 / 3 = 2.
        // Taken once it would give 5 and 2.5.
        EXPECT_EQ(Read<double>(first), argument.Group<double>(aggregate, {1, 1, 4}, *result));
        // Reads again without feeding any row, so a read that used up or altered the running total
        // would show here.
        EXPECT_EQ(Read<double>(first), ETTestSupport::ReadResult<double>(aggregate, *result)) << "read again";
        // Anything left over from {1, 1, 4} would move the result away from 10. The NULL row must
        // not enter the average's count either, or AVG would give 5.
        EXPECT_EQ(Read<double>(second), argument.Group<double>(aggregate, {10, NUL}, *result)) << "next group";
        // With no rows to overwrite the state, a total of 10 that survived the reset would come
        // out here in place of NULL.
        EXPECT_EQ(Read<double>(), argument.Group<double>(aggregate, {}, *result)) << "empty group after values";
        aggregate.Close();
        EXPECT_EQ(Read<double>(), ETTestSupport::ReadResult<double>(aggregate, *result)) << "closed";
    }

    AggrFamilyEnvironment m_env;
};

TEST_F(ETSumAvgLifecycleTest, PlainNodesStartEachGroupAfresh)
{
    AggrArgument<int> argument(TypeSpec{SQL_INTEGER});
    ETSumAggrFn<double, int> sum(argument.Column(), argument.Metadata());
    ETAvgAggrFn<double, int> avg(argument.Column(), argument.Metadata());
    // Each node is opened just before its own check, which closes it again. The two use the same
    // argument column, one after the other.
    sum.Open();
    CheckGroups(sum, argument, 6.0, 10.0);
    avg.Open();
    CheckGroups(avg, argument, 2.0, 10.0);
}

TEST_F(ETSumAvgLifecycleTest, DistinctNodesStartEachGroupAfresh)
{
    AggrArgument<int> argument(TypeSpec{SQL_INTEGER});
    // Each node is paired with its result for {3, 1, 3, NULL, 1}: the distinct values are 1 and 3,
    // so the sum is 4 and the average 2.
    const std::vector<std::pair<SharedPtr<ETValueExpr>, double>> nodes = {
        {new ETSumDistinctAggrFn<double, int>(argument.Column(), argument.Metadata(), 0, m_env.Cancel(),
             m_env.Context()),
            4.0},
        {new ETAvgDistinctAggrFn<double, int>(argument.Column(), argument.Metadata(), 0, 0, m_env.Cancel(),
             m_env.Context()),
            2.0},
    };
    auto result = ETTestSupport::MakeResultRequest(TypeSpec{SQL_DOUBLE});
    for (const auto& node : nodes)
    {
        ETValueExpr& aggregate = *node.first;
        EXPECT_EQ(ET_NT_DISTINCT_AGGREGATE_FN, aggregate.GetNodeType());
        EXPECT_EQ(Read<double>(node.second), argument.Group<double>(aggregate, {3, 1, 3, NUL, 1}, *result));
        EXPECT_EQ(Read<double>(node.second), ETTestSupport::ReadResult<double>(aggregate, *result)) << "read again";
        // Values stored for the previous group must be gone: NULL rows add nothing, so a leftover
        // 1 or 3 would turn this NULL into a number.
        EXPECT_EQ(Read<double>(), argument.Group<double>(aggregate, {NUL}, *result)) << "all-NULL group after values";
        // A single distinct value is its own sum and average, so one expected number serves both
        // nodes. A store that kept both tens would make the sum 20.
        EXPECT_EQ(Read<double>(10.0), argument.Group<double>(aggregate, {10, 10}, *result)) << "next group";
    }
}

TEST(ETSumAvgLabelTest, LogNamesAndIds)
{
    AggrFamilyEnvironment env;
    AggrArgument<double> argument(TypeSpec{SQL_DOUBLE});
    struct Expected
    {
        // Owns the node for as long as the list lives, which covers the loop that reads it.
        SharedPtr<ETValueExpr> m_node;
        const char* m_label;
        SEAggrFunctionID m_id;
        SESetQuantifier m_quantifier;
    };
    // The plain and DISTINCT forms of a function report the same function id and are told apart by
    // the quantifier, so each row states both.
    const std::vector<Expected> expected = {
        {new ETSumAggrFn<double, double>(argument.Column(), argument.Metadata()), "ETSumAggrFn", SE_FUNCT_SUM,
            SE_SET_QUANTIFIER_ALL},
        {new ETSumDistinctAggrFn<double, double>(argument.Column(), argument.Metadata(), 0, env.Cancel(),
             env.Context()),
            "ETSumDistinctAggrFn", SE_FUNCT_SUM, SE_SET_QUANTIFIER_DISTINCT},
        {new ETAvgAggrFn<double, double>(argument.Column(), argument.Metadata()), "ETAvgAggrFn", SE_FUNCT_AVG,
            SE_SET_QUANTIFIER_ALL},
        {new ETAvgDistinctAggrFn<double, double>(argument.Column(), argument.Metadata(), 0, 0, env.Cancel(),
             env.Context()),
            "ETAvgDistinctAggrFn", SE_FUNCT_AVG, SE_SET_QUANTIFIER_DISTINCT},
    };
    for (const Expected& e : expected)
    {
        // The list holds nodes by a more general type that lacks the type of access needed here.
        // The cast is unchecked, so only aggregate nodes may be added to the list.
        const ETAggregateFn* node = static_cast<const ETAggregateFn*>(e.m_node.Get());
        EXPECT_EQ(std::string(e.m_label), node->GetLogString().GetAsUTF8());
        EXPECT_EQ(e.m_id, node->GetAggregationType()) << e.m_label;
        EXPECT_EQ(e.m_quantifier, node->GetQuantifierType()) << e.m_label;
    }
}

// Exact numerics: SUM keeps what the additions give; AVG rounds half away from zero to the
// result's scale (the factory gives 38 digits and scale s + 11).
struct ExactCase
{
    // Results are given as texts, so the number of decimal places is compared along with the
    // value: "5.00" does not match "5".
    const char* m_name;
    std::vector<const char*> m_values;
    TypeSpec m_argument;
    const char* m_sum;
    const char* m_sumDistinct;
    const char* m_avg;
    const char* m_avgDistinct;
};

// A failing case shows its name.
void PrintTo(const ExactCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// In OneTwoTwo the argument scale 2 makes an average scale of 13: 5 / 3 becomes 1.6666666666667
// and the distinct (1 + 2) / 2 becomes 1.5000000000000. With negative rows the last digit moves to
// -1.6666666666667, away from zero. NumericScaleZero has scale 0 and so 11 places: 7 / 3 gives
// 2.33333333333.
const std::vector<ExactCase> EXACT_CASES = {
    {"OneTwoTwo", {"1.00", "2.00", "2.00"}, {SQL_DECIMAL, false, 0, 5, 2}, "5.00", "3.00", "1.6666666666667",
        "1.5000000000000"},
    {"NegativesRoundAwayFromZero", {"-1.00", "-2.00", "-2.00"}, {SQL_DECIMAL, false, 0, 5, 2}, "-5.00", "-3.00",
        "-1.6666666666667", "-1.5000000000000"},
    // The sum outgrows DECIMAL(5,2) without an error: the result keeps the argument's type.
    {"SumPastTheDeclaredPrecision", {"999.99", "999.99"}, {SQL_DECIMAL, false, 0, 5, 2}, "1999.98", "999.99",
        "999.9900000000000", "999.9900000000000"},
    {"NumericScaleZero", {"2", "2", "3"}, {SQL_NUMERIC, false, 0, 5, 0}, "7", "5", "2.33333333333",
        "2.50000000000"},
};

class ETSumAvgExactTest : public ::testing::TestWithParam<ExactCase>
{
protected:
    AggrFamilyEnvironment m_env;
};

TEST_P(ETSumAvgExactTest, SumsAndAveragesExactly)
{
    const ExactCase& c = GetParam();
    AggrArgument<TDWExactNumericType> argument(c.m_argument);
    Rows<TDWExactNumericType> rows;
    for (const char* value : c.m_values)
    {
        rows.push_back(TDWExactNumericType(value, true));
    }
    // Each case gets a NULL row at the end that must change nothing. If it were counted, OneTwoTwo
    // would average 5 / 4 = 1.25 and not 5 / 3.
    rows.push_back(std::nullopt);
    const short avgScale = static_cast<short>(c.m_argument.m_scale + 11);
    auto sumResult = ETTestSupport::MakeResultRequest(c.m_argument);
    // Sums are requested in the argument's type, averages in a wider one. Using the sum request
    // for an average would ask for two decimal places where the table expects thirteen.
    auto avgResult = ETTestSupport::MakeResultRequest(TypeSpec{SQL_DECIMAL, false, 0, 38, avgScale});
    using Exact = TDWExactNumericType;
    ETSumAggrFn<Exact, Exact> sum(argument.Column(), argument.Metadata());
    ETSumDistinctAggrFn<Exact, Exact> sumDistinct(argument.Column(), argument.Metadata(), 0, m_env.Cancel(),
        m_env.Context());
    ETAvgAggrFn<Exact, Exact> avg(argument.Column(), argument.Metadata());
    // AVG(DISTINCT) gets the scale in its constructor as well as through the result request. Both
    // come from avgScale and have to stay equal.
    ETAvgDistinctAggrFn<Exact, Exact> avgDistinct(argument.Column(), argument.Metadata(), 0, avgScale, m_env.Cancel(),
        m_env.Context());
    const auto text = [](const Read<Exact>& value) { return value ? value->ToString(true) : std::string("NULL"); };
    EXPECT_EQ(c.m_sum, text(argument.Group<Exact>(sum, rows, *sumResult)));
    EXPECT_EQ(c.m_sumDistinct, text(argument.Group<Exact>(sumDistinct, rows, *sumResult)));
    EXPECT_EQ(c.m_avg, text(argument.Group<Exact>(avg, rows, *avgResult)));
    EXPECT_EQ(c.m_avgDistinct, text(argument.Group<Exact>(avgDistinct, rows, *avgResult)));
    // The same node has just returned a number, so a NULL here also shows that the earlier group
    // was dropped. The next line does the same for SUM(DISTINCT) with no rows at all.
    EXPECT_EQ("NULL", text(argument.Group<Exact>(avg, {std::nullopt}, *avgResult))) << "all NULL";
    EXPECT_EQ("NULL", text(argument.Group<Exact>(sumDistinct, {}, *sumResult))) << "no rows";
}

// A sum the exact register cannot hold is an error, not a value stored in error.
TEST_F(ETSumAvgExactTest, SumPastTheRegisterRaises)
{
    using Exact = TDWExactNumericType;
    // Although the fixture is parameterized, this test is declared with TEST_F: it runs once, has
    // no parameter and must not call GetParam.
    const TypeSpec spec{SQL_DECIMAL, false, 0, 38, 0};
    AggrArgument<Exact> argument(spec);
    auto result = ETTestSupport::MakeResultRequest(spec);
    // Two distinct values, so the DISTINCT forms add both.
    const Exact largest(std::string(72, '9'), true);
    // One less than largest, and still 72 digits long. The sum of the two needs 73 digits.
    const Exact nextLargest(std::string(71, '9') + "8", true);
    const std::vector<SharedPtr<ETValueExpr>> nodes = {
        new ETSumAggrFn<Exact, Exact>(argument.Column(), argument.Metadata()),
        new ETSumDistinctAggrFn<Exact, Exact>(argument.Column(), argument.Metadata(), 0, m_env.Cancel(), m_env.Context()),
        new ETAvgAggrFn<Exact, Exact>(argument.Column(), argument.Metadata()),
        new ETAvgDistinctAggrFn<Exact, Exact>(
            argument.Column(), argument.Metadata(), 0, 0, m_env.Cancel(), m_env.Context()),
    };
    for (const SharedPtr<ETValueExpr>& node : nodes)
    {
        // The averages are expected to raise as well, although the mean of the rows has no more
        // than 72 digits, because the rows are added before the division. Group covers both
        // feeding and reading, so the raise may come from either.
        EXPECT_EQ("TDWNumericArithmeticError +", SQLEngineTestSupport::ThrownKeyAndFirstParameter([&] {
            argument.Group<Exact>(*node, {largest, nextLargest, largest}, *result);
        })) << static_cast<const ETAggregateFn*>(node.Get())->GetLogString().GetAsUTF8();
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ETSumAvgExactTest, ::testing::ValuesIn(EXACT_CASES),
    [](const ::testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.m_name); });

// The DISTINCT forms over rows with repeats give what the plain forms give over each value once,
// in ascending order: values that differ stay apart (above 2^63, in the fourth decimal place, by a
// millisecond) and are added in the store's order, which a double sum shows.
template <typename T>
using NodeMaker = std::function<SharedPtr<ETValueExpr>(AggrArgument<T>&, AggrFamilyEnvironment&)>;

// SUM(DISTINCT) and AVG(DISTINCT) over the rows, then SUM and AVG over the values once each.
template <typename T>
struct DedupNodes
{
    // These are makers and not nodes, because a node needs an argument column and an environment
    // that exist only once the case runs. The field order, both DISTINCT forms first, is not the
    // order of the four texts that Dedup returns.
    NodeMaker<T> m_sumDistinct;
    NodeMaker<T> m_avgDistinct;
    NodeMaker<T> m_sum;
    NodeMaker<T> m_avg;
};

// Carries no expected value. The case brings both sides of the comparison, and the test demands
// only that they match and that the plain sum is not NULL.
struct DedupCase
{
    const char* m_name;
    // SUM(DISTINCT), SUM once each, AVG(DISTINCT), AVG once each, as texts.
    std::function<std::array<std::string, 4>(AggrFamilyEnvironment&)> m_run;
};

// A failing case shows its name.
void PrintTo(const DedupCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// Builds a closure that reads both DISTINCT forms over rows and both plain forms over
// ascendingOnce. The caller must write ascendingOnce sorted and without repeats; nothing here
// checks it, and a wrong order can change a sum of doubles. R is the result type and T the row
// type; both are named at the call, since neither a lambda nor a braced list lets them be deduced.
template <typename R, typename T>
std::function<std::array<std::string, 4>(AggrFamilyEnvironment&)> Dedup(TypeSpec argumentSpec, TypeSpec sumSpec,
    TypeSpec avgSpec, DedupNodes<T> makers, Rows<T> rows, Rows<T> ascendingOnce, std::function<std::string(const R&)> text)
{
    return [=](AggrFamilyEnvironment& env) {
        AggrArgument<T> argument(argumentSpec);
        auto sumResult = ETTestSupport::MakeResultRequest(sumSpec);
        auto avgResult = ETTestSupport::MakeResultRequest(avgSpec);
        // Makes a new node for each read, so the four texts cannot influence one another through
        // state left in a node.
        const auto read = [&](const NodeMaker<T>& make, const Rows<T>& group, ETDataRequest& result) {
            SharedPtr<ETValueExpr> node = make(argument, env);
            const Read<R> value = argument.template Group<R>(*node, group, result);
            return value ? text(*value) : std::string("NULL");
        };
        // Each DISTINCT text is followed by its plain counterpart: the test compares index 0 with
        // 1 for SUM and index 2 with 3 for AVG.
        return std::array<std::string, 4>{read(makers.m_sumDistinct, rows, *sumResult),
            read(makers.m_sum, ascendingOnce, *sumResult), read(makers.m_avgDistinct, rows, *avgResult),
            read(makers.m_avg, ascendingOnce, *avgResult)};
    };
}

// Seventeen significant digits are enough to tell any two different finite doubles apart, so equal
// texts mean equal results. The longest output, with sign and a three-digit exponent, takes 24
// characters and fits the buffer.
std::string DoubleText(const double& value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

// Makers for the general templates. Only AVG(DISTINCT) takes the scale; plain AVG has no such
// parameter and gets its scale from the result request. The spelled-out return type hands each new
// node to a SharedPtr as it is returned.
template <typename R, typename T>
DedupNodes<T> PlainNodes(short avgScale)
{
    return DedupNodes<T>{
        [](AggrArgument<T>& a, AggrFamilyEnvironment& env) -> SharedPtr<ETValueExpr> {
            return new ETSumDistinctAggrFn<R, T>(a.Column(), a.Metadata(), 0, env.Cancel(), env.Context());
        },
        [avgScale](AggrArgument<T>& a, AggrFamilyEnvironment& env) -> SharedPtr<ETValueExpr> {
            // The scale is captured by value, as this maker is called long after PlainNodes has
            // returned.
            return new ETAvgDistinctAggrFn<R, T>(a.Column(), a.Metadata(), 0, avgScale, env.Cancel(), env.Context());
        },
        [](AggrArgument<T>& a, AggrFamilyEnvironment&) -> SharedPtr<ETValueExpr> {
            return new ETSumAggrFn<R, T>(a.Column(), a.Metadata());
        },
        [](AggrArgument<T>& a, AggrFamilyEnvironment&) -> SharedPtr<ETValueExpr> {
            return new ETAvgAggrFn<R, T>(a.Column(), a.Metadata());
        },
    };
}

using DaySecond = Orvex::Support::TDWDaySecondInterval;

// The counterpart of PlainNodes for intervals with seconds, which have templates of their own.
// None of these constructors takes a scale. The makers must keep the field order of DedupNodes:
// both fill by position, and a swapped pair would still compile.
DedupNodes<DaySecond> SecondNodes()
{
    return DedupNodes<DaySecond>{
        [](AggrArgument<DaySecond>& a, AggrFamilyEnvironment& env) -> SharedPtr<ETValueExpr> {
            return new ETSumDistinctIntervalSecondAggrFn<DaySecond, DaySecond>(
                a.Column(), a.Metadata(), 0, env.Cancel(), env.Context());
        },
        [](AggrArgument<DaySecond>& a, AggrFamilyEnvironment& env) -> SharedPtr<ETValueExpr> {
            return new ETAvgDistinctIntervalSecondAggrFn<DaySecond, DaySecond>(
                a.Column(), a.Metadata(), 0, env.Cancel(), env.Context());
        },
        [](AggrArgument<DaySecond>& a, AggrFamilyEnvironment&) -> SharedPtr<ETValueExpr> {
            return new ETSumIntervalSecondAggrFn<DaySecond, DaySecond>(a.Column(), a.Metadata());
        },
        [](AggrArgument<DaySecond>& a, AggrFamilyEnvironment&) -> SharedPtr<ETValueExpr> {
            return new ETAvgIntervalSecondAggrFn<DaySecond, DaySecond>(a.Column(), a.Metadata());
        },
    };
}

// Builds the rows from text, so that a value such as 0.0001 is exact and never passes through a
// double. Order and repeats are kept as written, which the single-value lists depend on.
Rows<TDWExactNumericType> Decimals(const std::vector<const char*>& texts)
{
    Rows<TDWExactNumericType> rows;
    for (const char* text : texts)
    {
        rows.push_back(TDWExactNumericType(text, true));
    }
    return rows;
}

// The 3 is the number of fraction digits to parse. It has to agree with the precision in the
// case's type specs and with the digits that its text function prints.
Rows<DaySecond> DaySeconds(const std::vector<const char*>& texts)
{
    Rows<DaySecond> rows;
    for (const char* text : texts)
    {
        rows.push_back(ETTestSupport::ParseInterval<DaySecond>(text, 3));
    }
    return rows;
}

// The smallest value that does not fit a signed 64-bit integer, so a store that compared the bits
// as signed would place it before 1000.
constexpr unsigned long long TWO_POW_63 = 9223372036854775808ULL;

// For the unsigned case, 2^63 + 2001 rounds to 2^63 + 2048, and adding 2^63 + 4096 ends at 2^64 +
// 8192; with the large values first the total stays at 2^64 + 4096, so the order shows in the
// text. The decimal case has five distinct values with the sum 123456.2893; merging 1.0000 with
// 1.0001 would change it. The interval case has four, among them two that differ by one
// millisecond, with the sum 4 days 11:59:59.503.
const std::vector<DedupCase> DEDUP_CASES = {
    // Added in ascending order, 1000 and 1001 first make 2001, which moves 2^63 by one step of
    // 2048; added one by one after the values above 2^63, as a signed order would put them, each
    // is lost.
    {"UnsignedBigintAbove2Pow63",
        Dedup<double, unsigned long long>(TypeSpec{SQL_BIGINT, true}, TypeSpec{SQL_DOUBLE}, TypeSpec{SQL_DOUBLE},
            PlainNodes<double, unsigned long long>(0),
            {1000ULL, TWO_POW_63, 1001ULL, TWO_POW_63 + 4096, 1000ULL, TWO_POW_63},
            {1000ULL, 1001ULL, TWO_POW_63, TWO_POW_63 + 4096}, DoubleText)},
    {"DecimalTenFour",
        Dedup<TDWExactNumericType, TDWExactNumericType>(TypeSpec{SQL_DECIMAL, false, 0, 10, 4},
            TypeSpec{SQL_DECIMAL, false, 0, 10, 4}, TypeSpec{SQL_DECIMAL, false, 0, 38, 15},
            PlainNodes<TDWExactNumericType, TDWExactNumericType>(15),
            Decimals({"1.0000", "-2.5000", "1.0001", "123456.7891", "1.0000", "-2.5000", "0.0001"}),
            Decimals({"-2.5000", "0.0001", "1.0000", "1.0001", "123456.7891"}),
            [](const TDWExactNumericType& v) { return v.ToString(true); })},
    {"DayToSecondMilliseconds",
        Dedup<DaySecond, DaySecond>(TypeSpec{SQL_INTERVAL_DAY_TO_SECOND, false, 5, 3, 0},
            TypeSpec{SQL_INTERVAL_DAY_TO_SECOND, false, 5, 3, 0}, TypeSpec{SQL_INTERVAL_DAY_TO_SECOND, false, 5, 3, 0},
            SecondNodes(),
            DaySeconds({"1 00:00:00.001", "-0 00:00:00.500", "1 00:00:00.002", "1 00:00:00.001", "2 12:00:00.000",
                "-0 00:00:00.500"}),
            DaySeconds({"-0 00:00:00.500", "1 00:00:00.001", "1 00:00:00.002", "2 12:00:00.000"}),
            [](const DaySecond& v) { return ETTestSupport::IntervalText(v, 3); })},
};

class ETSumAvgDistinctTest : public ::testing::TestWithParam<DedupCase>
{
protected:
    AggrFamilyEnvironment m_env;
};

TEST_P(ETSumAvgDistinctTest, EqualsThePlainFormOverEachValueOnce)
{
    const std::array<std::string, 4> texts = GetParam().m_run(m_env);
    // Two NULL texts would compare as equal and let the case pass without adding anything, so the
    // plain sum must be a value before the pairs are compared.
    EXPECT_NE("NULL", texts[1]);
    EXPECT_EQ(texts[1], texts[0]) << "SUM";
    EXPECT_EQ(texts[3], texts[2]) << "AVG";
}

// Each case becomes a test of its own under its m_name, so a failure names the argument type whose
// values were merged or added in another order.
INSTANTIATE_TEST_SUITE_P(Values, ETSumAvgDistinctTest, ::testing::ValuesIn(DEDUP_CASES),
    [](const ::testing::TestParamInfo<DedupCase>& info) { return std::string(info.param.m_name); });

} // namespace
