/*
 * Runs the mathematical functions over arguments written as text and compares the outcome, also as
 * text, with a table. EvaluateCase picks the node class for a row, and Evaluate returns the value,
 * the word NULL, or the error with its function name. Expected values are compared exactly, so
 * results the runtime library gives only within rounding have a separate test with a tolerance.
 * PI, the two angle factors and the PI node are checked bit by bit.
 */
#include "NumericFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETACosFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETASinFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETATan2Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETATanFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCosFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCotFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDegreesFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETExpFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLog10Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLogFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETPiFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETPowerFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRadiansFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSinFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSqrtFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTanFn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace NumericFnTestSupport;
using namespace Orvex::SQLEngine;

namespace {

const NumericType DOUBLE{SQL_DOUBLE, false};
// Only the exponent of POWER has this type; the other arguments are doubles.
const NumericType INT32{SQL_INTEGER, false};

// Lets a row of the table name its function as plain data; EvaluateCase turns it into the template
// argument, so a new entry needs a case there too.
enum Function
{
    POWER,
    SQRT,
    EXP,
    LOG,
    LOG10,
    ACOS,
    ASIN,
    ATAN,
    ATAN2,
    COS,
    COT,
    SIN,
    TAN,
    DEGREES,
    RADIANS
};

// The arguments as text (nullptr: NULL); the result as the value, "NULL" or the error and its
// function name.
struct MathCase
{
    const char* name;
    Function function;
    // Must hold two entries for POWER and ATAN2 and one for the others, as they are read by index
    // with no check of the size.
    std::vector<const char*> arguments;
    // Compared character by character, so the sign of a zero counts: "-0" and "0" are different
    // results.
    const char* expected;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// structure.
void PrintTo(const MathCase& c, std::ostream* os) { *os << c.name; }

// For the functions that take one double and give a double, which is all but POWER and ATAN2.
template <typename Fn>
std::string Unary(const MathCase& c)
{
    return Evaluate<Fn, double, double>(DOUBLE, {{DOUBLE, c.arguments[0]}});
}

std::string EvaluateCase(const MathCase& c)
{
    switch (c.function)
    {
    case POWER:
        return Evaluate<ETPowerFn, double, double, std::int32_t>(
            DOUBLE, {{DOUBLE, c.arguments[0]}, {INT32, c.arguments[1]}});
    case ATAN2:
        return Evaluate<ETATan2Fn, double, double, double>(DOUBLE, {{DOUBLE, c.arguments[0]}, {DOUBLE, c.arguments[1]}});
    case SQRT:
        return Unary<ETSqrtFn>(c);
    case EXP:
        return Unary<ETExpFn>(c);
    case LOG:
        return Unary<ETLogFn>(c);
    case LOG10:
        return Unary<ETLog10Fn>(c);
    case ACOS:
        return Unary<ETACosFn>(c);
    case ASIN:
        return Unary<ETASinFn>(c);
    case ATAN:
        return Unary<ETATanFn>(c);
    case COS:
        return Unary<ETCosFn>(c);
    case COT:
        return Unary<ETCotFn>(c);
    case SIN:
        return Unary<ETSinFn>(c);
    case TAN:
        return Unary<ETTanFn>(c);
    case DEGREES:
        return Unary<ETDegreesFn>(c);
    case RADIANS:
        return Unary<ETRadiansFn>(c);
    }
    // Reached only by a value without a case above; it matches no expected text, so such a row
    // fails.
    return "no function";
}

class MathFnTest : public ::testing::TestWithParam<MathCase>
{
};

TEST_P(MathFnTest, ComputesOrRaisesAtExecution) { EXPECT_EQ(GetParam().expected, EvaluateCase(GetParam())); }

// Seventeen significant digits identify a double uniquely, so this text stands for exactly one
// value, both as an argument of DEGREES and as an expected result.
const char* const PI_TEXT = "3.1415926535897931";

// A negative zero counts as zero where zero is outside the domain (LOG, COT, ATAN2 at the origin),
// yet SQRT, ASIN and SIN hand it back with its sign. NaN passes the domain checks and comes out as
// nan. Overflow differs by function: EXP and DEGREES deliver inf, while POWER raises a range
// error, as for -10 to the 309th, beyond the largest double of about 1.8e308. POWER also raises
// for an infinite base whose result is positive infinity, but lets -inf to the third through as
// -inf.
const std::vector<MathCase> MATH_CASES = {
    {"PowerNullBase", POWER, {nullptr, "2"}, "NULL"},
    {"PowerNullExponent", POWER, {"2", nullptr}, "NULL"},
    {"PowerOfTwo", POWER, {"2", "10"}, "1024"},
    {"PowerNegativeBaseOddExponent", POWER, {"-2", "3"}, "-8"},
    {"PowerZeroToZero", POWER, {"0", "0"}, "1"},
    {"PowerNegativeExponent", POWER, {"2", "-2"}, "0.25"},
    {"PowerZeroToNegative", POWER, {"0", "-1"}, "ScalarFnDomainError POWER"},
    {"PowerNegativeZeroToNegative", POWER, {"-0.0", "-1"}, "ScalarFnDomainError POWER"},
    {"PowerOverflowsPositive", POWER, {"10", "400"}, "ScalarFnRangeError POWER"},
    {"PowerOverflowsNegative", POWER, {"-10", "309"}, "ScalarFnRangeError POWER"},
    {"PowerTinyBaseNegativeExponentOverflows", POWER, {"1e-300", "-2"}, "ScalarFnRangeError POWER"},
    {"PowerUnderflowsToZero", POWER, {"10", "-400"}, "0"},
    {"PowerInfiniteBase", POWER, {"inf", "2"}, "ScalarFnRangeError POWER"},
    {"PowerNegativeInfiniteBaseToOddPower", POWER, {"-inf", "3"}, "-inf"},
    {"PowerNegativeInfiniteBaseToEvenPower", POWER, {"-inf", "2"}, "ScalarFnRangeError POWER"},
    {"PowerInfiniteBaseToZero", POWER, {"-inf", "0"}, "1"},
    {"PowerNaNBase", POWER, {"nan", "2"}, "nan"},
    {"SqrtNull", SQRT, {nullptr}, "NULL"},
    {"SqrtValue", SQRT, {"2.25"}, "1.5"},
    {"SqrtNegative", SQRT, {"-1"}, "ScalarFnDomainError SQRT"},
    {"SqrtNegativeZeroPasses", SQRT, {"-0.0"}, "-0"},
    {"SqrtNaNPasses", SQRT, {"nan"}, "nan"},
    {"ExpZero", EXP, {"0"}, "1"},
    {"ExpOverflowIsInfinity", EXP, {"1000"}, "inf"},
    {"ExpUnderflowIsZero", EXP, {"-1000"}, "0"},
    {"LogOne", LOG, {"1"}, "0"},
    {"LogZero", LOG, {"0"}, "ScalarFnDomainError LOG"},
    {"LogNegativeZero", LOG, {"-0.0"}, "ScalarFnDomainError LOG"},
    {"LogNegative", LOG, {"-1"}, "ScalarFnDomainError LOG"},
    {"LogNaNPasses", LOG, {"nan"}, "nan"},
    {"Log10Hundred", LOG10, {"100"}, "2"},
    {"Log10Zero", LOG10, {"0"}, "ScalarFnDomainError LOG10"},
    {"Log10NegativeZero", LOG10, {"-0.0"}, "ScalarFnDomainError LOG10"},
    {"ACosOne", ACOS, {"1"}, "0"},
    {"ACosMinusOne", ACOS, {"-1"}, PI_TEXT},
    {"ACosJustAboveOne", ACOS, {"1.0000001"}, "ScalarFnDomainError ACOS"},
    {"ACosBelowMinusOne", ACOS, {"-1.0000001"}, "ScalarFnDomainError ACOS"},
    {"ACosNaNPasses", ACOS, {"nan"}, "nan"},
    {"ASinBelowMinusOne", ASIN, {"-1.5"}, "ScalarFnDomainError ASIN"},
    {"ASinAboveOne", ASIN, {"1.5"}, "ScalarFnDomainError ASIN"},
    {"ASinNegativeZero", ASIN, {"-0.0"}, "-0"},
    {"ASinNull", ASIN, {nullptr}, "NULL"},
    {"ATanInfinity", ATAN, {"inf"}, "1.5707963267948966"},
    {"ATanNaN", ATAN, {"nan"}, "nan"},
    {"ATan2Ordinate", ATAN2, {"1", "0"}, "1.5707963267948966"},
    {"ATan2NegativeAbscissa", ATAN2, {"0", "-1"}, PI_TEXT},
    {"ATan2Origin", ATAN2, {"0", "0"}, "ScalarFnDomainError ATAN2"},
    {"ATan2SignedZeroOrigin", ATAN2, {"-0.0", "0.0"}, "ScalarFnDomainError ATAN2"},
    {"ATan2NullOrdinate", ATAN2, {nullptr, "1"}, "NULL"},
    {"ATan2NullAbscissa", ATAN2, {"1", nullptr}, "NULL"},
    {"ATan2NaNPasses", ATAN2, {"nan", "0"}, "nan"},
    {"CosZero", COS, {"0"}, "1"},
    {"CosNaN", COS, {"nan"}, "nan"},
    {"CotZero", COT, {"0"}, "ScalarFnDomainError COT"},
    {"CotNegativeZero", COT, {"-0.0"}, "ScalarFnDomainError COT"},
    {"CotNaNPasses", COT, {"nan"}, "nan"},
    {"SinNegativeZero", SIN, {"-0.0"}, "-0"},
    {"SinInfinityIsNaN", SIN, {"inf"}, "nan"},
    {"TanZero", TAN, {"0"}, "0"},
    {"TanNull", TAN, {nullptr}, "NULL"},
    {"DegreesOfPi", DEGREES, {PI_TEXT}, "180"},
    {"DegreesOverflowIsInfinity", DEGREES, {"1e308"}, "inf"},
    {"DegreesNull", DEGREES, {nullptr}, "NULL"},
    {"RadiansOf180", RADIANS, {"180"}, PI_TEXT},
    {"RadiansNegative", RADIANS, {"-90"}, "-1.5707963267948966"},
};

// The case name becomes part of the test's name, so it must be unique and contain no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MathFnTest, ::testing::ValuesIn(MATH_CASES),
    [](const ::testing::TestParamInfo<MathCase>& info) { return std::string(info.param.name); });

// Copies the bytes, since reading a double through an integer pointer is undefined. Comparing bits
// allows no rounding at all and tells 0.0 from -0.0.
std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

TEST(MathFnConstantsTest, PiAndTheAngleFactorsAreTheNearestDoubles)
{
    EXPECT_EQ(0x400921FB54442D18ULL, Bits(ETPiFn::PI));
    EXPECT_EQ(0x404CA5DC1A63C1F8ULL, Bits(ETDegreesFn::FACTOR));
    EXPECT_EQ(0x3F91DF46A2529D39ULL, Bits(ETRadiansFn::FACTOR));
}

TEST(MathFnConstantsTest, PiIsDeliveredOnEveryRowAndNeverNull)
{
    ETPiFn pi;
    pi.Open();
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> type = MakeType(DOUBLE);
    Orvex::SQLEngine::ETDataRequest result(type.get(), true);
    // One Open serves several rows, so the value must not depend on being the first row.
    for (int row = 0; row < 3; ++row)
    {
        // The caller clears the flag before each row, and the node has to leave it clear.
        result.GetSqlData()->SetNull(false);
        EXPECT_FALSE(pi.RetrieveData(result));
        EXPECT_FALSE(result.GetSqlData()->IsNull());
        EXPECT_EQ(0x400921FB54442D18ULL, Bits(*static_cast<const double*>(result.GetSqlData()->GetBuffer())));
    }
    // PI takes no arguments, so the node has no children to open or fetch.
    EXPECT_EQ(0u, pi.GetChildCount());
}

// Results the runtime library gives only within rounding.
TEST(MathFnRoundingTest, LibraryResultsWithinRounding)
{
    // Doubles near 1 lie about 2.2e-16 apart and near 3 about 4.4e-16, so the tolerance allows
    // only a few steps. If Evaluate gave NULL or an error text, stod would throw and the test
    // would fail.
    EXPECT_NEAR(-3.0, std::stod(Evaluate<ETLog10Fn, double, double>(DOUBLE, {{DOUBLE, "0.001"}})), 1e-15);
    EXPECT_NEAR(1.0, std::stod(Evaluate<ETCotFn, double, double>(DOUBLE, {{DOUBLE, "0.78539816339744828"}})), 1e-15);
    EXPECT_NEAR(1.0, std::stod(Evaluate<ETLogFn, double, double>(DOUBLE, {{DOUBLE, "2.7182818284590451"}})), 1e-15);
}

} // namespace
