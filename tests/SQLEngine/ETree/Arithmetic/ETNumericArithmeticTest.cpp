/*
 * Checks the four basic operations and negation on integers of eight widths, on float and double,
 * and on exact decimals. Each table row carries an operation code, two operands and the expected
 * outcome as text, which is a value or an error key. A test picks the C++ type, builds an
 * ArithmeticRun for the code and compares what Outcome returns; negation goes through
 * NegationOutcome instead. The three groups differ in their rules: integers refuse overflow,
 * floating point lets it become infinite, and exact results depend on a scale set on the run
 * beforehand.
 */
#include "ETArithmeticTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using namespace ETTestSupport;

namespace {

// Passed unchanged to ArithmeticRun as the operation, so these numbers must agree with the ones it
// expects.
constexpr int ADD = 0;
constexpr int SUB = 1;
constexpr int MUL = 2;
constexpr int DIV = 3;

enum class Width
{
    S8,
    U8,
    S16,
    U16,
    S32,
    U32,
    S64,
    U64
};

struct IntegerCase
{
    const char* name;
    Width width;
    int op;
    // Operands of all widths are written as long long and cast to the tested type. For unsigned
    // types a negative number stands for a large one: -2 as U32 is 4294967294, so dividing it by 2
    // gives 2147483647, where a signed division would give -1.
    long long left;
    long long right;
    const char* expected;
};

template <typename T>
std::string IntegerOutcome(const IntegerCase& c)
{
    // Both operands and the result have type T, so overflow is judged at T's own width and not at
    // the int that C++ promotes small types to.
    ArithmeticRun<T, T, T> run(c.op);
    return run.Outcome(static_cast<T>(c.left), static_cast<T>(c.right));
}

std::string IntegerOutcomeOf(const IntegerCase& c)
{
    switch (c.width)
    {
        case Width::S8:
            return IntegerOutcome<signed char>(c);
        case Width::U8:
            return IntegerOutcome<unsigned char>(c);
        case Width::S16:
            return IntegerOutcome<short>(c);
        case Width::U16:
            return IntegerOutcome<unsigned short>(c);
        case Width::S32:
            return IntegerOutcome<int>(c);
        case Width::U32:
            return IntegerOutcome<unsigned int>(c);
        case Width::S64:
            return IntegerOutcome<long long>(c);
        // Handles U64, and as the default it also leaves no path without a return.
        default:
            return IntegerOutcome<unsigned long long>(c);
    }
}

// Taken from numeric_limits because the lowest long long cannot be written as a plain literal:
// 9223372036854775808 does not fit the type before the minus applies.
constexpr long long I32_MIN = std::numeric_limits<int>::min();
constexpr long long I64_MIN = std::numeric_limits<long long>::min();
constexpr long long I64_MAX = std::numeric_limits<long long>::max();

// Many rows sit on a limit: -1 - I64_MAX is exactly the lowest S64 value and passes, while 200 +
// 100 = 300 passes the 255 of U8 and 65536 * 65536 is 2^32, one more than U32 holds. The key after
// the bar names the operation.
const std::vector<IntegerCase> INTEGER_CASES = {
    // In range: the plain results.
    {"S8_Sum", Width::S8, ADD, 100, 27, "127"},
    {"U8_Sum", Width::U8, ADD, 200, 55, "255"},
    {"U64_SumAbove63Bits", Width::U64, ADD, I64_MAX, 1, "9223372036854775808"},
    {"S64_Difference", Width::S64, SUB, -1, I64_MAX, "-9223372036854775808"},
    {"S16_Product", Width::S16, MUL, -181, 181, "-32761"},
    {"S32_QuotientTruncates", Width::S32, DIV, 7, 2, "3"},
    {"S32_NegativeQuotientTruncatesTowardZero", Width::S32, DIV, -7, 2, "-3"},
    {"U32_DividesUnsigned", Width::U32, DIV, -2, 2, "2147483647"},
    {"S8_MinDividedByOne", Width::S8, DIV, -128, 1, "-128"},
    // Results beyond the type are refused, not wrapped.
    {"S8_SumOverflows", Width::S8, ADD, 127, 1, "ArithmeticOverflow|addition"},
    {"U8_SumOverflows", Width::U8, ADD, 200, 100, "ArithmeticOverflow|addition"},
    {"U8_DifferenceBelowZero", Width::U8, SUB, 1, 2, "ArithmeticOverflow|subtraction"},
    {"U8_ProductOverflows", Width::U8, MUL, 16, 16, "ArithmeticOverflow|multiplication"},
    {"S16_DifferenceOverflows", Width::S16, SUB, -32768, 1, "ArithmeticOverflow|subtraction"},
    {"S32_SumOverflows", Width::S32, ADD, 2147483647, 1, "ArithmeticOverflow|addition"},
    {"U32_ProductOverflows", Width::U32, MUL, 65536, 65536, "ArithmeticOverflow|multiplication"},
    {"S64_ProductOverflows", Width::S64, MUL, I64_MIN, -1, "ArithmeticOverflow|multiplication"},
    {"U64_DifferenceBelowZero", Width::U64, SUB, 0, 1, "ArithmeticOverflow|subtraction"},
    // The most negative value over -1 has no quotient in its type (and traps for 32 and 64 bits).
    {"S8_MinOverMinusOne", Width::S8, DIV, -128, -1, "ArithmeticOverflow|division"},
    {"S16_MinOverMinusOne", Width::S16, DIV, -32768, -1, "ArithmeticOverflow|division"},
    {"S32_MinOverMinusOne", Width::S32, DIV, I32_MIN, -1, "ArithmeticOverflow|division"},
    {"S64_MinOverMinusOne", Width::S64, DIV, I64_MIN, -1, "ArithmeticOverflow|division"},
    {"S32_ZeroDivisor", Width::S32, DIV, 5, 0, "DivisionByZero"},
    {"U8_ZeroDivisor", Width::U8, DIV, 0, 0, "DivisionByZero"},
    {"U64_ZeroDivisor", Width::U64, DIV, 1, 0, "DivisionByZero"},
};

class ETIntegerArithmeticTest : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(ETIntegerArithmeticTest, ComputesOrRefuses)
{
    EXPECT_EQ(GetParam().expected, IntegerOutcomeOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ETIntegerArithmeticTest, ::testing::ValuesIn(INTEGER_CASES),
    [](const ::testing::TestParamInfo<IntegerCase>& info) { return std::string(info.param.name); });

TEST(ETIntegerNegationTest, TheMostNegativeValueHasNoOpposite)
{
    // Two's complement has one more negative value than positive ones: 127 has an opposite in 8
    // bits, but that of -128 would be 128. The last check shows that the neighbour of the lowest
    // value still works.
    EXPECT_EQ("-127", NegationOutcome<signed char>(127));
    EXPECT_EQ("ArithmeticOverflow|negation", NegationOutcome<signed char>(-128));
    EXPECT_EQ("ArithmeticOverflow|negation", NegationOutcome<short>(-32768));
    EXPECT_EQ("ArithmeticOverflow|negation", NegationOutcome<int>(std::numeric_limits<int>::min()));
    EXPECT_EQ("ArithmeticOverflow|negation", NegationOutcome<long long>(I64_MIN));
    EXPECT_EQ("9223372036854775807", NegationOutcome<long long>(I64_MIN + 1));
}

struct FloatCase
{
    const char* name;
    // Selects float over double. The operands are stored as double either way and narrowed just
    // before the run.
    bool single;
    int op;
    double left;
    double right;
    const char* expected;
};

// Small divisors that a tolerance-based zero test might mistake for zero. EPSILON is 2^-52, so 1
// divided by it is exactly 4503599627370496.
const double TINY = 1e-20;
const double EPSILON = 2.220446049250313e-16;

// Only a divisor equal to zero, of either sign, is refused; NaN and overflow follow IEEE
// arithmetic. Float results are expected with the digits of the float widened to double, which is
// why 0.1 * 3 reads 0.30000001192092896.
const std::vector<FloatCase> FLOAT_CASES = {
    {"Double_TinyDivisorIsDividedBy", false, DIV, 1, TINY, "1e+20"},
    {"Double_EpsilonDivisor", false, DIV, 1, EPSILON, "4503599627370496"},
    {"Double_ZeroDivisor", false, DIV, 1, 0.0, "DivisionByZero"},
    {"Double_NegativeZeroDivisor", false, DIV, 1, -0.0, "DivisionByZero"},
    {"Double_NaNDivisorGivesNaN", false, DIV, 1, std::nan(""), "nan"},
    {"Double_QuotientOverflowIsInfinite", false, DIV, 1e308, 1e-308, "inf"},
    {"Double_SumOverflowIsInfinite", false, ADD, 1.7e308, 1.7e308, "inf"},
    {"Double_InfiniteDifferenceIsNaN", false, SUB, INFINITY, INFINITY, "-nan"},
    {"Float_TinyDivisorIsDividedBy", true, DIV, 1, TINY, "1.0000000200408773e+20"},
    {"Float_ZeroDivisor", true, DIV, 3, 0.0, "DivisionByZero"},
    {"Float_ProductRoundsToFloat", true, MUL, 0.1, 3, "0.30000001192092896"},
    {"Float_ProductOverflowIsInfinite", true, MUL, 3e38, 10, "inf"},
};

class ETFloatArithmeticTest : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(ETFloatArithmeticTest, FollowsIeeeWithOnlyZeroRefused)
{
    const FloatCase& c = GetParam();
    std::string outcome;
    if (c.single)
    {
        ArithmeticRun<float, float, float> run(c.op);
        outcome = run.Outcome(static_cast<float>(c.left), static_cast<float>(c.right));
    }
    else
    {
        ArithmeticRun<double, double, double> run(c.op);
        outcome = run.Outcome(c.left, c.right);
    }
    // The sign of a NaN is not the point.
    if ("-nan" == outcome)
    {
        outcome = "nan";
    }
    // The expected text gets the same treatment as the outcome. Wrapping "-nan" in std::string
    // makes the comparison go by content, as two char pointers would be compared by address.
    EXPECT_EQ(std::string("-nan") == c.expected ? "nan" : c.expected, outcome);
}

INSTANTIATE_TEST_SUITE_P(Cases, ETFloatArithmeticTest, ::testing::ValuesIn(FLOAT_CASES),
    [](const ::testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

TEST(ETFloatNegationTest, FlipsTheSign)
{
    // Negating zero yields -0. Computing 0.0 - 0.0 instead would give a positive zero and fail
    // here.
    EXPECT_EQ("-0", NegationOutcome<double>(0.0));
    EXPECT_EQ("-2.5", NegationOutcome<float>(2.5f));
}

struct ExactCase
{
    const char* name;
    int op;
    const char* left;
    const char* right;
    // Binds products and quotients but not sums: 1.5 + 2.25 keeps both decimals as 3.75 although
    // the scale is 1.
    short resultScale;
    const char* expected;
};

// Products round and quotients are cut. At scale 2, 0.5 * 0.25 = 0.125 becomes 0.13, while at
// scale 4 the quotient 2 / 3 stays 0.6666 and not 0.6667.
const std::vector<ExactCase> EXACT_CASES = {
    {"ProductRoundsHalfAwayFromZero", MUL, "0.5", "0.25", 2, "0.13"},
    {"NegativeProductRoundsAwayFromZero", MUL, "-0.5", "0.25", 2, "-0.13"},
    {"ProductWithinScaleIsExact", MUL, "1.5", "3", 2, "4.5"},
    {"QuotientIsCutNotRounded", DIV, "2", "3", 4, "0.6666"},
    {"NegativeQuotientIsCutTowardZero", DIV, "-2", "3", 4, "-0.6666"},
    {"QuotientAtScaleZero", DIV, "7", "2", 0, "3"},
    {"ZeroDivisorAtScale", DIV, "1", "0.00", 4, "DivisionByZero"},
    {"SumKeepsItsDigits", ADD, "1.5", "2.25", 1, "3.75"},
    {"DifferenceKeepsItsDigits", SUB, "1", "0.001", 1, "0.999"},
};

class ETExactArithmeticTest : public ::testing::TestWithParam<ExactCase>
{
};

TEST_P(ETExactArithmeticTest, ComputesAtTheResultScale)
{
    const ExactCase& c = GetParam();
    ArithmeticRun<TDWExactNumericType, TDWExactNumericType, TDWExactNumericType> run(c.op);
    // Set before Outcome runs, since the operation has to know the scale it rounds or cuts to.
    run.ResultType().SetScale(c.resultScale);
    const std::string outcome = run.Outcome(Exact(c.left), Exact(c.right));
    // A leading digit or minus marks a numeric expectation; other texts are error keys. The cast
    // is needed because isdigit is undefined for negative char values.
    if (0 != std::isdigit(static_cast<unsigned char>(c.expected[0])) || '-' == c.expected[0])
    {
        // Stops the test if an error key came back where a number was expected, before that text
        // is parsed as a decimal below.
        ASSERT_NE(std::string::npos, outcome.find_first_of("0123456789")) << outcome;
        // Compares as numbers, so a result written with other trailing zeros, such as 4.50 for
        // 4.5, still matches.
        EXPECT_TRUE(Exact(c.expected) == Exact(outcome.c_str())) << outcome;
    }
    else
    {
        EXPECT_EQ(c.expected, outcome);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ETExactArithmeticTest, ::testing::ValuesIn(EXACT_CASES),
    [](const ::testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

TEST(ETExactNegationTest, NegatesTheValue)
{
    // Parsed back and compared by value for the same reason, leaving the number of printed
    // decimals open.
    EXPECT_TRUE(Exact("-12.50") == Exact(NegationOutcome<TDWExactNumericType>(Exact("12.50")).c_str()));
}

} // namespace
