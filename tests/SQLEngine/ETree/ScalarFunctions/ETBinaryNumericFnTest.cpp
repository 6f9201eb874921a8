/*
 * Runs ROUND, TRUNCATE and MOD over a table of rows and compares each answer as text. A row names
 * the function, the SQL type and the argument texts; the test body finds the C++ value type for
 * that SQL type, and EvaluateFunction uses it to pick the node class and run the call. An answer
 * may be a value, NULL or the name of an error, so one string comparison covers all these
 * outcomes.
 */
#include "NumericFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETModFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRoundFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTruncateFn.h"

#include <gtest/gtest.h>

using namespace NumericFnTestSupport;
using namespace Orvex::SQLEngine;

namespace {

enum Function
{
    // A half goes toward +infinity for doubles and integers but away from zero for DECIMAL: -2.5
    // to 0 places is -2 as DOUBLE and -3 as DECIMAL, and the INTEGER -15 to -1 places is -10.
    ROUND,
    // Drops digits toward zero, so -1299 at -2 places is -1200. The result cannot outgrow the
    // type: 18446744073709551615 at -1 gives a value here, where ROUND gives a range error.
    TRUNCATE,
    // The remainder takes the sign of x, so -7 by 3 is -1 and 7 by -3 is 1. NULL wins over a zero
    // divisor: NULL by 0 is NULL, not DivisionByZero.
    MOD
};

struct BinaryCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    Function function;
    // The type of x and of the answer, and for MOD of y as well.
    NumericType type;
    const char* x; // nullptr: NULL
    const char* y; // n for ROUND and TRUNCATE (an INTEGER); nullptr: NULL
    // Compared character by character, so even the sign of a zero counts: -1.5 truncated at -400
    // places expects "-0", while -0.5 rounded to 0 places expects "0".
    const char* expected;
};

// The flag is true for the unsigned types. These constants stand above BINARY_CASES because
// objects of one source file that need run-time initialization get it in the order of their
// definitions, and the table copies them.
const NumericType INT8{SQL_TINYINT, false};
const NumericType UINT8{SQL_TINYINT, true};
const NumericType INT16{SQL_SMALLINT, false};
const NumericType UINT16{SQL_SMALLINT, true};
const NumericType INT32{SQL_INTEGER, false};
const NumericType UINT32{SQL_INTEGER, true};
const NumericType INT64{SQL_BIGINT, false};
const NumericType UINT64{SQL_BIGINT, true};
// Answers are floats shown with the digits of a double: 1.25 to one place is 1.3, whose nearest
// float prints as 1.2999999523162842.
const NumericType REAL{SQL_REAL, false};
const NumericType DOUBLE{SQL_DOUBLE, false};
const NumericType DECIMAL{SQL_DECIMAL, false};

template <typename T>
std::string EvaluateFunction(const BinaryCase& c)
{
    switch (c.function)
    {
    case ROUND:
        // The count of places is a 32-bit INTEGER whatever the type of x, which lets a row ask for
        // 2147483647 places of a REAL.
        return Evaluate<ETRoundFn<T>, T, T, std::int32_t>(c.type, {{c.type, c.x}, {INT32, c.y}});
    case TRUNCATE:
        return Evaluate<ETTruncateFn<T>, T, T, std::int32_t>(c.type, {{c.type, c.x}, {INT32, c.y}});
    case MOD:
        return Evaluate<ETModFn<T>, T, T, T>(c.type, {{c.type, c.x}, {c.type, c.y}});
    }
    // Reached only by an enumerator that has no case above; no row expects this text, so such a
    // row fails.
    return "no function";
}

class BinaryNumericFnTest : public ::testing::TestWithParam<BinaryCase>
{
};

TEST_P(BinaryNumericFnTest, GivesTheValueInTheArgumentType)
{
    const BinaryCase& c = GetParam();
    // The tag carries the value type in its own type, and decltype takes it out without reading
    // the tag. EvaluateFunction returns a std::string, so characters are compared, not pointers.
    EXPECT_EQ(c.expected,
        ForValueType(c.type, [&](auto tag) { return EvaluateFunction<typename decltype(tag)::Type>(c); }));
}

// Range rows sit on both sides of a limit: 249 at -2 places is 200, but 250 would be 300, above
// the 255 of an unsigned TINYINT. The wrap rows use counts that would look ordinary if cut to 16
// bits: 65538 would become 2 and give 1234.57, and -65535 would become 1 and leave 1299 as it is.
const std::vector<BinaryCase> BINARY_CASES = {
    {"RoundNullValue", ROUND, DOUBLE, nullptr, "2", "NULL"},
    {"RoundNullPlaces", ROUND, DOUBLE, "2.5", nullptr, "NULL"},
    {"TruncateNullPlaces", TRUNCATE, DECIMAL, "2.5", nullptr, "NULL"},
    // Doubles: a half goes toward +infinity.
    {"RoundDoubleHalfUp", ROUND, DOUBLE, "2.5", "0", "3"},
    {"RoundDoubleNegativeHalf", ROUND, DOUBLE, "-2.5", "0", "-2"},
    {"RoundDoubleNegativeHalfToZero", ROUND, DOUBLE, "-0.5", "0", "0"},
    {"RoundDoublePlaces", ROUND, DOUBLE, "1234.5678", "2", "1234.5699999999999"},
    {"RoundDoubleLeftOfPoint", ROUND, DOUBLE, "1234.5678", "-2", "1200"},
    {"RoundDoubleNegativeHundreds", ROUND, DOUBLE, "-1250.0", "-2", "-1200"},
    {"TruncateDoublePlaces", TRUNCATE, DOUBLE, "1234.5678", "2", "1234.5599999999999"},
    {"TruncateDoubleLeftOfPoint", TRUNCATE, DOUBLE, "-1234.5678", "-2", "-1200"},
    {"TruncateDoubleTowardZero", TRUNCATE, DOUBLE, "-1.99", "0", "-1"},
    {"TruncateDoubleBinaryProduct", TRUNCATE, DOUBLE, "1.99", "1", "1.9000000000000001"},
    {"RoundRealStaysSingle", ROUND, REAL, "1.25", "1", "1.2999999523162842"},
    // Digit counts whose powers of ten leave the doubles: no digit is there to round or to keep.
    {"RoundDoubleFarRightKeepsValue", ROUND, DOUBLE, "1.5", "400", "1.5"},
    {"RoundDoubleZeroFarRight", ROUND, DOUBLE, "0.0", "400", "0"},
    {"RoundDoubleHugeValueKeepsValue", ROUND, DOUBLE, "1e300", "10", "1.0000000000000001e+300"},
    {"RoundDoubleFarLeftIsZero", ROUND, DOUBLE, "1.5", "-400", "0"},
    {"TruncateDoubleFarLeftIsZero", TRUNCATE, DOUBLE, "-1.5", "-400", "-0"},
    {"TruncateRealFarRightKeepsValue", TRUNCATE, REAL, "1.25", "2147483647", "1.25"},
    // Integers: exact arithmetic, the result checked against the type.
    {"RoundIntegerHalfUp", ROUND, INT32, "15", "-1", "20"},
    {"RoundIntegerNegativeHalf", ROUND, INT32, "-15", "-1", "-10"},
    {"RoundIntegerBelowHalf", ROUND, INT32, "-16", "-1", "-20"},
    {"RoundIntegerPositivePlaces", ROUND, INT16, "-123", "3", "-123"},
    {"TruncateIntegerTowardZero", TRUNCATE, INT32, "-1299", "-2", "-1200"},
    {"TruncateUnsignedSmallint", TRUNCATE, UINT16, "65535", "-1", "65530"},
    {"RoundBigintBeyondDoubles", ROUND, INT64, "9007199254740993", "-1", "9007199254740990"},
    {"RoundBigintKeepsOddValue", ROUND, INT64, "9007199254740993", "0", "9007199254740993"},
    {"TruncateBigintBeyondDoubles", TRUNCATE, INT64, "-9223372036854775807", "-1", "-9223372036854775800"},
    {"RoundUnsignedBigintTop", ROUND, UINT64, "18446744073709551615", "-1", "ScalarFnRangeError"},
    {"TruncateUnsignedBigintTop", TRUNCATE, UINT64, "18446744073709551615", "-1", "18446744073709551610"},
    {"RoundUnsignedTinyintBeyondType", ROUND, UINT8, "250", "-2", "ScalarFnRangeError"},
    {"RoundUnsignedTinyintInRange", ROUND, UINT8, "249", "-2", "200"},
    {"RoundTinyintBeyondType", ROUND, INT8, "125", "-1", "ScalarFnRangeError"},
    {"RoundTinyintAtMinimum", ROUND, INT8, "-128", "-1", "ScalarFnRangeError"},
    {"RoundIntegerBeyondType", ROUND, INT32, "2147483647", "-1", "ScalarFnRangeError"},
    {"RoundUnsignedIntegerTop", ROUND, UINT32, "4294967295", "-9", "4000000000"},
    // Places beyond every digit give zero, however far they go.
    {"RoundFarLeftIsZero", ROUND, INT64, "9223372036854775807", "-2147483648", "0"},
    {"TruncateFarLeftIsZero", TRUNCATE, INT64, "-9223372036854775807", "-40", "0"},
    {"RoundNineteenPlaces", ROUND, UINT64, "9223372036854775808", "-19", "10000000000000000000"},
    // Exact values: a half goes away from zero; places clamp rather than wrap.
    {"RoundDecimalNegativeHalf", ROUND, DECIMAL, "-2.5", "0", "-3"},
    {"RoundDecimalHundreds", ROUND, DECIMAL, "1250", "-2", "1300"},
    {"RoundDecimalNegativeHundreds", ROUND, DECIMAL, "-1250", "-2", "-1300"},
    {"RoundDecimalPlaces", ROUND, DECIMAL, "1234.5678", "2", "1234.57"},
    {"RoundDecimalPlacesWrapAt16Bits", ROUND, DECIMAL, "1234.5678", "65538", "1234.5678"},
    {"TruncateDecimalBeyondScale", TRUNCATE, DECIMAL, "12.34", "5", "12.34"},
    {"TruncateDecimalPlaces", TRUNCATE, DECIMAL, "-1234.5678", "2", "-1234.56"},
    {"TruncateDecimalWholeLeftOfPoint", TRUNCATE, DECIMAL, "1299", "-2", "1200"},
    {"TruncateDecimalLeftOfPoint", TRUNCATE, DECIMAL, "-1299.99", "-2", "-1200"},
    {"TruncateDecimalPlacesWrapAt16Bits", TRUNCATE, DECIMAL, "1299", "-65535", "0"},
    // Far left of the point every digit is gone, however far the count reaches.
    {"RoundDecimalFarLeftIsZero", ROUND, DECIMAL, "1234.5", "-32768", "0"},
    {"RoundDecimalBeyond16BitsLeftIsZero", ROUND, DECIMAL, "-1234.5", "-40000", "0"},
    {"TruncateDecimalFarLeftIsZero", TRUNCATE, DECIMAL, "1299", "-9000", "0"},
    // MOD: the sign of x; zero divisors per row; MIN modulo -1 without a trap.
    {"ModNegativeDividend", MOD, INT32, "-7", "3", "-1"},
    {"ModNegativeDivisor", MOD, INT32, "7", "-3", "1"},
    {"ModBothNegative", MOD, INT16, "-7", "-3", "-1"},
    {"ModZeroDividend", MOD, INT32, "0", "5", "0"},
    {"ModZeroDivisor", MOD, INT32, "7", "0", "DivisionByZero"},
    {"ModZeroDoubleDivisor", MOD, DOUBLE, "7", "-0.0", "DivisionByZero"},
    {"ModZeroExactDivisor", MOD, DECIMAL, "7", "0.00", "DivisionByZero"},
    {"ModNullDividendOverZero", MOD, INT32, nullptr, "0", "NULL"},
    {"ModNullDivisor", MOD, INT64, "7", nullptr, "NULL"},
    {"ModMinIntegerByMinusOne", MOD, INT32, "-2147483648", "-1", "0"},
    {"ModMinBigintByMinusOne", MOD, INT64, "-9223372036854775808", "-1", "0"},
    {"ModMinTinyintByMinusOne", MOD, INT8, "-128", "-1", "0"},
    {"ModMinSmallintByMinusOne", MOD, INT16, "-32768", "-1", "0"},
    {"ModUnsignedBigintTop", MOD, UINT64, "18446744073709551615", "10", "5"},
    {"ModUnsignedTinyint", MOD, UINT8, "255", "7", "3"},
    {"ModUnsignedInteger", MOD, UINT32, "4294967295", "4294967294", "1"},
    {"ModDouble", MOD, DOUBLE, "5.5", "2.0", "1.5"},
    {"ModNegativeDouble", MOD, DOUBLE, "-5.5", "2.0", "-1.5"},
    {"ModDoubleNegativeDivisor", MOD, DOUBLE, "7.5", "-2.0", "1.5"},
    {"ModDoubleIsDecimal", MOD, DOUBLE, "0.3", "0.1", "0.099999999999999964"},
    {"ModReal", MOD, REAL, "5.5", "2", "1.5"},
    {"ModDoubleNaNDivisor", MOD, DOUBLE, "7", "nan", "TDWNumericValueError NaN"},
    {"ModDecimal", MOD, DECIMAL, "10.25", "3", "1.25"},
    {"ModNegativeDecimal", MOD, DECIMAL, "-10.25", "3", "-1.25"},
    // A float is made exact at 7 significant digits, so 0.3 and 0.1 divide evenly.
    {"ModRealIsDecimal", MOD, REAL, "0.3", "0.1", "0"},
    {"ModUnsignedSmallint", MOD, UINT16, "65535", "65534", "1"},
    {"ModMinTinyintByThree", MOD, INT8, "-128", "3", "-2"},
    {"ModDecimalLargeDividend", MOD, DECIMAL, "123456789012345678901234567.5", "7", "1.5"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BinaryNumericFnTest, ::testing::ValuesIn(BINARY_CASES),
    [](const ::testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.name); });

} // namespace
