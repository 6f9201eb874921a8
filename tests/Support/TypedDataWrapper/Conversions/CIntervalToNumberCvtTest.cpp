/*
 * Checks how C interval structures convert to SQL numbers: integers of several widths, exact
 * numerics, and the refusals and NULLs around them. A table case supplies a C type, raw fields and
 * a sign; the shared helpers fill a structure, build the converter for that kind and run it into a
 * SQL holder whose converted length was first set to a marker. The outcome is turned into one
 * string of value and result, so a single comparison covers both. Integer targets store a wrapped
 * value when it is out of range, while exact targets refuse it and keep their length.
 */
#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <type_traits>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using IntervalTest::CFields;
using IntervalTest::CInterval;
using IntervalTest::Fill;
using IntervalTest::MakeCToSql;
using IntervalTest::SqlHolder;

// No size written by these conversions equals this, so a converted length that still reads 4242
// shows that the converter did not set it.
constexpr SQLULEN UNTOUCHED = 4242;

// The value written and the result, e.g. "-128 ok" or "-56 NumericValOutOfRange/0".
using IntegerRunner = std::string (*)(short cType, const CFields& fields, SQLSMALLINT sign);

// T, SQL_TYPE and IS_UNSIGNED must describe the same target, since T picks the converter and the
// size while the other two shape the holder. An out-of-range value is still stored, wrapped to T's
// width: 200 seconds into a char gives 200 - 256 = -56 with suffix /0, and minus 32769 years into
// a short gives -32769 + 65536 = 32767 with /1. The suffix is 1 where the sign is negative, which
// includes minus zero into an unsigned target.
template <typename T, short SQL_TYPE, bool IS_UNSIGNED>
std::string ConvertToInteger(short cType, const CFields& fields, SQLSMALLINT sign)
{
    CInterval source(cType);
    Fill(source, cType, fields, sign);
    // Number targets read no precision: hostile ones change nothing.
    source.SetPrecisions(0, -1);
    SqlHolder target(SQL_TYPE, IS_UNSIGNED);
    target.Data().SetConvertedLength(UNTOUCHED);
    // The converter is a temporary that is gone after this statement, so the result and the target
    // are read below without it.
    Result result(MakeCToSql<T>(cType)->Convert(source.Data(), target.Data()));
    // The length is set for an out-of-range value too, unlike the exact targets, which keep the
    // marker when they refuse one.
    EXPECT_EQ(sizeof(T), target.Data().GetConvertedLength());
    EXPECT_FALSE(target.Data().IsNull());
    using Wide = std::conditional_t<std::is_signed<T>::value, long long, unsigned long long>;
    // Widening by T's signedness keeps the top of the unsigned range readable: minus 5 stored as
    // an unsigned long long shows as 18446744073709551611, where a signed long long would print -5
    // and hide the wrap.
    return std::to_string(static_cast<Wide>(target.Value<T>())) + " " + Describe(result);
}

struct IntegerCase
{
    // Also becomes the googletest case name through the lambda at the end of the table, so it must
    // be unique and hold only letters, digits or underscores.
    const char* m_name;
    short m_cType;
    CFields m_fields;
    // Only 1 means negative: the case SignTwoIsPositive passes 2 and expects a plain 5.
    SQLSMALLINT m_sign;
    // The target type is carried as a function pointer, which lets one table mix targets of
    // different C++ types.
    IntegerRunner m_run;
    const char* m_expected;
};

// googletest prints a failing parameter through this operator; without it the message would show
// the raw bytes of the struct. It has to stay in the namespace of IntegerCase to be found.
std::ostream& operator<<(std::ostream& out, const IntegerCase& c)
{
    return out << c.m_name;
}

using CIntervalToIntegerCvtTest = IntervalTest::CIntervalFixtureT<IntegerCase>;

// Two rules show in the table. The fraction of a second is dropped without being checked, so 7
// seconds with fraction 4294967295 and sign 1 gives -7 and ok. No leading precision applies
// either, so 1000000000 seconds fit a BIGINT although ConvertToInteger sets a leading precision of
// 0.
TEST_P(CIntervalToIntegerCvtTest, StoresTheCutValueAndChecksTheRange)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(c.m_expected, c.m_run(c.m_cType, c.m_fields, c.m_sign));
}

// Signed and unsigned targets share one SQL type code and differ in the flag and in T. The
// negative expectations for this runner, such as -56, depend on plain char being signed on the
// platform.
constexpr IntegerRunner TINYINT = &ConvertToInteger<char, SQL_TINYINT, false>;
constexpr IntegerRunner UTINYINT = &ConvertToInteger<unsigned char, SQL_TINYINT, true>;
constexpr IntegerRunner SMALLINT = &ConvertToInteger<short, SQL_SMALLINT, false>;
constexpr IntegerRunner USMALLINT = &ConvertToInteger<unsigned short, SQL_SMALLINT, true>;
constexpr IntegerRunner INTEGER = &ConvertToInteger<int, SQL_INTEGER, false>;
constexpr IntegerRunner UINTEGER = &ConvertToInteger<unsigned int, SQL_INTEGER, true>;
constexpr IntegerRunner BIGINT = &ConvertToInteger<long long, SQL_BIGINT, false>;
constexpr IntegerRunner UBIGINT = &ConvertToInteger<unsigned long long, SQL_BIGINT, true>;

// name, C type, {day, hour, minute, second, fraction}, sign, target, value and result
INSTANTIATE_TEST_SUITE_P(
    SingleFieldAndSecond,
    CIntervalToIntegerCvtTest,
    ::testing::Values(
        IntegerCase{"SmallintHighest", SQL_C_INTERVAL_DAY, {32767, 0, 0, 0, 0}, 0, SMALLINT, "32767 ok"},
        IntegerCase{"SmallintLowest", SQL_C_INTERVAL_HOUR, {0, 32768, 0, 0, 0}, 1, SMALLINT, "-32768 ok"},
        IntegerCase{"SmallintAbove", SQL_C_INTERVAL_MINUTE, {0, 0, 32768, 0, 0}, 0, SMALLINT, "-32768 NumericValOutOfRange/0"},
        IntegerCase{"SmallintBelow", SQL_C_INTERVAL_YEAR, {32769, 0, 0, 0, 0}, 1, SMALLINT, "32767 NumericValOutOfRange/1"},
        IntegerCase{"SmallintNegativeZero", SQL_C_INTERVAL_MONTH, {0, 0, 0, 0, 0}, 1, SMALLINT, "0 ok"},
        IntegerCase{"UnsignedSmallintNegativeZero", SQL_C_INTERVAL_DAY, {0, 0, 0, 0, 0}, 1, USMALLINT, "0 NumericValOutOfRange/1"},
        IntegerCase{"UnsignedSmallintHighest", SQL_C_INTERVAL_DAY, {65535, 0, 0, 0, 0}, 0, USMALLINT, "65535 ok"},
        IntegerCase{"UnsignedSmallintAbove", SQL_C_INTERVAL_DAY, {65536, 0, 0, 0, 0}, 0, USMALLINT, "0 NumericValOutOfRange/0"},
        IntegerCase{"UnsignedIntegerHighest", SQL_C_INTERVAL_DAY, {4294967295U, 0, 0, 0, 0}, 0, UINTEGER, "4294967295 ok"},
        IntegerCase{"BigintHighestField", SQL_C_INTERVAL_DAY, {4294967295U, 0, 0, 0, 0}, 0, BIGINT, "4294967295 ok"},
        IntegerCase{"BigintNegativeHighestField", SQL_C_INTERVAL_DAY, {4294967295U, 0, 0, 0, 0}, 1, BIGINT, "-4294967295 ok"},
        IntegerCase{"IntegerAbove", SQL_C_INTERVAL_DAY, {4294967295U, 0, 0, 0, 0}, 0, INTEGER, "-1 NumericValOutOfRange/0"},
        IntegerCase{"IntegerLowest", SQL_C_INTERVAL_DAY, {2147483648U, 0, 0, 0, 0}, 1, INTEGER, "-2147483648 ok"},
        IntegerCase{"UnsignedBigintNegative", SQL_C_INTERVAL_DAY, {5, 0, 0, 0, 0}, 1, UBIGINT, "18446744073709551611 NumericValOutOfRange/1"},
        IntegerCase{"UnsignedBigintHighestField", SQL_C_INTERVAL_HOUR, {0, 4294967295U, 0, 0, 0}, 0, UBIGINT, "4294967295 ok"},
        IntegerCase{"SignTwoIsPositive", SQL_C_INTERVAL_DAY, {5, 0, 0, 0, 0}, 2, UTINYINT, "5 ok"},
        IntegerCase{"SecondTinyintAbove", SQL_C_INTERVAL_SECOND, {0, 0, 0, 200, 0}, 0, TINYINT, "-56 NumericValOutOfRange/0"},
        IntegerCase{"SecondTinyintLowest", SQL_C_INTERVAL_SECOND, {0, 0, 0, 128, 0}, 1, TINYINT, "-128 ok"},
        IntegerCase{"SecondTinyintBelow", SQL_C_INTERVAL_SECOND, {0, 0, 0, 129, 0}, 1, TINYINT, "127 NumericValOutOfRange/1"},
        IntegerCase{"SecondUnsignedTinyintNegativeZero", SQL_C_INTERVAL_SECOND, {0, 0, 0, 0, 0}, 1, UTINYINT, "0 NumericValOutOfRange/1"},
        IntegerCase{"SecondUnsignedIntegerNegative", SQL_C_INTERVAL_SECOND, {0, 0, 0, 3, 0}, 1, UINTEGER, "4294967293 NumericValOutOfRange/1"},
        IntegerCase{"SecondIgnoresFraction", SQL_C_INTERVAL_SECOND, {0, 0, 0, 7, 999999}, 0, SMALLINT, "7 ok"},
        IntegerCase{"SecondIgnoresInvalidFraction", SQL_C_INTERVAL_SECOND, {0, 0, 0, 7, 4294967295U}, 1, SMALLINT, "-7 ok"},
        IntegerCase{"SecondWithoutLeadingPrecisionCheck", SQL_C_INTERVAL_SECOND, {0, 0, 0, 123, 0}, 0, INTEGER, "123 ok"},
        IntegerCase{"SecondOfTenDigits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1000000000, 0}, 0, BIGINT, "1000000000 ok"},
        IntegerCase{"SecondReadsOnlyTheSecond", SQL_C_INTERVAL_SECOND, {9, 9, 9, 4, 0}, 0, UBIGINT, "4 ok"}),
    [](const ::testing::TestParamInfo<IntegerCase>& info) { return std::string(info.param.m_name); });

// A value must fit m_precision digits in total once written at the target's scale. Precision 6 and
// scale 2 leave four integer digits: 9999.99 fits and 100000 is refused. The scale may exceed the
// precision: with 2 and 5, 0.00001 is one digit and fits, while 0.001 becomes 100 units of the
// last place, three digits, and is refused.
struct ExactCase
{
    const char* m_name;
    short m_cType;
    CFields m_fields;
    SQLSMALLINT m_sign;
    // Number of digits the fraction field stands for: a fraction of 5 at precision 2 is .05, so
    // with 1 second it gives 1.0500 at scale 4. For SECOND, values outside 0 to 9 are refused even
    // when the fraction is 0, and so is a fraction with more digits than this, such as 12345 at 4.
    short m_secondsPrecision;
    short m_precision;
    short m_scale;
    // Starts with the number only when one was stored; a refusal is the result key alone.
    const char* m_expected;
};

// Keeps failure messages readable, as for IntegerCase.
std::ostream& operator<<(std::ostream& out, const ExactCase& c)
{
    return out << c.m_name;
}

using CIntervalToExactCvtTest = IntervalTest::CIntervalFixtureT<ExactCase>;

// The value at the target's scale and the result; a refused value leaves
// the target's value and converted length as they were.
TEST_P(CIntervalToExactCvtTest, FitsTheValueToTheTargetType)
{
    const ExactCase& c = GetParam();
    CInterval source(c.m_cType);
    Fill(source, c.m_cType, c.m_fields, c.m_sign);
    // The leading precision stays at 2 in all cases, yet 9999.99 and 999999999 seconds convert, so
    // exact targets do not check it either.
    source.SetPrecisions(2, c.m_secondsPrecision);
    SqlHolder target(SQL_NUMERIC);
    target.Metadata().SetPrecision(c.m_precision);
    target.Metadata().SetScale(c.m_scale);
    // None of the expected numbers is 4242, so a conversion that reports success without storing a
    // value fails the comparison.
    target.Value<TDWExactNumericType>() = TDWExactNumericType(4242);
    target.Data().SetConvertedLength(UNTOUCHED);
    Result result(MakeCToSql<TDWExactNumericType>(c.m_cType)->Convert(source.Data(), target.Data()));
    // Lost fraction digits are reported but the value is stored, cut toward zero: 3.000005 at
    // scale 2 becomes 3.00 and ends in ~1, and -2.12345 at scale 4 becomes -2.1234 and ends in ~0.
    // Dropping only zeros, as from 2.500000 to 2.5, gives no result at all. Any other result
    // counts as a refusal.
    const bool written = (nullptr == result) || TCR_FRACTIONAL_TRUNCATION == result->GetCode();
    EXPECT_EQ(written ? sizeof(TDWExactNumericType) : UNTOUCHED, target.Data().GetConvertedLength());
    EXPECT_EQ(c.m_expected, (written ? target.Value<TDWExactNumericType>().ToString(true) + " " : std::string()) + Describe(result));
}

// name, C type, {day, hour, minute, second, fraction}, sign, seconds
// precision, target precision and scale, value and result
INSTANTIATE_TEST_SUITE_P(
    SecondAndSingleField,
    CIntervalToExactCvtTest,
    ::testing::Values(
        ExactCase{"SecondAtWiderScale", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 5}, 0, 2, 10, 4, "1.0500 ok"},
        ExactCase{"SecondNegativeAtWiderScale", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 5}, 1, 2, 10, 4, "-1.0500 ok"},
        ExactCase{"SecondTooManyIntegerDigits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 100000, 0}, 0, 6, 6, 2, "NumericValOutOfRange/0"},
        ExactCase{"SecondNegativeTooManyIntegerDigits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 100000, 0}, 1, 6, 6, 2, "NumericValOutOfRange/1"},
        ExactCase{"SecondLargestBeyond64Bits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 999999999, 999999999}, 0, 9, 38, 20, "999999999.99999999900000000000 ok"},
        ExactCase{"SecondWholeIntoScaleZero", SQL_C_INTERVAL_SECOND, {0, 0, 0, 5, 0}, 0, 6, 10, 0, "5 ok"},
        ExactCase{"SecondZeroIntoScaleZero", SQL_C_INTERVAL_SECOND, {0, 0, 0, 0, 0}, 1, 6, 1, 0, "0 ok"},
        ExactCase{"SecondTwoFractionDigitsIntoScaleOne", SQL_C_INTERVAL_SECOND, {0, 0, 0, 0, 50}, 0, 2, 5, 1, "0.5 ok"},
        ExactCase{"SecondFinerThanScaleIsCut", SQL_C_INTERVAL_SECOND, {0, 0, 0, 3, 5}, 0, 6, 5, 2, "3.00 FractionalTrunc~1"},
        ExactCase{"SecondNegativeCutToZeroHasNoSign", SQL_C_INTERVAL_SECOND, {0, 0, 0, 0, 5}, 1, 6, 5, 2, "0.00 FractionalTrunc~0"},
        ExactCase{"SecondCutKeepsScaleDigits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 2, 12345}, 1, 5, 10, 4, "-2.1234 FractionalTrunc~0"},
        ExactCase{"SecondCutZerosOnlyIsClean", SQL_C_INTERVAL_SECOND, {0, 0, 0, 2, 500000}, 0, 6, 10, 1, "2.5 ok"},
        ExactCase{"SecondScaleAbovePrecisionFits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 0, 1}, 0, 5, 2, 5, "0.00001 ok"},
        ExactCase{"SecondScaleAbovePrecisionTooLarge", SQL_C_INTERVAL_SECOND, {0, 0, 0, 0, 1}, 0, 3, 2, 5, "NumericValOutOfRange/0"},
        ExactCase{"SecondExactPrecision", SQL_C_INTERVAL_SECOND, {0, 0, 0, 9999, 99}, 1, 2, 6, 2, "-9999.99 ok"},
        ExactCase{"SecondFractionOfOneSecond", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 12345}, 0, 4, 10, 4, "IntervalFieldOverflow"},
        ExactCase{"SecondFractionOfTenDigits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 1000000000}, 0, 9, 38, 9, "IntervalFieldOverflow"},
        ExactCase{"SecondOfTenDigits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1000000000, 0}, 0, 0, 38, 0, "IntervalFieldOverflow"},
        ExactCase{"SecondsPrecisionMinusOne", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 0}, 0, -1, 10, 2, "IntervalFieldOverflow"},
        ExactCase{"SecondsPrecisionTen", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 0}, 0, 10, 10, 2, "IntervalFieldOverflow"},
        ExactCase{"SecondsPrecisionHighest", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 0}, 0, SHRT_MAX, 10, 2, "IntervalFieldOverflow"},
        ExactCase{"DayNegative", SQL_C_INTERVAL_DAY, {7, 0, 0, 0, 0}, 1, 6, 10, 0, "-7 ok"},
        ExactCase{"DayAtScale", SQL_C_INTERVAL_DAY, {12, 0, 0, 0, 0}, 0, 6, 4, 2, "12.00 ok"},
        ExactCase{"DayTooLong", SQL_C_INTERVAL_DAY, {123, 0, 0, 0, 0}, 0, 6, 4, 2, "NumericValOutOfRange/0"},
        ExactCase{"DayNegativeTooLong", SQL_C_INTERVAL_DAY, {123, 0, 0, 0, 0}, 1, 6, 2, 0, "NumericValOutOfRange/1"},
        ExactCase{"MonthHighestField", SQL_C_INTERVAL_MONTH, {4294967295U, 0, 0, 0, 0}, 1, 6, 10, 0, "-4294967295 ok"},
        ExactCase{"YearNegativeZero", SQL_C_INTERVAL_YEAR, {0, 0, 0, 0, 0}, 1, 6, 1, 0, "0 ok"}),
    [](const ::testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.m_name); });

using CIntervalMultiFieldToNumberTest = IntervalTest::CIntervalFixture;

// Runs one pair of a multi-field kind and a number type twice into the same target, first with
// fields and then with NULL. It returns void because ASSERT_NE needs that; the assertion leaves
// only this helper, so the loop in the test goes on to the next pair.
template <typename T>
void ExpectRefused(short cType, short sqlType, bool isUnsigned)
{
    // The two traces add both codes to a failure message; without them the sixty pairs the test
    // runs could not be told apart.
    SCOPED_TRACE(cType);
    SCOPED_TRACE(sqlType);
    CInterval source(cType);
    // With all fields zero no range check can be the reason for the refusal, only the kind itself.
    Fill(source, cType, {0, 0, 0, 0, 0}, 0);
    SqlHolder target(sqlType, isUnsigned);
    target.Data().SetConvertedLength(UNTOUCHED);
    Result result(MakeCToSql<T>(cType)->Convert(source.Data(), target.Data()));
    EXPECT_EQ("InvalidMultiFieldIntervalConversion", Describe(result));
    // Stops before GetCode would be called through a null result.
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(TCR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, result->GetCode());
    // The length is set although the value is refused, unlike the range refusals of the exact
    // targets.
    EXPECT_EQ(sizeof(T), target.Data().GetConvertedLength());

    // A NULL value has no fields to refuse: it is a NULL parameter.
    CInterval null(cType);
    null.Data().SetNull(true);
    // The first conversion left sizeof(T) here, so the marker has to be set again.
    target.Data().SetConvertedLength(UNTOUCHED);
    EXPECT_EQ(nullptr, Result(MakeCToSql<T>(cType)->Convert(null.Data(), target.Data())));
    EXPECT_TRUE(target.Data().IsNull());
    EXPECT_EQ(UNTOUCHED, target.Data().GetConvertedLength());
}

// The template argument and the SQL code have to agree in each call, as the first picks the
// converter and the second the holder.
TEST_F(CIntervalMultiFieldToNumberTest, EveryNumberTargetIsRefusedAndNullStaysNull)
{
    for (const short cType : {SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_C_INTERVAL_DAY_TO_SECOND,
                              SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE_TO_SECOND})
    {
        ExpectRefused<TDWExactNumericType>(cType, SQL_NUMERIC, false);
        ExpectRefused<TDWExactNumericType>(cType, SQL_DECIMAL, false);
        ExpectRefused<char>(cType, SQL_TINYINT, false);
        ExpectRefused<unsigned char>(cType, SQL_TINYINT, true);
        ExpectRefused<short>(cType, SQL_SMALLINT, false);
        ExpectRefused<unsigned short>(cType, SQL_SMALLINT, true);
        ExpectRefused<int>(cType, SQL_INTEGER, false);
        ExpectRefused<unsigned int>(cType, SQL_INTEGER, true);
        ExpectRefused<long long>(cType, SQL_BIGINT, false);
        ExpectRefused<unsigned long long>(cType, SQL_BIGINT, true);
    }
}

using CIntervalNumberNullTest = IntervalTest::CIntervalFixture;

// Covers SECOND, which has a converter class of its own, and two kinds served by the shared
// single-field template. NULL is a success: Convert returns no result and sets the null flag.
TEST_F(CIntervalNumberNullTest, NullSourceMakesNullNumberAndTouchesNothingElse)
{
    for (const short cType : {SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_YEAR})
    {
        // Fill is not called: a NULL source is settled by its flag, so the fields need no values.
        CInterval source(cType);
        source.Data().SetNull(true);
        SqlHolder integer(SQL_INTEGER);
        // Has to survive the conversion, which shows that no default such as 0 is written along
        // with the null flag.
        integer.Value<int>() = 77;
        integer.Data().SetConvertedLength(UNTOUCHED);
        EXPECT_EQ(nullptr, Result(MakeCToSql<int>(cType)->Convert(source.Data(), integer.Data())));
        EXPECT_TRUE(integer.Data().IsNull());
        EXPECT_EQ(77, integer.Value<int>());
        EXPECT_EQ(UNTOUCHED, integer.Data().GetConvertedLength());
        SqlHolder exact(SQL_DECIMAL);
        exact.Data().SetConvertedLength(UNTOUCHED);
        EXPECT_EQ(nullptr, Result(MakeCToSql<TDWExactNumericType>(cType)->Convert(source.Data(), exact.Data())));
        EXPECT_TRUE(exact.Data().IsNull());
        EXPECT_EQ(UNTOUCHED, exact.Data().GetConvertedLength());
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
