/*
 * Evaluates ABS, SIGN, CEILING and FLOOR on one argument of each numeric value type and compares
 * the result as text. A case names its function and SQL type at run time; ForValueType turns the
 * type into a template argument, and EvaluateFunction then picks the node class and runs it
 * through Evaluate. The result is requested in the argument's own type, so range limits, signs and
 * scale are all those of that type. A last test checks the log names without evaluating anything.
 */
#include "NumericFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETAbsFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCeilingFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETFloorFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSignFn.h"

#include <gtest/gtest.h>

using namespace NumericFnTestSupport;
using namespace Orvex::SQLEngine;

namespace {

enum Function
{
    ABS,
    SIGN,
    CEILING,
    FLOOR
};

struct UnaryCase
{
    const char* name;
    Function function;
    NumericType type;
    const char* argument; // nullptr: NULL
    // The result as Show writes it, "NULL", or the text Evaluate returns for a thrown error.
    const char* expected;
};

// T serves as the node's value type, the result type and the argument type at once, so it must be
// the C++ type ForValueType assigns to `type`; otherwise the result buffer would be read as the
// wrong type.
template <typename T>
std::string EvaluateFunction(Function function, NumericType type, const char* argument)
{
    const std::vector<Argument> arguments = {{type, argument}};
    switch (function)
    {
    case ABS:
        return Evaluate<ETAbsFn<T>, T, T>(type, arguments);
    case SIGN:
        return Evaluate<ETSignFn<T>, T, T>(type, arguments);
    case CEILING:
        return Evaluate<ETCeilingFn<T>, T, T>(type, arguments);
    case FLOOR:
        return Evaluate<ETFloorFn<T>, T, T>(type, arguments);
    }
    // Reached only for a value outside the enumeration. The text equals no expected result, so
    // such a case fails instead of passing unnoticed.
    return "no function";
}

class UnaryNumericFnTest : public ::testing::TestWithParam<UnaryCase>
{
};

TEST_P(UnaryNumericFnTest, GivesTheValueInTheArgumentType)
{
    const UnaryCase& c = GetParam();
    // The lambda is instantiated for all eleven value types, whichever one a case uses, so each of
    // the four node templates has to compile for each type.
    EXPECT_EQ(c.expected, ForValueType(c.type, [&](auto tag) {
        return EvaluateFunction<typename decltype(tag)::Type>(c.function, c.type, c.argument);
    }));
}

const NumericType INT8{SQL_TINYINT, false};
// Unsigned types need their own cases because the same bits read as signed change the answer: 200
// in one byte would be -56, giving SIGN -1 instead of 1 and ABS 56 instead of 200.
const NumericType UINT8{SQL_TINYINT, true};
const NumericType INT16{SQL_SMALLINT, false};
const NumericType UINT16{SQL_SMALLINT, true};
const NumericType INT32{SQL_INTEGER, false};
const NumericType UINT32{SQL_INTEGER, true};
const NumericType INT64{SQL_BIGINT, false};
const NumericType UINT64{SQL_BIGINT, true};
const NumericType REAL{SQL_REAL, false};
const NumericType DOUBLE{SQL_DOUBLE, false};
// MakeType gives this precision 38 and scale 4, yet the expected texts are not padded to four
// decimals: ABS of -12.50 is "12.50".
const NumericType DECIMAL{SQL_DECIMAL, false};

// Floating and exact values part ways at zero: CEILING of -0.5 is "-0" as a double but "0" as a
// decimal. SIGN of NaN is -1, so a rewrite as (v > 0) - (v < 0), which yields 0, would fail.
// CEILING and FLOOR drop the scale, 2.00 giving "2", while ABS keeps it. The 64-bit limits and
// -123456789012345678.5 would show a detour through double, which cannot hold those results
// exactly.
const std::vector<UnaryCase> UNARY_CASES = {
    {"AbsNull", ABS, INT32, nullptr, "NULL"},
    {"SignNull", SIGN, DOUBLE, nullptr, "NULL"},
    {"CeilingNull", CEILING, DECIMAL, nullptr, "NULL"},
    {"FloorNull", FLOOR, UINT8, nullptr, "NULL"},
    {"AbsSmallint", ABS, INT16, "-7", "7"},
    {"AbsTinyint", ABS, INT8, "-127", "127"},
    {"AbsUnsignedUnchanged", ABS, UINT64, "18446744073709551615", "18446744073709551615"},
    {"AbsUnsignedTinyint", ABS, UINT8, "200", "200"},
    {"AbsUnsignedSmallint", ABS, UINT16, "65535", "65535"},
    {"AbsUnsignedInteger", ABS, UINT32, "4294967295", "4294967295"},
    {"AbsBigint", ABS, INT64, "-9223372036854775807", "9223372036854775807"},
    // The most negative value has no magnitude in its own type.
    {"AbsMinTinyint", ABS, INT8, "-128", "ScalarFnRangeError"},
    {"AbsMinSmallint", ABS, INT16, "-32768", "ScalarFnRangeError"},
    {"AbsMinInteger", ABS, INT32, "-2147483648", "ScalarFnRangeError"},
    {"AbsMinBigint", ABS, INT64, "-9223372036854775808", "ScalarFnRangeError"},
    {"AbsNegativeZeroKept", ABS, DOUBLE, "-0.0", "-0"},
    {"AbsNaNKept", ABS, DOUBLE, "nan", "nan"},
    {"AbsReal", ABS, REAL, "-1.5", "1.5"},
    {"AbsExactKeepsScale", ABS, DECIMAL, "-12.50", "12.50"},
    {"SignNegativeZero", SIGN, DOUBLE, "-0.0", "0"},
    {"SignNaNIsMinusOne", SIGN, DOUBLE, "nan", "-1"},
    {"SignRealNaNIsMinusOne", SIGN, REAL, "nan", "-1"},
    {"SignNegativeDouble", SIGN, DOUBLE, "-3.5", "-1"},
    {"SignPositiveReal", SIGN, REAL, "0.25", "1"},
    {"SignUnsignedTinyint", SIGN, UINT8, "200", "1"},
    {"SignUnsignedZero", SIGN, UINT8, "0", "0"},
    {"SignUnsignedBigintTop", SIGN, UINT64, "18446744073709551615", "1"},
    {"SignMinInteger", SIGN, INT32, "-2147483648", "-1"},
    {"SignSmallintZero", SIGN, INT16, "0", "0"},
    {"SignExactWithoutFraction", SIGN, DECIMAL, "-0.25", "-1"},
    {"SignExactZero", SIGN, DECIMAL, "0.00", "0"},
    {"CeilingHalf", CEILING, DOUBLE, "2.5", "3"},
    {"FloorHalf", FLOOR, DOUBLE, "2.5", "2"},
    {"CeilingNegativeHalf", CEILING, DOUBLE, "-2.5", "-2"},
    {"FloorNegativeHalf", FLOOR, DOUBLE, "-2.5", "-3"},
    {"CeilingToNegativeZero", CEILING, DOUBLE, "-0.5", "-0"},
    {"FloorInfinityKept", FLOOR, DOUBLE, "-inf", "-inf"},
    {"FloorRealStaysSingle", FLOOR, REAL, "1.75", "1"},
    {"CeilingRealSmall", CEILING, REAL, "1.25", "2"},
    {"CeilingBigintMin", CEILING, INT64, "-9223372036854775808", "-9223372036854775808"},
    {"FloorBigintMax", FLOOR, INT64, "9223372036854775807", "9223372036854775807"},
    {"CeilingUnsignedBigintMax", CEILING, UINT64, "18446744073709551615", "18446744073709551615"},
    {"FloorTinyintMin", FLOOR, INT8, "-128", "-128"},
    {"CeilingExactUp", CEILING, DECIMAL, "2.10", "3"},
    {"CeilingExactNegative", CEILING, DECIMAL, "-2.90", "-2"},
    {"FloorExactNegative", FLOOR, DECIMAL, "-2.10", "-3"},
    {"FloorExactPositive", FLOOR, DECIMAL, "2.90", "2"},
    {"CeilingExactWholeLosesScale", CEILING, DECIMAL, "2.00", "2"},
    {"FloorExactBelowOne", FLOOR, DECIMAL, "-0.01", "-1"},
    {"CeilingExactNegativeHalfIsZero", CEILING, DECIMAL, "-0.50", "0"},
    {"FloorExactNegativeHalf", FLOOR, DECIMAL, "-0.50", "-1"},
    {"CeilingExactPlainInteger", CEILING, DECIMAL, "7", "7"},
    {"CeilingExactHalfUp", CEILING, DECIMAL, "2.50", "3"},
    {"FloorExactLargeNegative", FLOOR, DECIMAL, "-123456789012345678.5", "-123456789012345679"},
    {"SignUnsignedSmallintTop", SIGN, UINT16, "65535", "1"},
    {"SignUnsignedIntegerTop", SIGN, UINT32, "4294967295", "1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnaryNumericFnTest, ::testing::ValuesIn(UNARY_CASES),
    [](const ::testing::TestParamInfo<UnaryCase>& info) { return std::string(info.param.name); });

TEST(UnaryNumericFnTest, LogStringsNameTheFunction)
{
    const std::vector<Argument> arguments = {{{SQL_INTEGER, false}, "1"}};
    std::vector<std::unique_ptr<Orvex::Support::SqlTypeMetadata>> types;
    // Owns the metadata that `raw` only points to, so it has to outlive the nodes built below.
    types.push_back(MakeType({SQL_INTEGER, false}));
    std::vector<Orvex::Support::SqlTypeMetadata*> raw = {types.back().get()};
    // Each node takes over its argument list, so every construction needs a fresh one. The
    // argument has no value set, which is enough because no node is opened or asked for data.
    auto list = [] {
        Orvex::Support::AutoPtr<ETValueList> values(new ETValueList());
        values->AddNode(Orvex::Support::SharedPtr<ETValueExpr>(new ETTestSupport::ETScriptedValueExpr()));
        return values;
    };
    // The name carries no trace of the value type: int, unsigned int and double instances all
    // report the bare function name. Integer metadata serves the double instance too, since
    // nothing is evaluated.
    EXPECT_EQ("ETAbsFn", ETAbsFn<int>(raw, list()).GetLogString().GetAsUTF8());
    EXPECT_EQ("ETSignFn", ETSignFn<unsigned int>(raw, list()).GetLogString().GetAsUTF8());
    EXPECT_EQ("ETCeilingFn", ETCeilingFn<int>(raw, list()).GetLogString().GetAsUTF8());
    EXPECT_EQ("ETFloorFn", ETFloorFn<double>(raw, list()).GetLogString().GetAsUTF8());
}

} // namespace
