/*
 * Runs the variance and standard deviation nodes, sample and population, plain and DISTINCT, over
 * small groups and compares them with literal results. One parameterized suite covers the nodes
 * that answer in double, the other the exact decimal ones. Both build their nodes in a fixed
 * order, feed a group through AggrArgument::Group and then read the result a second time. A node's
 * position in its vector is the only link to its expected value and its entry in FORM_NAMES, so
 * these orders have to change together. Further tests cover reuse of a node for a second group,
 * row order, overflow, the cap on the result scale and the labels and ids the nodes report.
 */
#include "AggrFamilyTestSupport.h"
#include "../../ThrownError.h"

#include "SQLEngine/ETree/Aggregates/ETStdDevAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarExactNumAggrFn.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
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

// An empty optional stands for a NULL row, so a list can mix values and NULLs.
template <typename T>
using Rows = std::vector<std::optional<T>>;

// VAR, VAR_POP, STDDEV and STDDEV_POP of one group, plain then DISTINCT.
using EightResults = std::array<Read<double>, 8>;

// Serves both as a NULL row in the input and as an expected NULL result.
constexpr std::nullopt_t NUL = std::nullopt;
// Indexed by node position: sample forms are even, population forms odd, and DISTINCT forms start
// at 4. The exact tests hold only four nodes at a time and add 4 to reach the DISTINCT names.
const char* const FORM_NAMES[8] = {"VAR", "VAR_POP", "STDDEV", "STDDEV_POP", "VAR(DISTINCT)", "VAR_POP(DISTINCT)",
    "STDDEV(DISTINCT)", "STDDEV_POP(DISTINCT)"};

// Builds the eight nodes over one shared argument column. Each loop runs false before true, which
// puts the sample form at the even index and the population form right after it; the expected
// arrays and the parity test in ResetForgetsThePreviousGroup depend on that.
template <typename T>
std::vector<SharedPtr<ETValueExpr>> DispersionNodes(AggrFamilyEnvironment& env, const AggrArgument<T>& argument)
{
    std::vector<SharedPtr<ETValueExpr>> nodes;
    for (const bool population : {false, true})
    {
        nodes.push_back(new ETVarAggrFn<double, T>(argument.Column(), argument.Metadata(), population));
    }
    for (const bool population : {false, true})
    {
        nodes.push_back(new ETStdDevAggrFn<double, T>(argument.Column(), argument.Metadata(), population));
    }
    for (const bool population : {false, true})
    {
        nodes.push_back(new ETVarDistinctAggrFn<double, T>(
            argument.Column(), argument.Metadata(), 0, 0, env.Cancel(), env.Context(), population));
    }
    for (const bool population : {false, true})
    {
        nodes.push_back(new ETStdDevDistinctAggrFn<double, T>(
            argument.Column(), argument.Metadata(), 0, 0, env.Cancel(), env.Context(), population));
    }
    return nodes;
}

// Defers a case: the table is built before any environment exists, so the spec and rows are
// captured by value and the nodes are made only when a test passes its environment in. Returning
// one std::function type also hides T, which lets int, float and unsigned rows sit in the same
// table.
template <typename T>
std::function<EightResults(AggrFamilyEnvironment&)> Over(TypeSpec spec, Rows<T> rows)
{
    return [spec, rows](AggrFamilyEnvironment& env) {
        AggrArgument<T> argument(spec);
        auto result = ETTestSupport::MakeResultRequest(TypeSpec{SQL_DOUBLE});
        const std::vector<SharedPtr<ETValueExpr>> nodes = DispersionNodes(env, argument);
        EightResults results;
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            // The argument's type depends on T here, so the template keyword is needed for the
            // compiler to parse Group<double> as a template call.
            results[i] = argument.template Group<double>(*nodes[i], rows, *result);
            // Reading must not use up or change what the node has accumulated, so a second read
            // has to give the same value. EXPECT_EQ fits in this lambda where ASSERT_EQ would not,
            // because a failing ASSERT returns without a value.
            EXPECT_EQ(results[i], ETTestSupport::ReadResult<double>(*nodes[i], *result))
                << FORM_NAMES[i] << " read again";
        }
        return results;
    };
}

// One row of the table for the double nodes.
struct DispersionCase
{
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // letters, digits or underscores.
    const char* m_name;
    std::function<EightResults(AggrFamilyEnvironment&)> m_run;
    // In the order of FORM_NAMES; NUL means that the form has to return NULL.
    EightResults m_expected;
};

// A failing case shows its name.
void PrintTo(const DispersionCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// The sample forms divide the summed squared deviations by n - 1, the population forms by n. For
// 1, 2, 3, 4 the mean is 2.5 and the sum 5, giving 5/3 and 5/4; the NULL row is not counted. For
// 1, 1, 2 the sum is 2/3, giving 1/3 and 2/9, while DISTINCT sees 1 and 2 and gives 0.5 and 0.25.
// One remaining value makes n - 1 zero, so the sample forms are NULL and the population forms 0.
// The unsigned pair 255 and 1 deviates by 127 each: 2 * 16129 = 32258.
const std::vector<DispersionCase> DISPERSION_CASES = {
    {"OneToFour", Over<int>({SQL_INTEGER}, {1, 2, NUL, 3, 4}),
        {1.6666666666666667, 1.25, 1.2909944487358056, 1.118033988749895, 1.6666666666666667, 1.25,
            1.2909944487358056, 1.118033988749895}},
    {"TwoFourSix", Over<double>({SQL_DOUBLE}, {2.0, 4.0, 6.0}),
        {4.0, 2.6666666666666665, 2.0, 1.632993161855452, 4.0, 2.6666666666666665, 2.0, 1.632993161855452}},
    {"DistinctDropsTheRepeat", Over<short>({SQL_SMALLINT}, {1, 1, 2}),
        {0.33333333333333337, 0.22222222222222224, 0.5773502691896258, 0.4714045207910317, 0.5, 0.25,
            0.7071067811865476, 0.5}},
    {"IdenticalValues", Over<float>({SQL_REAL}, {0.1f, 0.1f, 0.1f}), {0.0, 0.0, 0.0, 0.0, NUL, 0.0, NUL, 0.0}},
    {"OneValue", Over<long long>({SQL_BIGINT}, {NUL, 7, NUL}), {NUL, 0.0, NUL, 0.0, NUL, 0.0, NUL, 0.0}},
    {"NoValues", Over<int>({SQL_INTEGER}, {NUL, NUL}), {NUL, NUL, NUL, NUL, NUL, NUL, NUL, NUL}},
    {"NoRows", Over<double>({SQL_DOUBLE}, {}), {NUL, NUL, NUL, NUL, NUL, NUL, NUL, NUL}},
    // Read as unsigned: 2^64 - 1 enters as 1.8446744073709552e19, never -1.
    {"UnsignedBigintMax", Over<unsigned long long>({SQL_BIGINT, true}, {0, std::numeric_limits<std::uint64_t>::max()}),
        {1.7014118346046923e+38, 8.507059173023462e+37, 1.3043817825332783e+19, 9.223372036854776e+18,
            1.7014118346046923e+38, 8.507059173023462e+37, 1.3043817825332783e+19, 9.223372036854776e+18}},
    {"SignedTinyint", Over<signed char>({SQL_TINYINT}, {-1, 1}), {2.0, 1.0, 1.4142135623730951, 1.0, 2.0, 1.0, 1.4142135623730951, 1.0}},
    {"UnsignedTinyint", Over<unsigned char>({SQL_TINYINT, true}, {255, 1}),
        {32258.0, 16129.0, 179.60512242138307, 127.0, 32258.0, 16129.0, 179.60512242138307, 127.0}},
};

// GoogleTest constructs a new fixture for each case, so no case sees an environment that another
// has used.
class ETVarStdDevNumberTest : public ::testing::TestWithParam<DispersionCase>
{
protected:
    AggrFamilyEnvironment m_env;
};

// All eight forms are computed first and then compared, so one failing form does not hide the
// others.
TEST_P(ETVarStdDevNumberTest, DispersesAGroup)
{
    const DispersionCase& c = GetParam();
    const EightResults results = c.m_run(m_env);
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        // EXPECT_EQ adds no tolerance, which is why the table spells out last digits such as
        // 0.33333333333333337.
        EXPECT_EQ(c.m_expected[i], results[i]) << FORM_NAMES[i];
    }
}

// Names each test after its case instead of its index, so inserting a row does not rename the
// later ones.
INSTANTIATE_TEST_SUITE_P(Values, ETVarStdDevNumberTest, ::testing::ValuesIn(DISPERSION_CASES),
    [](const ::testing::TestParamInfo<DispersionCase>& info) { return std::string(info.param.m_name); });

// Each node takes two groups in a row. The second holds the single value 3, for which a sample
// form gives NULL and a population form 0; anything left over from the first group would raise the
// count above one or move the mean and so change both answers.
TEST(ETVarStdDevLifecycleTest, ResetForgetsThePreviousGroup)
{
    AggrFamilyEnvironment env;
    AggrArgument<int> argument(TypeSpec{SQL_INTEGER});
    auto result = ETTestSupport::MakeResultRequest(TypeSpec{SQL_DOUBLE});
    const std::vector<SharedPtr<ETValueExpr>> nodes = DispersionNodes(env, argument);
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        // Only there to leave state behind, with widely spread values; its result is not looked
        // at.
        argument.Group<double>(*nodes[i], {100, -100, 5000}, *result);
        // DispersionNodes puts the sample forms at the even positions.
        const bool sample = (0 == i % 2);
        EXPECT_EQ(sample ? Read<double>() : Read<double>(0.0), argument.Group<double>(*nodes[i], {3}, *result))
            << FORM_NAMES[i];
    }
}

// Exact forms: the sum and sum of squares are exact, so any order of the rows gives the same
// digits; the result is rounded to the result scale (the factory gives s + 11, at most 37).
struct ExactDispersionCase
{
    // Used as the test name suffix too, under the same naming rules as in DispersionCase.
    const char* m_name;
    // Each value appears once, because the same expected texts serve the plain and the DISTINCT
    // nodes. No NULL is listed; Parse adds one.
    std::vector<const char*> m_values;
    // Digits after the point in the argument column; Results derives the result scale from it.
    short m_argumentScale;
    // VAR, VAR_POP, STDDEV and STDDEV_POP as decimal texts, or "NULL" for a NULL result.
    std::array<const char*, 4> m_expected;
};

// A failing case shows its name.
void PrintTo(const ExactDispersionCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// An argument scale of 2 gives a result scale of 13, so 5/3 rounds to 1.6666666666667 and the root
// of 1.25 to 1.1180339887499. A scale of 0 gives 11 places, hence 0.70710678119 for the root of
// 0.5. In WideValues the mean lies halfway between the two numbers and each deviates by 1, so the
// sum is 2: divided by 1 it gives 2, divided by 2 it gives 1.
const std::vector<ExactDispersionCase> EXACT_DISPERSION_CASES = {
    {"OneToFour", {"1.00", "2.00", "3.00", "4.00"}, 2,
        {"1.6666666666667", "1.2500000000000", "1.2909944487358", "1.1180339887499"}},
    {"OneAndTwo", {"1", "2"}, 0, {"0.50000000000", "0.25000000000", "0.70710678119", "0.5"}},
    {"OneValue", {"3.25"}, 2, {"NULL", "0", "NULL", "0"}},
    {"NoValues", {}, 2, {"NULL", "NULL", "NULL", "NULL"}},
    // Squares and the squared sum of 36 digits need the whole register: the deviations of 1 from
    // the mean are lost when the factors' low digits are cut to make room.
    {"WideValues", {"100000000000000000000000000000000001", "100000000000000000000000000000000003"}, 0,
        {"2.00000000000", "1.00000000000", "1.41421356237", "1"}},
};

// Holds the helpers for the exact nodes: Parse makes the rows, Nodes builds four nodes, Results
// runs them and returns texts. The TEST_F tests share these helpers but must not call GetParam,
// which has a value only inside a TEST_P.
class ETVarStdDevExactTest : public ::testing::TestWithParam<ExactDispersionCase>
{
protected:
    // Plain or DISTINCT nodes in the order VAR, VAR_POP, STDDEV, STDDEV_POP.
    std::vector<SharedPtr<ETValueExpr>> Nodes(const AggrArgument<TDWExactNumericType>& argument, bool distinct, short scale)
    {
        std::vector<SharedPtr<ETValueExpr>> nodes;
        for (const bool stdDev : {false, true})
        {
            // The inner loop varies the population flag, so each sample form is directly followed
            // by its population form.
            for (const bool population : {false, true})
            {
                if (distinct)
                {
                    // The two branches create unrelated pointer types, so each is wrapped in
                    // SharedPtr<ETValueExpr> to give the conditional one common type. The DISTINCT
                    // constructors take the result scale, the environment's cancel flag and its
                    // context; the plain ones need only the column and its metadata.
                    nodes.push_back(stdDev ? SharedPtr<ETValueExpr>(new ETStdDevDistinctExactNumAggrFn(argument.Column(),
                                                 argument.Metadata(), 0, scale, m_env.Cancel(), m_env.Context(), population))
                                           : SharedPtr<ETValueExpr>(new ETVarDistinctExactNumAggrFn(argument.Column(),
                                                 argument.Metadata(), 0, scale, m_env.Cancel(), m_env.Context(), population)));
                }
                else
                {
                    nodes.push_back(stdDev ? SharedPtr<ETValueExpr>(
                                                 new ETStdDevExactNumAggrFn(argument.Column(), argument.Metadata(), population))
                                           : SharedPtr<ETValueExpr>(
                                                 new ETVarExactNumAggrFn(argument.Column(), argument.Metadata(), population)));
                }
            }
        }
        return nodes;
    }

    // The four results of the rows as texts, each read twice.
    std::array<std::string, 4> Results(bool distinct, short argumentScale, const Rows<TDWExactNumericType>& rows)
    {
        // Scale 2 gives 13, while 30 would give 41 and is held at 37. The sum is an int, as is 37,
        // so std::min can deduce a single type before the cast back to short.
        const short scale = static_cast<short>(std::min(argumentScale + 11, 37));
        AggrArgument<TDWExactNumericType> argument(TypeSpec{SQL_DECIMAL, false, 0, 10, argumentScale});
        // The result request has the same scale that is handed to the DISTINCT nodes, so both
        // kinds are read at equal precision.
        auto result = ETTestSupport::MakeResultRequest(TypeSpec{SQL_DECIMAL, false, 0, 38, scale});
        const std::vector<SharedPtr<ETValueExpr>> nodes = Nodes(argument, distinct, scale);
        std::array<std::string, 4> texts;
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            const Read<TDWExactNumericType> value = argument.Group<TDWExactNumericType>(*nodes[i], rows, *result);
            // An empty read becomes the word NULL, so that NULL and numeric results can be held
            // and compared in one array of strings.
            texts[i] = value ? value->ToString(true) : std::string("NULL");
            // Both reads go through the same result request; the first is already kept as text, so
            // the second cannot alter it.
            const Read<TDWExactNumericType> again = ETTestSupport::ReadResult<TDWExactNumericType>(*nodes[i], *result);
            EXPECT_EQ(texts[i], again ? again->ToString(true) : std::string("NULL")) << FORM_NAMES[i] << " read again";
        }
        return texts;
    }

    // Puts one NULL row in front of the parsed values, so each exact test also checks that NULL is
    // skipped. An empty list therefore yields a group with a single NULL row, not a group without
    // rows.
    static Rows<TDWExactNumericType> Parse(const std::vector<const char*>& values)
    {
        Rows<TDWExactNumericType> rows{NUL};
        for (const char* value : values)
        {
            rows.push_back(TDWExactNumericType(value, true));
        }
        return rows;
    }

    AggrFamilyEnvironment m_env;
};

// Checks one set of expected values against two runs: the plain nodes over the values as given,
// and the DISTINCT nodes over each value twice.
TEST_P(ETVarStdDevExactTest, DispersesExactly)
{
    const ExactDispersionCase& c = GetParam();
    const std::array<std::string, 4> plain = Results(false, c.m_argumentScale, Parse(c.m_values));
    // Distinct values arrive once each, so adding every value twice changes nothing.
    std::vector<const char*> doubled = c.m_values;
    // The second copy is taken from the case, not from doubled itself, because a vector must not
    // be given a range of its own elements to insert.
    doubled.insert(doubled.end(), c.m_values.begin(), c.m_values.end());
    const std::array<std::string, 4> distinct = Results(true, c.m_argumentScale, Parse(doubled));
    // Compared as values: the digits below the result scale that a square root keeps are the
    // double conversion's (0.5 may arrive as 0.50000), while a missed rounding changes the value.
    const auto sameValue = [](const std::string& expected, const std::string& actual) {
        // NULL is not a number and cannot be parsed, so it is compared as text as soon as either
        // side is NULL. Otherwise both texts become numbers, and 0.5 equals 0.50000.
        return (("NULL" == expected) || ("NULL" == actual))
            ? (expected == actual)
            : (TDWExactNumericType(expected, true) == TDWExactNumericType(actual, true));
    };
    for (std::size_t i = 0; i < 4; ++i)
    {
        // On failure EXPECT_PRED2 prints both texts, which a plain EXPECT_TRUE on the lambda would
        // not.
        EXPECT_PRED2(sameValue, c.m_expected[i], plain[i]) << FORM_NAMES[i];
        EXPECT_PRED2(sameValue, c.m_expected[i], distinct[i]) << FORM_NAMES[i + 4];
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ETVarStdDevExactTest, ::testing::ValuesIn(EXACT_DISPERSION_CASES),
    [](const ::testing::TestParamInfo<ExactDispersionCase>& info) { return std::string(info.param.m_name); });

// Compares the texts digit for digit, which is stricter than the comparison by value in
// DispersesExactly: here both sides come from the same nodes and only the order of the rows
// differs.
TEST_F(ETVarStdDevExactTest, ShuffledRowsGiveTheSameDigits)
{
    // Mixes signs and sizes from 0.01 to about 100 million, where a running floating-point sum
    // could depend on the order. 0.10 and 0.01 occur twice, so the DISTINCT nodes meet their
    // repeats at changing positions.
    const std::vector<const char*> values = {"0.10", "1234567.89", "-0.07", "0.10", "99999999.99", "3.14", "-2718281.83",
        "0.01", "0.01", "42.00"};
    const std::array<std::string, 4> plainInOrder = Results(false, 2, Parse(values));
    const std::array<std::string, 4> distinctInOrder = Results(true, 2, Parse(values));
    // Fixed, so that a failure can be repeated; the messages print it together with the round.
    const unsigned int seed = 46;
    std::mt19937 random(seed);
    for (int round = 0; round < 5; ++round)
    {
        // Each round starts from the original order, but the generator carries on, so the rounds
        // use different parts of its sequence.
        std::vector<const char*> shuffled = values;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        EXPECT_EQ(plainInOrder, Results(false, 2, Parse(shuffled))) << "seed " << seed << " round " << round;
        EXPECT_EQ(distinctInOrder, Results(true, 2, Parse(shuffled))) << "seed " << seed << " round " << round;
    }
}

// A square beyond the register (76 digits) is an error, not a variance built from cut factors.
TEST_F(ETVarStdDevExactTest, SquaresBeyondTheRegisterRaise)
{
    // Both values have 37 places after the point. Squaring doubles that to 74, and 9.87... squared
    // is about 97.5, with two digits before the point: 76 digits in all.
    const Rows<TDWExactNumericType> rows = Parse({"9.8765432109876543210987654321098765432",
        "1.2345678901234567890123456789012345678"});
    AggrArgument<TDWExactNumericType> argument(TypeSpec{SQL_DECIMAL, false, 0, 38, 37});
    auto result = ETTestSupport::MakeResultRequest(TypeSpec{SQL_DECIMAL, false, 0, 38, 37});
    for (const bool distinct : {false, true})
    {
        // The scale is passed directly because these nodes bypass Results; 37 is also the value
        // its cap would give.
        const std::vector<SharedPtr<ETValueExpr>> nodes = Nodes(argument, distinct, 37);
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            // The lambda covers the whole of Group, so the test does not fix whether the error
            // comes while rows are added or when the result is computed.
            EXPECT_EQ("TDWNumericArithmeticError *", SQLEngineTestSupport::ThrownKeyAndFirstParameter([&] {
                argument.Group<TDWExactNumericType>(*nodes[i], rows, *result);
            })) << FORM_NAMES[i + (distinct ? 4 : 0)];
        }
    }
}

TEST_F(ETVarStdDevExactTest, ResultScaleIsCappedAt37)
{
    // 30 + 11 = 41 exceeds the cap, so this argument scale is one that reaches the limit.
    const std::array<std::string, 4> texts = Results(false, 30, Parse({"0.000000000000000000000000000001", "0"}));
    // (1e-30)^2 / 2 = 5e-61, rounded to 37 places, is 0; the point stands 37 digits from the end.
    const std::string& variance = texts[0];
    // Has to stop the test on failure: without a point, find returns npos and the subtraction
    // below would mean nothing.
    ASSERT_NE(std::string::npos, variance.find('.')) << variance;
    // The characters after the point are the size less the point's position less one. For "0."
    // followed by 37 zeros that is 39 - 1 - 1 = 37.
    EXPECT_EQ(37U, variance.size() - variance.find('.') - 1) << variance;
}

// Checks what each node reports about itself, without feeding it rows. The STDDEV nodes return the
// same function ids as the VAR nodes, SE_FUNCT_VAR and SE_FUNCT_VAR_POP, so among these three
// properties only the label tells the two apart.
TEST(ETVarStdDevLabelTest, LogLabelsAndIds)
{
    AggrFamilyEnvironment env;
    AggrArgument<double> d(TypeSpec{SQL_DOUBLE});
    AggrArgument<TDWExactNumericType> x(TypeSpec{SQL_DECIMAL, false, 0, 10, 2});
    std::atomic<bool>& cancel = env.Cancel();
    DSIExtDataEngineContext* context = env.Context();
    struct Expected
    {
        // Takes ownership of the node created in the table, which is freed along with the vector.
        SharedPtr<ETValueExpr> m_node;
        const char* m_label;
        SEAggrFunctionID m_id;
        SESetQuantifier m_quantifier;
    };
    const SESetQuantifier ALL = SE_SET_QUANTIFIER_ALL;
    const SESetQuantifier DISTINCT = SE_SET_QUANTIFIER_DISTINCT;
    // Covers each of the eight classes twice, sample before population; the approximate nodes use
    // the SQL_DOUBLE argument and the exact ones the SQL_DECIMAL argument.
    const std::vector<Expected> expected = {
        {new ETVarAggrFn<double, double>(d.Column(), d.Metadata(), false), "ETVarAggrFn - Sample", SE_FUNCT_VAR, ALL},
        {new ETVarAggrFn<double, double>(d.Column(), d.Metadata(), true), "ETVarAggrFn - Population",
            SE_FUNCT_VAR_POP, ALL},
        // The sample label keeps its historical spelling.
        {new ETStdDevAggrFn<double, double>(d.Column(), d.Metadata(), false), "ETStdDevtAggrFn - Sample",
            SE_FUNCT_VAR, ALL},
        {new ETStdDevAggrFn<double, double>(d.Column(), d.Metadata(), true), "ETStdDevAggrFn - Population",
            SE_FUNCT_VAR_POP, ALL},
        {new ETVarDistinctAggrFn<double, double>(d.Column(), d.Metadata(), 0, 0, cancel, context, false),
            "ETVarDistinctAggrFn - Sample", SE_FUNCT_VAR, DISTINCT},
        {new ETVarDistinctAggrFn<double, double>(d.Column(), d.Metadata(), 0, 0, cancel, context, true),
            "ETVarDistinctAggrFn - Population", SE_FUNCT_VAR_POP, DISTINCT},
        {new ETStdDevDistinctAggrFn<double, double>(d.Column(), d.Metadata(), 0, 0, cancel, context, false),
            "ETStdDevDistinctAggrFn - Sample", SE_FUNCT_VAR, DISTINCT},
        {new ETStdDevDistinctAggrFn<double, double>(d.Column(), d.Metadata(), 0, 0, cancel, context, true),
            "ETStdDevDistinctAggrFn - Population", SE_FUNCT_VAR_POP, DISTINCT},
        {new ETVarExactNumAggrFn(x.Column(), x.Metadata(), false), "ETVarExactNumAggrFn - Sample", SE_FUNCT_VAR, ALL},
        {new ETVarExactNumAggrFn(x.Column(), x.Metadata(), true), "ETVarExactNumAggrFn - Population",
            SE_FUNCT_VAR_POP, ALL},
        {new ETStdDevExactNumAggrFn(x.Column(), x.Metadata(), false), "ETStdDevExactNumAggrFn - Sample",
            SE_FUNCT_VAR, ALL},
        {new ETStdDevExactNumAggrFn(x.Column(), x.Metadata(), true), "ETStdDevExactNumAggrFn - Population",
            SE_FUNCT_VAR_POP, ALL},
        {new ETVarDistinctExactNumAggrFn(x.Column(), x.Metadata(), 0, 13, cancel, context, false),
            "ETVarDistinctExactNumAggrFn - Sample", SE_FUNCT_VAR, DISTINCT},
        {new ETVarDistinctExactNumAggrFn(x.Column(), x.Metadata(), 0, 13, cancel, context, true),
            "ETVarDistinctExactNumAggrFn - Population", SE_FUNCT_VAR_POP, DISTINCT},
        {new ETStdDevDistinctExactNumAggrFn(x.Column(), x.Metadata(), 0, 13, cancel, context, false),
            "ETStdDevDistinctExactNumAggrFn - Sample", SE_FUNCT_VAR, DISTINCT},
        {new ETStdDevDistinctExactNumAggrFn(x.Column(), x.Metadata(), 0, 13, cancel, context, true),
            "ETStdDevDistinctExactNumAggrFn - Population", SE_FUNCT_VAR_POP, DISTINCT},
    };
    for (const Expected& e : expected)
    {
        // static_cast does no check at run time, so each node put in the table has to derive from
        // ETAggregateFn.
        const ETAggregateFn* node = static_cast<const ETAggregateFn*>(e.m_node.Get());
        // Wrapping the label in std::string compares the characters rather than two pointers.
        EXPECT_EQ(std::string(e.m_label), node->GetLogString().GetAsUTF8());
        EXPECT_EQ(e.m_id, node->GetAggregationType()) << e.m_label;
        EXPECT_EQ(e.m_quantifier, node->GetQuantifierType()) << e.m_label;
    }
}

} // namespace
