/*
 * Runs numbers of many C++ types through the number-to-interval conversions and compares each
 * outcome with a short text. Helper functions build a source and a target, run one converter,
 * check the reported length and return the stored value plus any warning, or the error alone. In
 * those texts a refused positive value ends in /0 and a refused negative one in /1, while a
 * truncation warning ends in ~1 for positive and ~0 for negative. The parameter tables and the
 * typed integer sweep go through these helpers. The contract tests call the converters directly,
 * to check NULL handling, what a failed conversion leaves in its target, and which sources are
 * rejected by an exception.
 */
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCNumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Result;
using IntervalTest::CInterval;
using IntervalTest::DescribeStructure;
using IntervalTest::DescribeValue;
using IntervalTest::Outcome;
using IntervalTest::SqlHolder;

// An SQL value of type T; its description is not read by these kernels.
template <typename T>
class SqlNumber
{
public:
    // Each T is described as SQL_DOUBLE, whatever it really is. That works only while the
    // converters take the source type from their template argument and not from the metadata.
    explicit SqlNumber(const T& value) : m_holder(SQL_DOUBLE), m_data(&m_holder.Metadata())
    {
        *static_cast<T*>(m_data.GetBuffer()) = value;
    }

    SqlData& Data() { return m_data; }
    // Reads the source buffer back, so a test can check that a conversion did not alter its input.
    const T& Value() { return *static_cast<T*>(m_data.GetBuffer()); }

private:
    // Must stay declared before m_data: members are built in declaration order, and m_data's
    // constructor is handed the address of this holder's metadata.
    SqlHolder m_holder;
    SqlFixedLengthType<T> m_data;
};

// An application buffer holding one T, at an odd bind offset.
template <typename T>
class CNumber
{
public:
    // The description is SQL_C_SBIGINT for each T, so the converter has to rely on its template
    // type here too.
    explicit CNumber(const T& value) : m_data(SQL_C_SBIGINT)
    {
        // The value starts one byte into the array, where a T may be misaligned, so it is copied
        // as bytes and not assigned through a T pointer.
        std::memcpy(m_bytes + 1, &value, sizeof(T));
        // The buffer address is the start of the array and the bind offset supplies the missing
        // byte. A converter that ignored the offset would read from the wrong place and give a
        // different result.
        m_data.SetDataBuffer(m_bytes);
        m_data.SetBindOffset(1);
        m_data.SetDataLength(sizeof(T));
    }

    SqlCData& Data() { return m_data; }

private:
    // One byte longer than T to make room for the offset. The first byte is never set. m_data
    // holds a pointer into this array, so a copied CNumber would still refer to the original's
    // bytes.
    unsigned char m_bytes[sizeof(T) + 1];
    SqlCData m_data;
};

TDWExactNumericType Exact(const char* text)
{
    return TDWExactNumericType(text, true);
}

// Into SQL INTERVAL DAY(L), from an SQL value and, when given, from a C buffer.
template <typename T>
std::string ToSqlDay(const T& value, SQLULEN leading)
{
    // The target is built afresh on each call, so no outcome depends on an earlier case.
    SqlHolder target(SQL_INTERVAL_DAY);
    target.Metadata().SetLengthOrIntervalPrecision(leading);
    SqlNumber<T> source(value);
    const Result result(NumToSingleFieldIntervalCvt<T, TDW_SQL_INTERVAL_DAY>().Convert(source.Data(), target.Data()));
    // The length is expected to be 8 on every path through this helper, including the cases where
    // the value is refused.
    EXPECT_EQ(8U, target.Data().GetConvertedLength());
    const std::string sql = Outcome(DescribeValue(target.Value<TDWSingleFieldInterval>()), result);
    // Integers are converted a second time from an application buffer and must give the same text.
    // Exact numerics are left out because their converter throws on a C source, as
    // ExactNumericsComeFromSqlOnly checks.
    if constexpr (std::is_integral<T>::value)
    {
        SqlHolder fromC(SQL_INTERVAL_DAY);
        fromC.Metadata().SetLengthOrIntervalPrecision(leading);
        CNumber<T> cSource(value);
        const Result cResult(NumToSingleFieldIntervalCvt<T, TDW_SQL_INTERVAL_DAY>().Convert(cSource.Data(), fromC.Data()));
        EXPECT_EQ(sql, Outcome(DescribeValue(fromC.Value<TDWSingleFieldInterval>()), cResult)) << "C source";
    }
    return sql;
}

// Into SQL INTERVAL SECOND(L, p).
template <typename T>
std::string ToSqlSecond(const T& value, SQLULEN leading, short precision)
{
    SqlHolder target(SQL_INTERVAL_SECOND);
    target.Metadata().SetLengthOrIntervalPrecision(leading);
    target.Metadata().SetPrecision(precision);
    // Seeds a non-zero fraction, so that an expected text such as +99,0 proves the converter
    // cleared it. With a fresh zero, an integer conversion that forgot the fraction would still
    // pass.
    target.Value<TDWSecondInterval>().m_fraction = 500000;
    SqlNumber<T> source(value);
    const Result result(NumToSecondIntervalCvt<T>().Convert(source.Data(), target.Data()));
    EXPECT_EQ(12U, target.Data().GetConvertedLength());
    return Outcome(DescribeValue(target.Value<TDWSecondInterval>()), result);
}

// Into the application's structure of kind I, with its leading and seconds precisions.
template <typename T, SQLINTERVAL I>
std::string ToC(const T& value, SQLULEN leading, short precision = 6)
{
    // ODBC numbers its single-field interval types as 100 plus the SQL_IS_ code. SQL_IS_DAY is 3,
    // for example, which gives 103, the value of SQL_C_INTERVAL_DAY.
    CInterval target(static_cast<short>(100 + I));
    target.SetPrecisions(leading, precision);
    SqlNumber<T> source(value);
    Result result;
    if constexpr (std::is_floating_point<T>::value)
    {
        result.reset(STCApproxNumToSingleFieldIntervalCvt<T, I>().Convert(source.Data(), target.Data()));
    }
    else if constexpr (SQL_IS_SECOND == I)
    {
        // SECOND has a converter of its own because it fills a fraction next to the leading field.
        result.reset(STCNumToSecondIntervalCvt<T>().Convert(source.Data(), target.Data()));
    }
    else
    {
        result.reset(STCNumToSingleFieldIntervalCvt<T, I>().Convert(source.Data(), target.Data()));
    }
    // 28 bytes is the size of SQL_INTERVAL_STRUCT: 4 for the type, 2 for the sign, 2 of padding
    // and 20 for the union. It is expected for refused values too.
    EXPECT_EQ(28U, target.Data().GetConvertedLength());
    // Indexed by the SQL_IS_ code, which runs from 1 for YEAR to 6 for SECOND, so entry 0 only
    // fills the gap. A multi-field kind would index past the end.
    const char* const KINDS[] = {"", "YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    return Outcome(DescribeStructure(target.Structure(), IntervalTest::RuleNamed(KINDS[I])), result);
}

// Into SQL single-field or SECOND intervals from a float or double, from an
// SQL value and from a C buffer alike.
template <typename F, TDWType K>
std::string ApproxToSql(F value, SQLULEN leading, short precision = 6)
{
    // Only SECOND and HOUR targets are built here, so K must be one of those two kinds.
    const short type = (TDW_SQL_INTERVAL_SECOND == K) ? SQL_INTERVAL_SECOND : SQL_INTERVAL_HOUR;
    // A generic lambda, so that the same steps run on an SqlNumber and on a CNumber. Each run gets
    // its own target, and the second cannot pass on what the first one stored.
    auto run = [&](auto& source) {
        SqlHolder target(type);
        target.Metadata().SetLengthOrIntervalPrecision(leading);
        // An ordinary if, so both branches compile for every K. They differ in the value type read
        // back and in the expected length, 12 for SECOND against 8 for a single field.
        if (TDW_SQL_INTERVAL_SECOND == K)
        {
            target.Metadata().SetPrecision(precision);
            const Result result(ApproxNumToSingleFieldIntervalCvt<F, K>().Convert(source.Data(), target.Data()));
            EXPECT_EQ(12U, target.Data().GetConvertedLength());
            return Outcome(DescribeValue(target.Value<TDWSecondInterval>()), result);
        }
        const Result result(ApproxNumToSingleFieldIntervalCvt<F, K>().Convert(source.Data(), target.Data()));
        EXPECT_EQ(8U, target.Data().GetConvertedLength());
        return Outcome(DescribeValue(target.Value<TDWSingleFieldInterval>()), result);
    };
    SqlNumber<F> sqlSource(value);
    CNumber<F> cSource(value);
    const std::string sql = run(sqlSource);
    // The C source must match the SQL source in value, warning and error alike. The table then
    // needs only one expected text for both.
    EXPECT_EQ(sql, run(cSource)) << "C source";
    return sql;
}

// One table row: a label, a deferred conversion and the text it must return. Since run is a
// callable, the conversion happens inside the test body, and a failed length check in a helper is
// reported against that row and not while the table is being built.
struct NumberCase
{
    const char* name;
    std::function<std::string()> run;
    const char* expected;
};

// GoogleTest uses this to print the parameter. Without it a failing row would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const NumberCase& c)
{
    return out << c.name;
}

class NumberToIntervalTest : public ConversionTest::ConversionFixtureT<NumberCase>
{
};

TEST_P(NumberToIntervalTest, StoresTheNumberAsTheIntervalsField)
{
    EXPECT_EQ(GetParam().expected, GetParam().run()) << GetParam().name;
}

using Limits64 = std::numeric_limits<long long>;

// Digits are counted in decimal and zero counts as one, so precision 0 refuses even 0. At
// precision 2, 99 fits and 100 does not. The value 2^32 would become 0 if it were cut to 32 bits
// before the check, and it must be refused instead. The minimum of a signed type, such as -128,
// has no positive counterpart in that type, so taking its magnitude needs a wider or unsigned
// type.
INSTANTIATE_TEST_SUITE_P(IntegersToSql, NumberToIntervalTest, ::testing::Values(
    NumberCase{"zero at precision 0", [] { return ToSqlDay<int>(0, 0); }, "IntervalFieldOverflow/0"},
    NumberCase{"tinyint 99 at 2", [] { return ToSqlDay<signed char>(99, 2); }, "+99"},
    NumberCase{"tinyint 100 at 2", [] { return ToSqlDay<signed char>(100, 2); }, "IntervalFieldOverflow/0"},
    NumberCase{"tinyint -99 at 2", [] { return ToSqlDay<signed char>(-99, 2); }, "-99"},
    NumberCase{"tinyint -100 at 2", [] { return ToSqlDay<signed char>(-100, 2); }, "IntervalFieldOverflow/1"},
    NumberCase{"tinyint -128 at 3", [] { return ToSqlDay<signed char>(-128, 3); }, "-128"},
    NumberCase{"char tinyint -128 at 3", [] { return ToSqlDay<char>(static_cast<char>(-128), 3); }, "-128"},
    NumberCase{"bit 1 at 1", [] { return ToSqlDay<unsigned char>(1, 1); }, "+1"},
    NumberCase{"smallint -32768 at 9", [] { return ToSqlDay<short>(-32768, 9); }, "-32768"},
    NumberCase{"usmallint 65535 at 4", [] { return ToSqlDay<unsigned short>(65535, 4); }, "IntervalFieldOverflow/0"},
    NumberCase{"integer 999999999 at 9", [] { return ToSqlDay<int>(999999999, 9); }, "+999999999"},
    NumberCase{"integer 1000000000 at 9", [] { return ToSqlDay<int>(1000000000, 9); }, "IntervalFieldOverflow/0"},
    NumberCase{"integer -1000000000 at 9", [] { return ToSqlDay<int>(-1000000000, 9); }, "IntervalFieldOverflow/1"},
    NumberCase{"uinteger 4294967295 at 9", [] { return ToSqlDay<unsigned int>(4294967295U, 9); }, "IntervalFieldOverflow/0"},
    NumberCase{"ubigint 2^32 at 9", [] { return ToSqlDay<unsigned long long>(4294967296ULL, 9); }, "IntervalFieldOverflow/0"},
    NumberCase{"bigint min at 9", [] { return ToSqlDay<long long>(Limits64::min(), 9); }, "IntervalFieldOverflow/1"},
    NumberCase{"bigint -7 at 1", [] { return ToSqlDay<long long>(-7, 1); }, "-7"},
    NumberCase{"second 99 at 2", [] { return ToSqlSecond<int>(99, 2, 6); }, "+99,0"},
    NumberCase{"second 100 at 2", [] { return ToSqlSecond<int>(100, 2, 6); }, "IntervalFieldOverflow/0"},
    NumberCase{"second -128 at 3", [] { return ToSqlSecond<signed char>(-128, 3, 6); }, "-128,0"},
    NumberCase{"second zero at 0", [] { return ToSqlSecond<unsigned char>(0, 0, 6); }, "IntervalFieldOverflow/0"}));

// Extra digits are cut and never rounded: 999999999.9 stays at nine digits and -2.75 at p1 gives
// -2,7. The sign survives a zero field, so -0.5 gives -0. The fraction counts units of the last
// place of the precision, which makes 1.5 at p6 come out as 500000 and 0.000001 as 1. Dropping the
// final 0 of 12.30 at p1 still warns, while 12.00 into DAY does not.
INSTANTIATE_TEST_SUITE_P(ExactToSql, NumberToIntervalTest, ::testing::Values(
    NumberCase{"123.45 into DAY", [] { return ToSqlDay(Exact("123.45"), 9); }, "+123 FractionalTrunc~1"},
    NumberCase{"-2.7 into DAY", [] { return ToSqlDay(Exact("-2.7"), 9); }, "-2 FractionalTrunc~0"},
    NumberCase{"-0.5 at 1", [] { return ToSqlDay(Exact("-0.5"), 1); }, "-0 FractionalTrunc~0"},
    NumberCase{"12.00 into DAY", [] { return ToSqlDay(Exact("12.00"), 2); }, "+12"},
    NumberCase{"5E+2 into DAY", [] { return ToSqlDay(Exact("5E+2"), 3); }, "+500"},
    NumberCase{"-1000000000 at 9", [] { return ToSqlDay(Exact("-1000000000"), 9); }, "IntervalFieldOverflow/1"},
    NumberCase{"1e20 at 9", [] { return ToSqlDay(Exact("1e20"), 9); }, "IntervalFieldOverflow/0"},
    NumberCase{"0 at 0", [] { return ToSqlDay(Exact("0"), 0); }, "IntervalFieldOverflow/0"},
    NumberCase{"99.99 at 2", [] { return ToSqlDay(Exact("99.99"), 2); }, "+99 FractionalTrunc~1"},
    NumberCase{"-100.00 at 2", [] { return ToSqlDay(Exact("-100.00"), 2); }, "IntervalFieldOverflow/1"},
    NumberCase{"999999999.9 at 9", [] { return ToSqlDay(Exact("999999999.9"), 9); }, "+999999999 FractionalTrunc~1"},
    NumberCase{"1.5 at p6", [] { return ToSqlSecond(Exact("1.5"), 9, 6); }, "+1,500000"},
    NumberCase{"1.2345678 at p3", [] { return ToSqlSecond(Exact("1.2345678"), 9, 3); }, "+1,234 FractionalTrunc~1"},
    NumberCase{"12.30 at p1", [] { return ToSqlSecond(Exact("12.30"), 9, 1); }, "+12,3 FractionalTrunc~1"},
    NumberCase{"0.5 at p0", [] { return ToSqlSecond(Exact("0.5"), 9, 0); }, "+0,0 FractionalTrunc~1"},
    NumberCase{"-0.25 at p2", [] { return ToSqlSecond(Exact("-0.25"), 9, 2); }, "-0,25"},
    NumberCase{"-2.75 at p1", [] { return ToSqlSecond(Exact("-2.75"), 9, 1); }, "-2,7 FractionalTrunc~0"},
    NumberCase{"5E+2 into SECOND", [] { return ToSqlSecond(Exact("5E+2"), 9, 6); }, "+500,0"},
    NumberCase{"0.000001 at p6", [] { return ToSqlSecond(Exact("0.000001"), 9, 6); }, "+0,1"},
    NumberCase{"7.123456789 at p9", [] { return ToSqlSecond(Exact("7.123456789"), 9, 9); }, "+7,123456789"},
    NumberCase{"7.1 at p9", [] { return ToSqlSecond(Exact("7.1"), 9, 9); }, "+7,100000000"}));

// An application may declare a leading precision above 9, yet the field still stops at 999999999,
// so 1000000000 is refused at precision 10. Seconds precisions of 10 and -1 are refused as well,
// and that error carries no sign suffix because it does not depend on the value.
INSTANTIATE_TEST_SUITE_P(ToCStructures, NumberToIntervalTest, ::testing::Values(
    NumberCase{"integer 100 into YEAR(2)", [] { return ToC<int, SQL_IS_YEAR>(100, 2); }, "IntervalFieldOverflow/0"},
    NumberCase{"integer 99 into HOUR(2)", [] { return ToC<int, SQL_IS_HOUR>(99, 2); }, "+99"},
    NumberCase{"integer -99 into HOUR(2)", [] { return ToC<int, SQL_IS_HOUR>(-99, 2); }, "-99"},
    NumberCase{"integer -100 into HOUR(2)", [] { return ToC<int, SQL_IS_HOUR>(-100, 2); }, "IntervalFieldOverflow/1"},
    NumberCase{"999999999 into DAY(10)", [] { return ToC<long long, SQL_IS_DAY>(999999999, 10); }, "+999999999"},
    NumberCase{"1000000000 into DAY(10)", [] { return ToC<long long, SQL_IS_DAY>(1000000000, 10); }, "IntervalFieldOverflow/0"},
    NumberCase{"-1000000000 into DAY(10)", [] { return ToC<long long, SQL_IS_DAY>(-1000000000, 10); }, "IntervalFieldOverflow/1"},
    NumberCase{"bigint min into MONTH(20)", [] { return ToC<long long, SQL_IS_MONTH>(Limits64::min(), 20); }, "IntervalFieldOverflow/1"},
    NumberCase{"bit 1 into YEAR(1)", [] { return ToC<unsigned char, SQL_IS_YEAR>(1, 1); }, "+1"},
    NumberCase{"exact 12.00 into YEAR", [] { return ToC<TDWExactNumericType, SQL_IS_YEAR>(Exact("12.00"), 9); }, "+12"},
    NumberCase{"exact -12.5 into YEAR", [] { return ToC<TDWExactNumericType, SQL_IS_YEAR>(Exact("-12.5"), 9); }, "-12 FractionalTrunc~0"},
    NumberCase{"exact -0.5 into MINUTE", [] { return ToC<TDWExactNumericType, SQL_IS_MINUTE>(Exact("-0.5"), 9); }, "-0 FractionalTrunc~0"},
    NumberCase{"exact 5E+2 into DAY", [] { return ToC<TDWExactNumericType, SQL_IS_DAY>(Exact("5E+2"), 9); }, "+500"},
    NumberCase{"integer 100 into SECOND(2,6)", [] { return ToC<int, SQL_IS_SECOND>(100, 2); }, "IntervalFieldOverflow/0"},
    NumberCase{"exact 1.2345678 into SECOND(2,6)", [] { return ToC<TDWExactNumericType, SQL_IS_SECOND>(Exact("1.2345678"), 2); }, "+1,234567 FractionalTrunc~1"},
    NumberCase{"integer 7 into SECOND(2,6)", [] { return ToC<short, SQL_IS_SECOND>(7, 2); }, "+7,0"},
    NumberCase{"999999999 into SECOND(10)", [] { return ToC<unsigned int, SQL_IS_SECOND>(999999999U, 10); }, "+999999999,0"},
    NumberCase{"exact 1.5 into SECOND p10", [] { return ToC<TDWExactNumericType, SQL_IS_SECOND>(Exact("1.5"), 2, 10); }, "IntervalFieldOverflow"},
    NumberCase{"exact 1.5 into SECOND p-1", [] { return ToC<TDWExactNumericType, SQL_IS_SECOND>(Exact("1.5"), 2, -1); }, "IntervalFieldOverflow"}));

const double NAN_DOUBLE = std::numeric_limits<double>::quiet_NaN();
const float NAN_FLOAT = std::numeric_limits<float>::quiet_NaN();
const double INF_DOUBLE = std::numeric_limits<double>::infinity();

// Floats near 1e9 are 64 apart, so 999999936 is the largest one below the limit and 999999999
// cannot be written as a float at all. A double of 999999999.5 is refused at 9, unlike the exact
// 999999999.9 above. Negative zero gives +0. Infinity is refused with its sign, but a NaN has none
// and gives the bare error.
INSTANTIATE_TEST_SUITE_P(Approximate, NumberToIntervalTest, ::testing::Values(
    NumberCase{"2.0 into HOUR(2)", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(2.0, 2); }, "+2"},
    NumberCase{"-2.75 into HOUR(2)", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(-2.75, 2); }, "-2 FractionalTrunc~0"},
    NumberCase{"123.0 into HOUR(2)", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(123.0, 2); }, "IntervalFieldOverflow/0"},
    NumberCase{"-123.0 into HOUR(2)", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(-123.0, 2); }, "IntervalFieldOverflow/1"},
    NumberCase{"999999999.0 at 9", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(999999999.0, 9); }, "+999999999"},
    NumberCase{"999999999.5 at 9", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(999999999.5, 9); }, "IntervalFieldOverflow/0"},
    NumberCase{"1e9 at 9", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(1e9, 9); }, "IntervalFieldOverflow/0"},
    NumberCase{"float 1e9 at 9", [] { return ApproxToSql<float, TDW_SQL_INTERVAL_HOUR>(1e9f, 9); }, "IntervalFieldOverflow/0"},
    NumberCase{"float 999999936 at 9", [] { return ApproxToSql<float, TDW_SQL_INTERVAL_HOUR>(999999936.0f, 9); }, "+999999936"},
    NumberCase{"-0.0", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(-0.0, 1); }, "+0"},
    NumberCase{"1e-30", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(1e-30, 1); }, "+0 FractionalTrunc~1"},
    NumberCase{"float max", [] { return ApproxToSql<float, TDW_SQL_INTERVAL_HOUR>(std::numeric_limits<float>::max(), 9); }, "IntervalFieldOverflow/0"},
    NumberCase{"double lowest", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(std::numeric_limits<double>::lowest(), 9); }, "IntervalFieldOverflow/1"},
    NumberCase{"infinity", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(-INF_DOUBLE, 9); }, "IntervalFieldOverflow/1"},
    NumberCase{"NaN", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_HOUR>(NAN_DOUBLE, 9); }, "IntervalFieldOverflow"},
    NumberCase{"float NaN into SECOND", [] { return ApproxToSql<float, TDW_SQL_INTERVAL_SECOND>(NAN_FLOAT, 9); }, "IntervalFieldOverflow"},
    NumberCase{"1.5 into SECOND(2,6)", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_SECOND>(1.5, 2); }, "+1,500000"},
    NumberCase{"1.1234567 into SECOND(2,6)", [] { return ApproxToSql<double, TDW_SQL_INTERVAL_SECOND>(1.1234567, 2); }, "+1,123456 FractionalTrunc~1"},
    NumberCase{"float 0.5 into SECOND(2,0)", [] { return ApproxToSql<float, TDW_SQL_INTERVAL_SECOND>(0.5f, 2, 0); }, "+0,0 FractionalTrunc~1"},
    NumberCase{"-7.0 into MONTH struct", [] { return ToC<double, SQL_IS_MONTH>(-7.0, 2); }, "-7"},
    NumberCase{"2.25 into SECOND struct", [] { return ToC<double, SQL_IS_SECOND>(2.25, 2, 2); }, "+2,25"},
    NumberCase{"float 1e9 into DAY struct(10)", [] { return ToC<float, SQL_IS_DAY>(1e9f, 10); }, "IntervalFieldOverflow/0"},
    NumberCase{"NaN into SECOND struct", [] { return ToC<double, SQL_IS_SECOND>(NAN_DOUBLE, 9); }, "IntervalFieldOverflow"},
    NumberCase{"1.5 into SECOND struct p12", [] { return ToC<double, SQL_IS_SECOND>(1.5, 9, 12); }, "IntervalFieldOverflow"}));

// Every integer width at the leading-precision boundaries 0, 2 and 9 (and 10,
// which only an application's descriptor can hold), on both sides of zero.
template <typename T>
class IntegerLeadingPrecisionTest : public ConversionTest::ConversionFixture
{
};

using IntegerTypes = ::testing::Types<unsigned char, signed char, unsigned short, short, unsigned int, int,
    unsigned long long, long long>;
TYPED_TEST_SUITE(IntegerLeadingPrecisionTest, IntegerTypes);

// What a value of that magnitude and sign must give, from its decimal text.
std::string ExpectedField(unsigned long long magnitude, bool isNegative, SQLULEN leading, bool hasFraction)
{
    // Works from decimal text, so it shares no arithmetic with the converters. Zero becomes one
    // digit and is refused at precision 0. The second test matters at precision 10: 1000000000 has
    // ten digits and would pass the first test, but it exceeds the nine-digit limit.
    const std::string digits = std::to_string(magnitude);
    if ((leading < digits.size()) || (999999999ULL < magnitude))
    {
        return isNegative ? "IntervalFieldOverflow/1" : "IntervalFieldOverflow/0";
    }
    return (isNegative ? "-" : "+") + digits + (hasFraction ? ",0" : "");
}

TYPED_TEST(IntegerLeadingPrecisionTest, RefusesMoreDigitsThanTheLeadingPrecision)
{
    using T = TypeParam;
    using Limits = std::numeric_limits<T>;
    // Precision 0 refuses every value, 2 separates 99 from 100, and 9 and 10 both stop at
    // 999999999.
    for (SQLULEN leading : {0, 2, 9, 10})
    {
        // Held as long double so that one list can be compared with the range of every T. Repeated
        // values do no harm.
        std::vector<long double> candidates = {0, 1, 99, 100, 999999999, 1000000000, Limits::max()};
        if (Limits::is_signed)
        {
            for (long double c : {-1.0L, -99.0L, -100.0L, -999999999.0L, -1000000000.0L})
            {
                candidates.push_back(c);
            }
            candidates.push_back(Limits::min());
        }
        for (long double candidate : candidates)
        {
            // Skips what T cannot hold, since converting an out-of-range floating value to an
            // integer is undefined. For signed char this leaves 0, 1, 99, 100 and 127, together
            // with -1, -99, -100 and -128.
            if ((candidate < Limits::min()) || (Limits::max() < candidate))
            {
                continue;
            }
            const T value = static_cast<T>(candidate);
            const bool isNegative = candidate < 0;
            // Negation is done in unsigned arithmetic, so the minimum of long long gives 2^63
            // without signed overflow. A narrow type is first widened with its sign: -128 becomes
            // 2^64 - 128, and 0 minus that wraps round to 128.
            const unsigned long long magnitude = isNegative
                ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(value))
                : static_cast<unsigned long long>(value);
            SCOPED_TRACE(std::to_string(static_cast<long double>(value)) + " at " + std::to_string(leading));
            // The SQL targets are tried only up to 9. Precision 10 goes to the C structures alone.
            if (leading <= 9)
            {
                EXPECT_EQ(ExpectedField(magnitude, isNegative, leading, false), ToSqlDay<T>(value, leading));
                EXPECT_EQ(ExpectedField(magnitude, isNegative, leading, true), ToSqlSecond<T>(value, leading, 6));
            }
            // The extra parentheses keep the comma in the template arguments from splitting the
            // macro's argument list.
            EXPECT_EQ(ExpectedField(magnitude, isNegative, leading, false), (ToC<T, SQL_IS_MINUTE>(value, leading)));
            EXPECT_EQ(ExpectedField(magnitude, isNegative, leading, true), (ToC<T, SQL_IS_SECOND>(value, leading)));
        }
    }
}

class NumberToIntervalContractTest : public ConversionTest::ConversionFixture
{
};

TEST_F(NumberToIntervalContractTest, NullGivesNullThroughEveryFamily)
{
    // Returns a pointer because an SqlNumber's data is built on the address of its own holder, so
    // the object should not be moved. The temporary lives to the end of the full expression, which
    // covers the Convert call it is passed to.
    auto nullSql = [](auto value) {
        auto source = std::make_unique<SqlNumber<decltype(value)>>(value);
        source->Data().SetNull(true);
        return source;
    };
    SqlHolder day(SQL_INTERVAL_DAY);
    // Precision 0 refuses any value, even 0. Getting no error below therefore shows that NULL is
    // tested before the precision is looked at.
    day.Metadata().SetLengthOrIntervalPrecision(0);
    SqlHolder second(SQL_INTERVAL_SECOND);
    second.Metadata().SetLengthOrIntervalPrecision(0);
    CInterval cDay(SQL_C_INTERVAL_DAY);
    cDay.SetPrecisions(0, 6);
    CInterval cSecond(SQL_C_INTERVAL_SECOND);
    SqlHolder dayToHour(SQL_INTERVAL_DAY_TO_HOUR);
    CInterval cDayToHour(SQL_C_INTERVAL_DAY_TO_HOUR);
    CNumber<int> cInt(5);
    cInt.Data().SetNull(true);
    // A snapshot for the comparison below: a NULL sets the indicator and the length but must leave
    // the application's structure byte for byte as it was.
    const SQL_INTERVAL_STRUCT before = cDay.Structure();

    EXPECT_EQ(nullptr, Result(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_DAY>().Convert(nullSql(1)->Data(), day.Data())));
    EXPECT_EQ(nullptr, Result(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_DAY>().Convert(cInt.Data(), day.Data())));
    EXPECT_EQ(nullptr, Result(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_DAY>().Convert(
        nullSql(Exact("1"))->Data(), day.Data())));
    EXPECT_TRUE(day.Data().IsNull());
    // A NULL still reports the full length of the target type, just as a stored value does.
    EXPECT_EQ(8U, day.Data().GetConvertedLength());

    EXPECT_EQ(nullptr, Result(NumToSecondIntervalCvt<long long>().Convert(nullSql(1LL)->Data(), second.Data())));
    EXPECT_EQ(nullptr, Result(NumToSecondIntervalCvt<int>().Convert(cInt.Data(), second.Data())));
    EXPECT_TRUE(second.Data().IsNull());
    EXPECT_EQ(12U, second.Data().GetConvertedLength());
    EXPECT_EQ(nullptr, Result(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_SECOND>().Convert(
        nullSql(1.0)->Data(), second.Data())));
    EXPECT_TRUE(second.Data().IsNull());

    EXPECT_EQ(nullptr, Result(STCNumToSingleFieldIntervalCvt<short, SQL_IS_DAY>().Convert(nullSql(short(1))->Data(), cDay.Data())));
    EXPECT_EQ(nullptr, Result(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_DAY>().Convert(nullSql(1.0f)->Data(), cDay.Data())));
    EXPECT_TRUE(cDay.Data().IsNull());
    EXPECT_EQ(28U, cDay.Data().GetConvertedLength());
    EXPECT_EQ(0, std::memcmp(&before, &cDay.Structure(), sizeof(before)));
    EXPECT_EQ(nullptr, Result(STCNumToSecondIntervalCvt<TDWExactNumericType>().Convert(nullSql(Exact("1.5"))->Data(), cSecond.Data())));
    EXPECT_TRUE(cSecond.Data().IsNull());

    // Multi-field kinds refuse every number, but a NULL is still NULL.
    NumToIntervalCvt multi;
    EXPECT_EQ(nullptr, Result(multi.Convert(nullSql(1.0)->Data(), dayToHour.Data())));
    EXPECT_TRUE(dayToHour.Data().IsNull());
    EXPECT_EQ(nullptr, Result(multi.Convert(cInt.Data(), dayToHour.Data())));
    EXPECT_EQ(nullptr, Result(multi.Convert(nullSql(Exact("1"))->Data(), cDayToHour.Data())));
    EXPECT_TRUE(cDayToHour.Data().IsNull());
}

TEST_F(NumberToIntervalContractTest, MultiFieldKindsRefuseEveryValueAndTouchNothing)
{
    NumToIntervalCvt multi;
    SqlNumber<int> zero(0);
    SqlHolder dayToHour(SQL_INTERVAL_DAY_TO_HOUR);
    // Marks the target with a NULL flag and an odd length, both of which a converter would change
    // if it began work before refusing.
    dayToHour.Data().SetNull(true);
    dayToHour.Data().SetConvertedLength(5);
    // Even zero is refused, and the error has no sign suffix, unlike the overflow errors of the
    // single-field converters.
    EXPECT_EQ("IntervalFieldOverflow", ConversionTest::Describe(Result(multi.Convert(zero.Data(), dayToHour.Data()))));
    EXPECT_TRUE(dayToHour.Data().IsNull());
    EXPECT_EQ(5U, dayToHour.Data().GetConvertedLength());

    CInterval cHourToSecond(SQL_C_INTERVAL_HOUR_TO_SECOND);
    const SQL_INTERVAL_STRUCT before = cHourToSecond.Structure();
    SqlNumber<TDWExactNumericType> decimal(Exact("-12.5"));
    EXPECT_EQ("IntervalFieldOverflow", ConversionTest::Describe(Result(multi.Convert(decimal.Data(), cHourToSecond.Data()))));
    // The length stays at 0 here, whereas a single-field C target reports 28 even when its value
    // is refused.
    EXPECT_EQ(0U, cHourToSecond.Data().GetConvertedLength());
    EXPECT_EQ(0, std::memcmp(&before, &cHourToSecond.Structure(), sizeof(before)));

    // The refusal does not depend on the source either: a double from an application buffer gets
    // the same error as an SQL integer or decimal.
    CNumber<double> minusOne(-1.0);
    SqlHolder yearToMonth(SQL_INTERVAL_YEAR_TO_MONTH);
    EXPECT_EQ("IntervalFieldOverflow", ConversionTest::Describe(Result(multi.Convert(minusOne.Data(), yearToMonth.Data()))));
}

TEST_F(NumberToIntervalContractTest, AFailedValueLeavesTheFieldAndOnlyAKnownSignIsWritten)
{
    // An integer that overflows writes nothing.
    SqlHolder day(SQL_INTERVAL_DAY);
    day.Metadata().SetLengthOrIntervalPrecision(2);
    // Seeds a recognisable +42, so that a change to the sign or to the field shows up separately
    // in the text.
    day.Value<TDWSingleFieldInterval>() = TDWSingleFieldInterval(42, false);
    SqlNumber<int> minusThousand(-1000);
    Result result(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_DAY>().Convert(minusThousand.Data(), day.Data()));
    EXPECT_EQ("+42", DescribeValue(day.Value<TDWSingleFieldInterval>()));

    // An exact numeric writes its sign first.
    day.Metadata().SetLengthOrIntervalPrecision(9);
    SqlNumber<TDWExactNumericType> big(Exact("-1000000000"));
    result.reset(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_DAY>().Convert(big.Data(), day.Data()));
    // The minus sign reached the target before the ten digits were refused, so the old field 42
    // now reads as -42.
    EXPECT_EQ("-42", DescribeValue(day.Value<TDWSingleFieldInterval>()));
    EXPECT_EQ("-1000000000", big.Value().ToString(false)) << "the source keeps its sign";

    // A C structure gets its type and sign, not its field.
    CInterval cHour(SQL_C_INTERVAL_HOUR);
    cHour.SetPrecisions(2, 0);
    SqlNumber<int> hundred(-100);
    result.reset(STCNumToSingleFieldIntervalCvt<int, SQL_IS_HOUR>().Convert(hundred.Data(), cHour.Data()));
    EXPECT_EQ(SQL_IS_HOUR, cHour.Structure().interval_type);
    EXPECT_EQ(SQL_TRUE, cHour.Structure().interval_sign);
    // The filler that CInterval put in the structure is still in the hour, although the type and
    // sign next to it were already written.
    EXPECT_EQ(0x5A5A5A5AU, cHour.Structure().intval.day_second.hour);

    // A NaN writes nothing at all.
    SqlHolder second(SQL_INTERVAL_SECOND);
    second.Value<TDWSecondInterval>() = TDWSecondInterval(3, 4, true);
    SqlNumber<double> nan(NAN_DOUBLE);
    result.reset(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_SECOND>().Convert(nan.Data(), second.Data()));
    EXPECT_EQ("-3,4", DescribeValue(second.Value<TDWSecondInterval>()));
    CInterval cSecond(SQL_C_INTERVAL_SECOND);
    const SQL_INTERVAL_STRUCT before = cSecond.Structure();
    result.reset(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_SECOND>().Convert(nan.Data(), cSecond.Data()));
    // Compares the whole structure, because a NaN must leave even the type and sign alone, unlike
    // the refused -100 above.
    EXPECT_EQ(0, std::memcmp(&before, &cSecond.Structure(), sizeof(before)));
}

TEST_F(NumberToIntervalContractTest, SecondFractionsFromExactNumericsAtEveryPrecision)
{
    // Indexed by precision. 1.98765 has five decimals, so precisions 0 to 4 cut digits and warn, 5
    // fits exactly, and 6 to 9 pad with zeros. Precision 4 gives 9876 and not 9877, which shows
    // that nothing is rounded.
    const char* const EXPECTED[] = {"+1,0 FractionalTrunc~1", "+1,9 FractionalTrunc~1", "+1,98 FractionalTrunc~1",
        "+1,987 FractionalTrunc~1", "+1,9876 FractionalTrunc~1", "+1,98765", "+1,987650", "+1,9876500",
        "+1,98765000", "+1,987650000"};
    for (short precision = 0; precision <= 9; ++precision)
    {
        EXPECT_EQ(EXPECTED[precision], ToSqlSecond(Exact("1.98765"), 9, precision)) << "p" << precision;
        const std::string structure = ToC<TDWExactNumericType, SQL_IS_SECOND>(Exact("1.98765"), 9, precision);
        EXPECT_EQ(EXPECTED[precision], structure) << "C p" << precision;
    }
}

TEST_F(NumberToIntervalContractTest, ExactNumericsComeFromSqlOnly)
{
    SqlHolder day(SQL_INTERVAL_DAY);
    // A marker length. If it is still 3 after the exception, the source was rejected before the
    // target was written to.
    day.Data().SetConvertedLength(3);
    CNumber<int> source(1);
    using ExactDay = NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_DAY>;
    // The alias keeps the comma between the template arguments out of the macro call.
    EXPECT_THROW(ExactDay().Convert(source.Data(), day.Data()), InvalidOperationException);
    SqlHolder second(SQL_INTERVAL_SECOND);
    second.Data().SetConvertedLength(3);
    EXPECT_THROW(NumToSecondIntervalCvt<TDWExactNumericType>().Convert(source.Data(), second.Data()),
        InvalidOperationException);
    EXPECT_EQ(3U, day.Data().GetConvertedLength());
    EXPECT_EQ(3U, second.Data().GetConvertedLength());
}

} // namespace
} // namespace Support
} // namespace Orvex

namespace Orvex {
namespace Support {
namespace {

// The application's numeric structure: a little-endian mantissa, a scale
// byte and a sign byte (0 negative); the precision byte is left at 0.
SQL_NUMERIC_STRUCT Numeric(unsigned long long mantissa, signed char scale, bool isPositive)
{
    SQL_NUMERIC_STRUCT numeric = {};
    numeric.scale = scale;
    numeric.sign = isPositive ? 1 : 0;
    for (int i = 0; i < 8; ++i)
    {
        // Spreads the mantissa over the low eight bytes, lowest first: 12345 is 0x3039, so val[0]
        // is 0x39 and val[1] is 0x30. The remaining bytes stay zero from the initializer.
        numeric.val[i] = static_cast<SQLCHAR>(mantissa >> (8 * i));
    }
    return numeric;
}

// An application SQL_C_NUMERIC parameter into SQL DAY(9) or SECOND(9, p).
std::string NumericToSql(const SQL_NUMERIC_STRUCT& numeric, short secondsPrecision)
{
    CNumber<SQL_NUMERIC_STRUCT> source(numeric);
    // Neither the descriptor's precision nor its scale is read.
    source.Data().GetMetadata().SetScale(7);
    // A negative precision selects the DAY target. Zero or more selects SECOND with that many
    // fraction digits.
    if (secondsPrecision < 0)
    {
        SqlHolder day(SQL_INTERVAL_DAY);
        day.Metadata().SetLengthOrIntervalPrecision(9);
        const Result result(NumToSingleFieldIntervalCvt<SQL_NUMERIC_STRUCT, TDW_SQL_INTERVAL_DAY>().Convert(source.Data(), day.Data()));
        return Outcome(DescribeValue(day.Value<TDWSingleFieldInterval>()), result);
    }
    SqlHolder second(SQL_INTERVAL_SECOND);
    second.Metadata().SetLengthOrIntervalPrecision(9);
    second.Metadata().SetPrecision(secondsPrecision);
    const Result result(NumToSecondIntervalCvt<SQL_NUMERIC_STRUCT>().Convert(source.Data(), second.Data()));
    return Outcome(DescribeValue(second.Value<TDWSecondInterval>()), result);
}

using NumericStructureTest = ConversionTest::ConversionFixture;

// The value is the mantissa divided by ten to the scale, so 12345 with scale 2 is 123.45, and 5
// with scale -2 is 500. A zero mantissa with the negative sign byte comes out as +0, in contrast
// to the exact -0.5 above, which keeps its minus sign.
TEST_F(NumericStructureTest, TakesTheScaleAndSignTheApplicationWroteIntoTheStructure)
{
    EXPECT_EQ("+123 FractionalTrunc~1", NumericToSql(Numeric(12345, 2, true), -1));
    EXPECT_EQ("-123 FractionalTrunc~0", NumericToSql(Numeric(12345, 2, false), -1));
    EXPECT_EQ("+500", NumericToSql(Numeric(5, -2, true), -1));
    EXPECT_EQ("+0", NumericToSql(Numeric(0, 0, false), -1));
    EXPECT_EQ("IntervalFieldOverflow/1", NumericToSql(Numeric(1000000000ULL, 0, false), -1));
    EXPECT_EQ("-1,500000", NumericToSql(Numeric(1500, 3, false), 6));
    EXPECT_EQ("+123,4 FractionalTrunc~1", NumericToSql(Numeric(12345, 2, true), 1));
    EXPECT_EQ("-123,4 FractionalTrunc~0", NumericToSql(Numeric(12345, 2, false), 1));
    EXPECT_EQ("+0,0", NumericToSql(Numeric(0, 0, false), 6));
}

TEST_F(NumericStructureTest, ComesFromTheApplicationOnlyAndANullStaysNull)
{
    // The structure holds a valid 1, so the NULL results below can come only from the indicator.
    CNumber<SQL_NUMERIC_STRUCT> source(Numeric(1, 0, true));
    source.Data().SetNull(true);
    SqlHolder day(SQL_INTERVAL_DAY);
    EXPECT_EQ(nullptr, Result(NumToSingleFieldIntervalCvt<SQL_NUMERIC_STRUCT, TDW_SQL_INTERVAL_DAY>().Convert(source.Data(), day.Data())));
    EXPECT_TRUE(day.Data().IsNull());
    EXPECT_EQ(8U, day.Data().GetConvertedLength());
    SqlHolder second(SQL_INTERVAL_SECOND);
    EXPECT_EQ(nullptr, Result(NumToSecondIntervalCvt<SQL_NUMERIC_STRUCT>().Convert(source.Data(), second.Data())));
    EXPECT_TRUE(second.Data().IsNull());

    SqlNumber<int> sqlSource(1);
    // Replaces the length left by the NULL conversion with a marker, so the last check can show
    // that the rejected call did not write it.
    second.Data().SetConvertedLength(3);
    using NumericSecond = NumToSecondIntervalCvt<SQL_NUMERIC_STRUCT>;
    // The reverse of the rule for TDWExactNumericType: this structure exists only in application
    // buffers, so an SQL source is rejected with an exception and not with a conversion error.
    EXPECT_THROW(NumericSecond().Convert(sqlSource.Data(), second.Data()), InvalidOperationException);
    using NumericDay = NumToSingleFieldIntervalCvt<SQL_NUMERIC_STRUCT, TDW_SQL_INTERVAL_DAY>;
    EXPECT_THROW(NumericDay().Convert(sqlSource.Data(), day.Data()), InvalidOperationException);
    EXPECT_EQ(3U, second.Data().GetConvertedLength());
}

} // namespace
} // namespace Support
} // namespace Orvex
