/*
 * Checks how C interval structures for SECOND, YEAR and YEAR TO MONTH are folded into SQL
 * intervals, and how a YEAR TO MONTH structure becomes text or is refused by numeric targets. A
 * builder fills the raw structure, CStructure binds it as application data, and a templated runner
 * sets the precisions, converts into an SqlHolder and turns result, sign and fields into one
 * string to compare. The SECOND fold is also compared with the SQL to SQL fold over pseudo-random
 * values. Tests of targets that must stay untouched call the converter directly, because the
 * interval Describe insists on a full converted length.
 */
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalYearMonthCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalYearMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalYearToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSecondToIntervalCvt.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using IntervalTest::SqlHolder;

// An application structure of C type cType, at an odd bind offset.
class CStructure
{
public:
    // The value sits one byte past the start of the buffer, and only the bind offset leads to it.
    // A converter that ignored the offset would read every member shifted by a byte.
    CStructure(short cType, const SQL_INTERVAL_STRUCT& value) : m_data(cType)
    {
        // A byte copy is needed because the destination is not aligned for the structure, so
        // assigning through a typed pointer would be invalid.
        std::memcpy(m_bytes + 1, &value, sizeof(value));
        m_data.SetDataBuffer(m_bytes);
        m_data.SetBindOffset(1);
    }

    SqlCData& Data() { return m_data; }

private:
    // One byte longer than the structure, to leave room for the offset. m_data is given this
    // array's address, so the object has to stay in place while it is in use.
    unsigned char m_bytes[sizeof(SQL_INTERVAL_STRUCT) + 1];
    SqlCData m_data;
};

// Members not set here are zero. The sign is passed through unchecked, which lets tests supply
// values such as 2 that are neither SQL_TRUE nor SQL_FALSE.
SQL_INTERVAL_STRUCT Seconds(unsigned int second, unsigned int fraction, SQLSMALLINT sign)
{
    SQL_INTERVAL_STRUCT value;
    std::memset(&value, 0, sizeof(value));
    value.interval_type = SQL_IS_SECOND;
    value.interval_sign = sign;
    value.intval.day_second.second = second;
    value.intval.day_second.fraction = fraction;
    return value;
}

// The target's fields in order with the sign and the result, e.g. "ok +1,2".
template <typename Target>
std::string Describe(const Result& result, SqlHolder& target)
{
    using Ops = TDWIntervalOps<Target>;
    // The sign is printed from the stored flag and not from the value, so a negative zero shows as
    // "-0".
    std::string text = Describe(result) + " " + (Ops::Sign(target.Value<Target>()) ? "-" : "+");
    for (unsigned i = 0; i < Ops::ALL; ++i)
    {
        text += (0 == i ? "" : ",") + std::to_string(Ops::Field(target.Value<Target>(), i));
    }
    // The length is checked whatever the result is, so an overflow that still stores its fields
    // must set it too. Callers whose conversion leaves the length alone have to preset it.
    EXPECT_EQ(sizeof(Target), target.Data().GetConvertedLength());
    return text;
}

// cPrecision says how many digits the source fraction counts in, leading limits the target's first
// field, and seconds is the target's own fraction precision.
template <TDWType K>
std::string FromCSecond(const SQL_INTERVAL_STRUCT& value, short cPrecision, SQLULEN leading, short seconds)
{
    using Target = typename SqlIntervalValueType<K>::Type;
    CStructure source(SQL_C_INTERVAL_SECOND, value);
    source.Data().GetMetadata().SetPrecision(cPrecision);
    // The concise SQL type is 100 plus the interval code: SECOND has code 6 and type 106.
    SqlHolder target(static_cast<short>(100 + SqlIntervalKindOf(K).m_intervalCode));
    target.Metadata().SetLengthOrIntervalPrecision(leading);
    target.Metadata().SetPrecision(seconds);
    const Result result(CTSIntervalSecondToIntervalCvt<K>().Convert(source.Data(), target.Data()));
    return Describe<Target>(result, target);
}

// The same value held as an SQL SECOND, through the SQL-to-SQL fold.
template <TDWType K>
std::string FromSqlSecond(const SQL_INTERVAL_STRUCT& value, short precision, SQLULEN leading, short seconds)
{
    using Target = typename SqlIntervalValueType<K>::Type;
    SqlHolder source(SQL_INTERVAL_SECOND);
    source.Metadata().SetPrecision(precision);
    source.Value<TDWSecondInterval>().m_second = value.intval.day_second.second;
    source.Value<TDWSecondInterval>().m_fraction = value.intval.day_second.fraction;
    // Only SQL_TRUE makes the value negative. A sign of 2 is positive here, as it must be in the
    // structure converter for the two paths to agree.
    source.Value<TDWSecondInterval>().m_isNegative = SQL_TRUE == value.interval_sign;
    SqlHolder target(static_cast<short>(100 + SqlIntervalKindOf(K).m_intervalCode));
    target.Metadata().SetLengthOrIntervalPrecision(leading);
    target.Metadata().SetPrecision(seconds);
    const Result result(STSIntervalSecondToIntervalCvt<K>().Convert(source.Data(), target.Data()));
    return Describe<Target>(result, target);
}

class CIntervalStructToSqlTest : public ConversionTest::ConversionFixture
{
};

// Runs 300 generated values at three leading precisions through both folds and compares the whole
// strings, so result, sign and every field must match. It shows agreement only; the literal cases
// further down pin the actual values.
template <TDWType K>
void ExpectLikeSqlSecond(std::mt19937& random)
{
    // The values lie on and beside the minute, hour and day limits. 3630 leaves 30 seconds over
    // for HOUR TO MINUTE, 93784 is 1 day 2:03:04, and the last is the largest 32-bit count.
    static const unsigned int SECONDS[] = {0, 1, 59, 60, 3599, 3600, 3630, 86399, 86400, 86401, 93784, 999999999, 4294967295U};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(SECONDS) / sizeof(SECONDS[0]) - 1);
    std::uniform_int_distribution<int> precision(0, 9);
    std::uniform_int_distribution<unsigned int> fraction(0, 1999999999U);
    for (int i = 0; i < 300; ++i)
    {
        const short c = static_cast<short>(precision(random));
        const short t = static_cast<short>(precision(random));
        // Every third fraction is 0. The others are reduced below 10^c, so c = 3 gives at most
        // 999, but when i is a multiple of 5 one digit more is allowed (up to 9999) to reach
        // fractions too long for their stated precision.
        const unsigned int f = (0 == i % 3) ? 0 : fraction(random) % static_cast<unsigned int>(orvex_pow10(static_cast<unsigned int>(c + (i % 5 == 0 ? 1 : 0))));
        // The sign runs through 0, 1 and 2. Sign 0 coincides with the zero fractions above, so the
        // positive values that have a fraction come from sign 2.
        const SQL_INTERVAL_STRUCT value = Seconds(SECONDS[pick(random)], f, static_cast<SQLSMALLINT>(i % 3));
        for (SQLULEN leading : {SQLULEN(0), SQLULEN(4), SQLULEN(9)})
        {
            // A fatal check ends only this function, so the first mismatch stops the current kind
            // and the test goes on with the next.
            ASSERT_EQ(FromSqlSecond<K>(value, c, leading, t), FromCSecond<K>(value, c, leading, t))
                << K << " s " << value.intval.day_second.second << " f " << f << " c " << c << " t " << t;
        }
    }
}

TEST_F(CIntervalStructToSqlTest, SecondStructureFoldsLikeAnSqlSecondIntoEveryDayTimeKind)
{
    // The fixed seed makes a run repeatable. The generator is shared, so adding or reordering
    // kinds changes the values that later kinds get.
    std::mt19937 random(31);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_DAY>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_DAY_TO_HOUR>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_DAY_TO_MINUTE>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_DAY_TO_SECOND>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_HOUR>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_HOUR_TO_MINUTE>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_HOUR_TO_SECOND>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_MINUTE>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_MINUTE_TO_SECOND>(random);
    ExpectLikeSqlSecond<TDW_SQL_INTERVAL_SECOND>(random);
}

TEST_F(CIntervalStructToSqlTest, SecondStructureCases)
{
    // 93784 seconds are 86400 + 2 * 3600 + 3 * 60 + 4, hence 1,2,3,4 with the fraction unchanged.
    EXPECT_EQ("ok +1,2,3,4,500000", FromCSecond<TDW_SQL_INTERVAL_DAY_TO_SECOND>(Seconds(93784, 500000, SQL_FALSE), 6, 2, 6));
    EXPECT_EQ("ok +93784,500000", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(93784, 500000, SQL_FALSE), 6, 5, 6));
    // Five digits do not fit a leading precision of 4. The side is 1 for a negative value, and the
    // fields are stored all the same.
    EXPECT_EQ("IntervalFieldOverflow/1 -93784,500000", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(93784, 500000, SQL_TRUE), 6, 4, 6));
    // Cut fraction digits are reported.
    EXPECT_EQ("FractionalTrunc~1 +0,123", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(0, 123456, SQL_FALSE), 6, 2, 3));
    // Going from six digits to three drops only zeros here, so nothing is reported.
    EXPECT_EQ("ok +0,123", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(0, 123000, SQL_FALSE), 6, 2, 3));
    // 5 at precision 3 is 0.005 seconds, which is 5000 at precision 6.
    EXPECT_EQ("ok +0,5000", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(0, 5, SQL_FALSE), 3, 2, 6));
    EXPECT_EQ("ok +1", FromCSecond<TDW_SQL_INTERVAL_DAY>(Seconds(86400, 0, SQL_FALSE), 6, 2, 6));
    // The second left over has no field in a DAY target. A lost remainder is an overflow without a
    // side, unlike a leading field that is too long, and the whole day is still stored.
    EXPECT_EQ("IntervalFieldOverflow +1", FromCSecond<TDW_SQL_INTERVAL_DAY>(Seconds(86401, 0, SQL_FALSE), 6, 2, 6));
    // A leftover fraction counts as a lost remainder as well: with no seconds field it is an
    // overflow, not a truncation warning.
    EXPECT_EQ("IntervalFieldOverflow +1", FromCSecond<TDW_SQL_INTERVAL_DAY>(Seconds(86400, 1, SQL_FALSE), 6, 2, 6));
    EXPECT_EQ("ok +1,0", FromCSecond<TDW_SQL_INTERVAL_HOUR_TO_MINUTE>(Seconds(3600, 0, SQL_FALSE), 6, 2, 6));
    EXPECT_EQ("IntervalFieldOverflow +1,0", FromCSecond<TDW_SQL_INTERVAL_HOUR_TO_MINUTE>(Seconds(3630, 0, SQL_FALSE), 6, 2, 6));
    // Seven digits exceed the stated precision of 6. This is reported although source and target
    // precision are equal, and the count is stored unchanged.
    EXPECT_EQ("FractionalTrunc~1 +0,1234567", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(0, 1234567, SQL_FALSE), 6, 2, 6));
    // A zero fraction passes at seconds precision 0.
    EXPECT_EQ("ok +7,0", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(7, 0, SQL_FALSE), 6, 2, 0));
    EXPECT_EQ("FractionalTrunc~0 -7,0", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(7, 1, SQL_TRUE), 6, 2, 0));
    // A fraction whose rescaled count the 32-bit field cannot hold (500000
    // stated at precision 0 is 500000000000 millionths) is refused, from the
    // structure and from an SQL SECOND alike, never stored cut to 32 bits.
    for (const std::string& wrapped :
         {FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(0, 500000, SQL_FALSE), 0, 2, 6),
          FromSqlSecond<TDW_SQL_INTERVAL_DAY_TO_SECOND>(Seconds(0, 500000, SQL_FALSE), 0, 2, 6),
          FromCSecond<TDW_SQL_INTERVAL_MINUTE_TO_SECOND>(Seconds(0, 4294967295U, SQL_TRUE), 0, 2, 9)})
    {
        // Only the part before "/" is compared, because the signs of the three values differ and
        // with them the side.
        EXPECT_EQ("IntervalFieldOverflow", wrapped.substr(0, wrapped.find('/'))) << wrapped;
    }
    // The first 23 characters are the result name and its side; the stored sign and fields after
    // them are left out of the comparison.
    EXPECT_EQ("IntervalFieldOverflow/1", FromCSecond<TDW_SQL_INTERVAL_SECOND>(Seconds(0, 4294967295U, SQL_TRUE), 0, 2, 9).substr(0, 23));
    // interval_sign 2 is positive, and the other members are not read.
    SQL_INTERVAL_STRUCT odd = Seconds(61, 0, 2);
    // The type and the day and hour members now contradict a SECOND structure. The result must
    // still be 61 seconds as 1 minute 1 second, since the C type of the data decides what is read.
    odd.interval_type = SQL_IS_DAY;
    odd.intval.day_second.day = 9;
    odd.intval.day_second.hour = 9;
    EXPECT_EQ("ok +1,1,0", FromCSecond<TDW_SQL_INTERVAL_MINUTE_TO_SECOND>(odd, 6, 2, 6));
}

TEST_F(CIntervalStructToSqlTest, SecondStructurePrecisionOutsideZeroToNineIsRefused)
{
    for (short c : {short(-1), short(10), short(300)})
    {
        CStructure source(SQL_C_INTERVAL_SECOND, Seconds(1, 1, SQL_FALSE));
        source.Data().GetMetadata().SetPrecision(c);
        SqlHolder target(SQL_INTERVAL_SECOND);
        // 42 and 99 are markers: the precision must be refused before the value or the converted
        // length is written.
        target.Value<TDWSecondInterval>().m_second = 42;
        target.Data().SetConvertedLength(99);
        const Result result(CTSIntervalSecondToIntervalCvt<TDW_SQL_INTERVAL_SECOND>().Convert(source.Data(), target.Data()));
        EXPECT_EQ("IntervalFieldOverflow", Describe(result)) << c;
        EXPECT_EQ(42U, target.Value<TDWSecondInterval>().m_second);
        EXPECT_EQ(99U, target.Data().GetConvertedLength());
    }
}

// Also serves the YEAR tests. interval_type stays YEAR TO MONTH there, and only the C type handed
// to CStructure says which structure it is.
SQL_INTERVAL_STRUCT YearMonth(unsigned int year, unsigned int month, SQLSMALLINT sign)
{
    SQL_INTERVAL_STRUCT value;
    std::memset(&value, 0, sizeof(value));
    value.interval_type = SQL_IS_YEAR_TO_MONTH;
    value.interval_sign = sign;
    value.intval.year_month.year = year;
    value.intval.year_month.month = month;
    return value;
}

template <template <TDWType> class Cvt, TDWType K>
std::string FromCYearMonth(short cType, const SQL_INTERVAL_STRUCT& value, SQLULEN leading = 9, bool isNull = false)
{
    using Target = typename SqlIntervalValueType<K>::Type;
    CStructure source(cType, value);
    source.Data().SetNull(isNull);
    SqlHolder target(static_cast<short>(100 + SqlIntervalKindOf(K).m_intervalCode));
    target.Metadata().SetLengthOrIntervalPrecision(leading);
    // A null source leaves the converted length alone, so it is preset to the size that Describe
    // expects. For other sources this check therefore cannot tell whether the converter set it.
    target.Data().SetConvertedLength(sizeof(Target));
    const Result result(Cvt<K>().Convert(source.Data(), target.Data()));
    EXPECT_EQ(isNull, target.Data().IsNull());
    return Describe<Target>(result, target);
}

TEST_F(CIntervalStructToSqlTest, YearMonthStructures)
{
    const short YM = SQL_C_INTERVAL_YEAR_TO_MONTH;
    const short Y = SQL_C_INTERVAL_YEAR;
    // 2 * 12 + 5 = 29. The extra parentheses around these calls keep the macro from splitting its
    // arguments at the comma in the template list.
    EXPECT_EQ("ok +29", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_MONTH>(YM, YearMonth(2, 5, SQL_FALSE))));
    // A YEAR target has no place for the 5 months: the years are stored and the loss is an
    // overflow without a side.
    EXPECT_EQ("IntervalFieldOverflow +2", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_YEAR>(YM, YearMonth(2, 5, SQL_FALSE))));
    EXPECT_EQ("ok +2,5", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_YEAR_TO_MONTH>(YM, YearMonth(2, 5, SQL_FALSE))));
    EXPECT_EQ("ok +2", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_YEAR>(YM, YearMonth(2, 0, SQL_FALSE))));
    // A month of 12 or more is not carried into the years: 1,15 is copied as it stands, and as
    // months it becomes 12 + 15 = 27.
    EXPECT_EQ("ok +1,15", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_YEAR_TO_MONTH>(YM, YearMonth(1, 15, SQL_FALSE))));
    EXPECT_EQ("ok +27", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_MONTH>(YM, YearMonth(1, 15, SQL_FALSE))));
    // The leading test wins over the dropped month.
    EXPECT_EQ("IntervalFieldOverflow/1 -100", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_YEAR>(YM, YearMonth(100, 5, SQL_TRUE), 2)));
    // The YEAR structure never reads its month member.
    EXPECT_EQ("ok +36", (FromCYearMonth<CTSIntervalYearToIntervalCvt, TDW_SQL_INTERVAL_MONTH>(Y, YearMonth(3, 7, SQL_FALSE))));
    EXPECT_EQ("ok +3,0", (FromCYearMonth<CTSIntervalYearToIntervalCvt, TDW_SQL_INTERVAL_YEAR_TO_MONTH>(Y, YearMonth(3, 7, SQL_FALSE))));
    EXPECT_EQ("ok +3", (FromCYearMonth<CTSIntervalYearToIntervalCvt, TDW_SQL_INTERVAL_YEAR>(Y, YearMonth(3, 7, SQL_FALSE))));
    // 100 years are 1200 months, four digits against a leading precision of 3.
    EXPECT_EQ("IntervalFieldOverflow/0 +1200", (FromCYearMonth<CTSIntervalYearToIntervalCvt, TDW_SQL_INTERVAL_MONTH>(Y, YearMonth(100, 0, SQL_FALSE), 3)));
    EXPECT_EQ("IntervalFieldOverflow/1 -1200", (FromCYearMonth<CTSIntervalYearToIntervalCvt, TDW_SQL_INTERVAL_MONTH>(Y, YearMonth(100, 0, SQL_TRUE), 3)));
    // 400,000,000 years are 4,800,000,000 months: past 32 bits.
    EXPECT_EQ("IntervalFieldOverflow/0 +505032704", (FromCYearMonth<CTSIntervalYearToIntervalCvt, TDW_SQL_INTERVAL_MONTH>(Y, YearMonth(400000000, 0, SQL_FALSE))));
    // Here the product still fits, as 357913941 * 12 = 4294967292; only adding the 8 months passes
    // 32 bits and leaves 4.
    EXPECT_EQ("IntervalFieldOverflow/0 +4", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_MONTH>(YM, YearMonth(357913941, 8, SQL_FALSE))));
    EXPECT_EQ("ok +2", (FromCYearMonth<CTSIntervalYearToIntervalCvt, TDW_SQL_INTERVAL_YEAR>(Y, YearMonth(2, 0, 2))));
    EXPECT_EQ("ok -0,0", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_YEAR_TO_MONTH>(YM, YearMonth(0, 0, SQL_TRUE))));
}

TEST_F(CIntervalStructToSqlTest, NullStructureMakesANullTarget)
{
    // The fields read 0 because a null source writes none of them; the 5 years must not show up in
    // the target.
    EXPECT_EQ("ok +0", (FromCYearMonth<CTSIntervalYearToIntervalCvt, TDW_SQL_INTERVAL_MONTH>(SQL_C_INTERVAL_YEAR, YearMonth(5, 0, SQL_FALSE), 9, true)));
    EXPECT_EQ("ok +0,0", (FromCYearMonth<CTSIntervalYearMonthToIntervalCvt, TDW_SQL_INTERVAL_YEAR_TO_MONTH>(SQL_C_INTERVAL_YEAR_TO_MONTH, YearMonth(5, 1, SQL_FALSE), 9, true)));
    CStructure source(SQL_C_INTERVAL_SECOND, Seconds(1, 1, SQL_FALSE));
    source.Data().SetNull(true);
    SqlHolder target(SQL_INTERVAL_SECOND);
    // The marker shows that a null SECOND source sets the null flag but does not touch the length.
    target.Data().SetConvertedLength(99);
    EXPECT_EQ(nullptr, Result(CTSIntervalSecondToIntervalCvt<TDW_SQL_INTERVAL_SECOND>().Convert(source.Data(), target.Data())));
    EXPECT_TRUE(target.Data().IsNull());
    EXPECT_EQ(99U, target.Data().GetConvertedLength());
}

// The text an SQL character target holds, or the result.
template <typename T>
std::string YearMonthText(const SQL_INTERVAL_STRUCT& value, SQLULEN leading, EncodingType encoding = ENC_UTF_8)
{
    CStructure source(SQL_C_INTERVAL_YEAR_TO_MONTH, value);
    // The digit limit comes from the source's leading precision. The target's is fixed at 2 and
    // must not count: 123 years at source precision 3 give "123-01".
    source.Data().GetMetadata().SetLengthOrIntervalPrecision(leading);
    SqlHolder target(std::is_same<T, char*>::value ? SQL_CHAR : SQL_WCHAR);
    target.Metadata().SetLengthOrIntervalPrecision(2);
    target.Metadata().SetEncoding(encoding);
    // A marker for the failure branch, where the converter has to leave the length as it was.
    target.Data().SetConvertedLength(99);
    const Result result(CTSIntervalYearMonthCvt<T>().Convert(source.Data(), target.Data()));
    EXPECT_FALSE(target.Data().IsNull());
    if (nullptr != result)
    {
        EXPECT_EQ(99U, target.Data().GetConvertedLength());
        return Describe(result);
    }
    const std::size_t unit = EncodingInfo::GetNumBytesInCodeUnit(std::is_same<T, char*>::value ? ENC_UTF_8 : encoding);
    const std::size_t bytes = target.Data().GetLength();
    // The buffer length counts the terminator and the converted length does not. "5-03" in UTF-16
    // takes 10 bytes and reports 8.
    EXPECT_EQ(bytes - unit, target.Data().GetConvertedLength());
    const bool bigEndian = ENC_UTF_16BE == encoding || ENC_UTF_32BE == encoding;
    const unsigned char* data = static_cast<const unsigned char*>(target.Data().GetBuffer());
    std::string text;
    for (std::size_t i = 0; i < bytes; i += unit)
    {
        for (std::size_t b = 0; b < unit; ++b)
        {
            // The character is in the last byte of a big-endian unit and in the first byte of a
            // little-endian one. All other bytes, and the whole final unit as terminator, must be
            // 0.
            if ((bigEndian ? unit - 1 : 0) == b && i + unit < bytes)
            {
                text += static_cast<char>(data[i + b]);
            }
            else
            {
                EXPECT_EQ(0, data[i + b]) << "byte " << b << " of the unit at " << i;
            }
        }
    }
    return text;
}

class CYearMonthToSqlTextTest : public ConversionTest::ConversionFixture
{
protected:
    // As a member it is built before the test body and destroyed after it, so it spans the change
    // TextOfTheStructure makes to a static padding switch.
    TypedDataTest::ConversionSwitchesGuard m_switches;
};

TEST_F(CYearMonthToSqlTextTest, TextOfTheStructure)
{
    EXPECT_EQ("5-03", YearMonthText<char*>(YearMonth(5, 3, SQL_FALSE), 2));
    EXPECT_EQ("-5-03", YearMonthText<char*>(YearMonth(5, 3, SQL_TRUE), 2));
    EXPECT_EQ("5-03", YearMonthText<char*>(YearMonth(5, 3, 2), 2));
    EXPECT_EQ("0-00", YearMonthText<char*>(YearMonth(0, 0, SQL_FALSE), 2));
    EXPECT_EQ("InvalidLeadingPrecision", YearMonthText<char*>(YearMonth(123, 1, SQL_FALSE), 2));
    EXPECT_EQ("123-01", YearMonthText<char*>(YearMonth(123, 1, SQL_FALSE), 3));
    // Text requires a month from 0 to 11, whereas the interval targets above accept 15.
    EXPECT_EQ("IntervalFieldOverflow", YearMonthText<char*>(YearMonth(1, 12, SQL_FALSE), 9));
    // Ten digits of years exceed what the field may hold. This is reported ahead of the leading
    // precision of 0, which would refuse the value as well.
    EXPECT_EQ("IntervalFieldOverflow", YearMonthText<char*>(YearMonth(1000000000, 0, SQL_FALSE), 0));
    // Even a zero year needs one digit, so a leading precision of 0 refuses every value.
    EXPECT_EQ("InvalidLeadingPrecision", YearMonthText<char*>(YearMonth(0, 0, SQL_FALSE), 0));
    EXPECT_EQ("-999999999-11", YearMonthText<char*>(YearMonth(999999999, 11, SQL_TRUE), 9));
    // A leading precision beyond nine digits never makes a larger buffer.
    EXPECT_EQ("-999999999-11", YearMonthText<char*>(YearMonth(999999999, 11, SQL_TRUE), 4000000000U));
    // From here on the years are padded with zeros to the leading precision. The order matters,
    // since the cases above expect unpadded years.
    ConversionUtilities::s_padIntervalLeadingField = true;
    EXPECT_EQ("05-03", YearMonthText<char*>(YearMonth(5, 3, SQL_FALSE), 2));
    EXPECT_EQ("-05-03", YearMonthText<char*>(YearMonth(5, 3, SQL_TRUE), 2));
    // Padding stops at nine digits however large the leading precision is.
    EXPECT_EQ("-000000005-03", YearMonthText<char*>(YearMonth(5, 3, SQL_TRUE), 65535));
}

TEST_F(CYearMonthToSqlTextTest, WideTextInEveryEncoding)
{
    for (EncodingType encoding : {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_16BE, ENC_UTF_32LE, ENC_UTF_32BE})
    {
        EXPECT_EQ("-10-07", YearMonthText<wchar_t*>(YearMonth(10, 7, SQL_TRUE), 2, encoding)) << encoding;
    }
}

// Numeric targets refuse a two-field interval before looking at the null flag: the result is the
// same for a null source and the target is not made null. The converted length is still the size
// of the target type, 4 for an int and 1 for a byte.
TEST_F(CYearMonthToSqlTextTest, NumbersAreRefusedEvenForNull)
{
    for (bool isNull : {false, true})
    {
        CStructure source(SQL_C_INTERVAL_YEAR_TO_MONTH, YearMonth(5, 3, SQL_FALSE));
        source.Data().SetNull(isNull);
        SqlHolder target(SQL_INTEGER);
        target.Data().SetNull(false);
        EXPECT_EQ("InvalidMultiFieldIntervalConversion", Describe(Result(CTSIntervalYearMonthCvt<int>().Convert(source.Data(), target.Data()))));
        EXPECT_EQ(4U, target.Data().GetConvertedLength());
        EXPECT_FALSE(target.Data().IsNull());
        SqlHolder exact(SQL_DECIMAL);
        EXPECT_EQ("InvalidMultiFieldIntervalConversion", Describe(Result(CTSIntervalYearMonthCvt<TDWExactNumericType>().Convert(source.Data(), exact.Data()))));
        EXPECT_EQ(sizeof(TDWExactNumericType), exact.Data().GetConvertedLength());
        SqlHolder tiny(SQL_TINYINT);
        EXPECT_EQ("InvalidMultiFieldIntervalConversion", Describe(Result(CTSIntervalYearMonthCvt<unsigned char>().Convert(source.Data(), tiny.Data()))));
        EXPECT_EQ(1U, tiny.Data().GetConvertedLength());
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
