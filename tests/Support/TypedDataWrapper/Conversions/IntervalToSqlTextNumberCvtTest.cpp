/*
 * Converts SQL interval values into narrow and wide text, integers and exact numerics, and checks
 * the stored bytes, lengths, null flag and result. Source() wraps a converter and an interval
 * value in a Runner; the small builders below it do so for common kinds, and a test then supplies
 * the target holder and kind. Narrow() and ToNumber() run it and turn the outcome into one string
 * to compare with the expected one. The tables drive the parameterized tests, while the plain
 * tests cover padding, scales and refusals that need their own setup.
 */
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayHourCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDaySecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSingleFieldCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearMonthCvt.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using IntervalTest::SqlHolder;

// The order is load-bearing: SizeOf() and SqlTypeOf() index arrays by these values, and a later
// test loops from T_TINYINT to T_EXACT to reach every number. A new entry needs a slot in both
// arrays and a case in Source().
enum Target
{
    T_CHAR,
    T_WCHAR,
    T_TINYINT,
    T_UTINYINT,
    T_SMALLINT,
    T_USMALLINT,
    T_INTEGER,
    T_UINTEGER,
    T_BIGINT,
    T_UBIGINT,
    T_EXACT
};

using Runner = std::function<Result(SqlData&, Target, bool isNull)>;

// Cvt is a converter template that takes the output C++ type, so one Runner can serve all eleven
// targets. V must be the struct that belongs to sqlType, since it is written straight into the
// source holder.
template <template <typename> class Cvt, typename V>
Runner Source(short sqlType, const V& value, SQLULEN leading, short seconds = 0)
{
    // Captures by copy, so a Runner stays usable after the locals it was built from are gone, as
    // in TextCases(). Each call fills a new source holder, which lets one Runner be called
    // repeatedly with different targets.
    return [=](SqlData& target, Target kind, bool isNull) {
        SqlHolder source(sqlType);
        source.Metadata().SetLengthOrIntervalPrecision(leading);
        source.Metadata().SetPrecision(seconds);
        source.Value<V>() = value;
        source.Data().SetNull(isNull);
        const V before = value;
        // A null result stands for success, so a kind without a case below would look like a
        // conversion that worked.
        ConversionResult* result = nullptr;
        switch (kind)
        {
            case T_CHAR: result = Cvt<char*>().Convert(source.Data(), target); break;
            case T_WCHAR: result = Cvt<wchar_t*>().Convert(source.Data(), target); break;
            case T_TINYINT: result = Cvt<char>().Convert(source.Data(), target); break;
            case T_UTINYINT: result = Cvt<unsigned char>().Convert(source.Data(), target); break;
            case T_SMALLINT: result = Cvt<short>().Convert(source.Data(), target); break;
            case T_USMALLINT: result = Cvt<unsigned short>().Convert(source.Data(), target); break;
            case T_INTEGER: result = Cvt<int>().Convert(source.Data(), target); break;
            case T_UINTEGER: result = Cvt<unsigned int>().Convert(source.Data(), target); break;
            case T_BIGINT: result = Cvt<long long>().Convert(source.Data(), target); break;
            case T_UBIGINT: result = Cvt<unsigned long long>().Convert(source.Data(), target); break;
            case T_EXACT: result = Cvt<TDWExactNumericType>().Convert(source.Data(), target); break;
        }
        // Checked after every run, including refused ones, with the sign compared by its own call.
        EXPECT_TRUE(TDWIntervalOps<V>::Equal(before, source.Value<V>()) && TDWIntervalOps<V>::Sign(before) == TDWIntervalOps<V>::Sign(source.Value<V>())) << "the source is only read";
        return Result(result);
    };
}

TDWSingleFieldInterval Field(unsigned int value, bool negative)
{
    TDWSingleFieldInterval interval;
    interval.m_value = value;
    interval.m_isNegative = negative;
    return interval;
}

// Every single-field case uses the month type whatever unit its test name mentions. The default
// leading precision of 9 keeps that limit out of the way of the number cases.
Runner Single(unsigned int value, bool negative, SQLULEN leading = 9)
{
    return Source<STSIntervalSingleFieldCvt>(SQL_INTERVAL_MONTH, Field(value, negative), leading);
}

// The fraction counts units of the last digit that seconds allows: 42 and 7 at precision 3 mean
// 42.007, not 42.7.
Runner Second(unsigned int second, unsigned int fraction, bool negative, SQLULEN leading, short seconds)
{
    TDWSecondInterval value;
    value.m_second = second;
    value.m_fraction = fraction;
    value.m_isNegative = negative;
    return Source<STSIntervalSecondCvt>(SQL_INTERVAL_SECOND, value, leading, seconds);
}

// The default leading precision of 2 lets days up to 99 through, so 100 needs a third digit.
Runner DayHour(unsigned int day, unsigned int hour, bool negative, SQLULEN leading = 2)
{
    TDWDayHourInterval value;
    value.Day = day;
    value.Hour = hour;
    value.IsNegative = negative;
    return Source<STSIntervalDayHourCvt>(SQL_INTERVAL_DAY_TO_HOUR, value, leading);
}

Runner YearMonth(unsigned int year, unsigned int month, bool negative, SQLULEN leading = 2)
{
    TDWYearMonthInterval value;
    value.m_year = year;
    value.m_month = month;
    value.m_isNegative = negative;
    return Source<STSIntervalYearMonthCvt>(SQL_INTERVAL_YEAR_TO_MONTH, value, leading);
}

// The text a narrow target holds and the result, e.g. "3 04 ok"; the
// lengths are checked against the text.
std::string Narrow(const Runner& run)
{
    SqlHolder target(SQL_VARCHAR);
    // Two is shorter than the texts these cases produce, such as the four characters of "3 04",
    // yet the whole text must arrive without a truncation result.
    target.Metadata().SetLengthOrIntervalPrecision(2);
    const Result result = run(target.Data(), T_CHAR, false);
    // Any result other than success is returned as its description alone, after checking that a
    // refusal doesn't mark the target as null. On success the text comes back bare.
    if (nullptr != result)
    {
        EXPECT_FALSE(target.Data().IsNull());
        return Describe(result);
    }
    // Reads up to the first zero byte, so the length checks also prove where the terminator
    // stands. For "3 04" the converted length is 4 and the buffer length, which counts the
    // terminator, is 5.
    const std::string text(static_cast<const char*>(target.Data().GetBuffer()));
    EXPECT_EQ(text.size(), target.Data().GetConvertedLength());
    EXPECT_EQ(text.size() + 1, target.Data().GetLength());
    return text;
}

// One field, expected, serves both outcomes: it holds either the text or the description of the
// error. The name becomes part of the gtest test name, so it must be unique and made of letters
// and digits.
struct TextCase
{
    std::string name;
    Runner run;
    std::string expected;
};

std::vector<TextCase> TextCases()
{
    TDWDayMinuteInterval dayMinute;
    dayMinute.Day = 5;
    dayMinute.Hour = 23;
    dayMinute.Minute = 59;
    dayMinute.IsNegative = true;
    TDWHourMinuteInterval hourMinute;
    hourMinute.m_hour = 7;
    hourMinute.m_minute = 5;
    hourMinute.m_isNegative = true;
    // All fields are zero but the sign is set, and the text is still "-0:00:00.0".
    TDWHourSecondInterval hourSecond;
    hourSecond.m_hour = 0;
    hourSecond.m_minute = 0;
    hourSecond.m_second = 0;
    hourSecond.m_fraction = 0;
    hourSecond.m_isNegative = true;
    TDWMinuteSecondInterval minuteSecond;
    minuteSecond.m_minute = 59;
    minuteSecond.m_second = 59;
    minuteSecond.m_fraction = 999999999;
    minuteSecond.m_isNegative = false;
    // Differs from its neighbour only in the second, 60 instead of 59, to sit just past the limit.
    TDWMinuteSecondInterval minuteTooMany = minuteSecond;
    minuteTooMany.m_second = 60;
    // A fraction of 500 at precision 6 is printed with leading zeros, .000500; at precision 0 the
    // point and the fraction are both left out.
    const TDWDaySecondInterval daySecond(1, 2, 3, 4, 500, false);
    // Trailing fields are refused from 24 hours, 12 months or 60 seconds upward. In the
    // multi-field kinds and SECOND, a leading field with too many digits gives
    // InvalidLeadingPrecision, but a year of 1000000000 is a field overflow even at precision 9.
    // Single fields are looser: a positive value may have one digit more than its precision, so
    // 123 passes at 2 and 4294967295 at 9, while the same excess on a negative value is an
    // overflow.
    return {
        {"DayToHour", DayHour(3, 4, false), "3 04"},
        {"DayToHourNegative", DayHour(3, 4, true), "-3 04"},
        {"DayToHour24HoursIsAFieldOverflow", DayHour(3, 24, false), "IntervalFieldOverflow"},
        {"DayToHourLeadingPrecisionTooSmall", DayHour(100, 0, false), "InvalidLeadingPrecision"},
        {"DayToHourLeadingPrecisionThree", DayHour(100, 0, false, 3), "100 00"},
        {"LeadingPrecisionZeroRefusesZero", DayHour(0, 0, false, 0), "InvalidLeadingPrecision"},
        {"YearToMonth", YearMonth(10, 3, false), "10-03"},
        {"YearToMonth12MonthsIsAFieldOverflow", YearMonth(10, 12, false), "IntervalFieldOverflow"},
        {"YearToMonthLargest", YearMonth(999999999, 11, true, 9), "-999999999-11"},
        {"YearToMonthPastTheLargest", YearMonth(1000000000, 0, false, 9), "IntervalFieldOverflow"},
        {"DayToMinuteNegative", Source<STSIntervalDayMinuteCvt>(SQL_INTERVAL_DAY_TO_MINUTE, dayMinute, 2), "-5 23:59"},
        {"DayToSecond", Source<STSIntervalDaySecondCvt>(SQL_INTERVAL_DAY_TO_SECOND, daySecond, 2, 6), "1 02:03:04.000500"},
        {"DayToSecondNoFraction", Source<STSIntervalDaySecondCvt>(SQL_INTERVAL_DAY_TO_SECOND, daySecond, 2, 0), "1 02:03:04"},
        {"HourToMinuteNegative", Source<STSIntervalHourMinuteCvt>(SQL_INTERVAL_HOUR_TO_MINUTE, hourMinute, 2), "-7:05"},
        {"HourToSecondNegativeZero", Source<STSIntervalHourSecondCvt>(SQL_INTERVAL_HOUR_TO_SECOND, hourSecond, 2, 1), "-0:00:00.0"},
        {"MinuteToSecondNineDigits", Source<STSIntervalMinuteSecondCvt>(SQL_INTERVAL_MINUTE_TO_SECOND, minuteSecond, 2, 9), "59:59.999999999"},
        {"MinuteToSecond60SecondsIsAFieldOverflow", Source<STSIntervalMinuteSecondCvt>(SQL_INTERVAL_MINUTE_TO_SECOND, minuteTooMany, 2, 9), "IntervalFieldOverflow"},
        {"Second", Second(42, 7, false, 2, 3), "42.007"},
        {"SecondLeadingPrecisionTooSmall", Second(420, 7, false, 2, 3), "InvalidLeadingPrecision"},
        {"SingleFieldPrintsOneDigitMore", Single(123, false, 2), "123"},
        {"SingleFieldNegativeZero", Single(0, true, 0), "IntervalFieldOverflow/1"},
        {"SingleFieldNegativeOneDigitMoreIsAFieldOverflow", Single(123, true, 2), "IntervalFieldOverflow/1"},
        {"SingleFieldNegative", Single(12, true, 2), "-12"},
        {"SingleFieldLargest", Single(4294967295U, false, 9), "4294967295"},
    };
}

class IntervalToSqlTextTest : public ConversionTest::ConversionFixtureT<TextCase>
{
protected:
    // Lives exactly as long as one test, because gtest builds a new fixture object for each.
    TypedDataTest::ConversionSwitchesGuard m_switches;
};

TEST_P(IntervalToSqlTextTest, NarrowTextWhole)
{
    EXPECT_EQ(GetParam().expected, Narrow(GetParam().run));
}

TEST_P(IntervalToSqlTextTest, WideTextInEveryEncoding)
{
    const TextCase& c = GetParam();
    // The unit is the number of bytes per character, which is fixed even for UTF-8 here because
    // interval text is plain ASCII.
    struct Encoding
    {
        EncodingType type;
        std::size_t unit;
        bool bigEndian;
    };
    for (const Encoding& e : {Encoding{ENC_UTF_8, 1, false}, Encoding{ENC_UTF_16LE, 2, false},
                              Encoding{ENC_UTF_16BE, 2, true}, Encoding{ENC_UTF_32LE, 4, false},
                              Encoding{ENC_UTF_32BE, 4, true}})
    {
        SqlHolder target(SQL_WVARCHAR);
        target.Metadata().SetEncoding(e.type);
        const Result result = c.run(target.Data(), T_WCHAR, false);
        // A refused value must give the same error in each encoding, and then there is no text to
        // compare.
        if (nullptr != result)
        {
            EXPECT_EQ(c.expected, Describe(result));
            continue;
        }
        const std::size_t n = c.expected.size();
        // Has to stop the test on a mismatch, since the comparison below reads (n + 1) * unit
        // bytes from the buffer.
        ASSERT_EQ((n + 1) * e.unit, target.Data().GetLength()) << e.type;
        EXPECT_EQ(n * e.unit, target.Data().GetConvertedLength());
        const unsigned char* bytes = static_cast<const unsigned char*>(target.Data().GetBuffer());
        std::string expectedBytes;
        // Runs one step past the text to include the terminator, which is a full unit wide.
        for (std::size_t i = 0; i <= n; ++i)
        {
            for (std::size_t b = 0; b < e.unit; ++b)
            {
                // Picks the byte of the unit that carries the character: the last in big-endian,
                // the first otherwise. The digit 3 is 00 33 in UTF-16BE and 33 00 in UTF-16LE;
                // every other byte, and the whole terminator, is zero.
                const bool low = (e.bigEndian ? e.unit - 1 : 0) == b;
                expectedBytes += (low && i < n) ? c.expected[i] : '\0';
            }
        }
        // Built from a pointer and a count, because the wide forms contain zero bytes that would
        // end a C string early.
        EXPECT_EQ(expectedBytes, std::string(reinterpret_cast<const char*>(bytes), (n + 1) * e.unit)) << e.type;
    }
}

// Runs for every text case, including those whose value is refused. With a null source they must
// succeed too, so the null check has to come before the range checks.
TEST_P(IntervalToSqlTextTest, NullSourceSetsOnlyTheNullFlag)
{
    SqlHolder target(SQL_VARCHAR);
    // A sentinel that no conversion here would produce by itself, so finding it again shows the
    // length was left alone.
    target.Data().SetConvertedLength(77);
    const unsigned int length = target.Data().GetLength();
    const Result result = GetParam().run(target.Data(), T_CHAR, true);
    EXPECT_EQ(nullptr, result);
    EXPECT_TRUE(target.Data().IsNull());
    EXPECT_EQ(77U, target.Data().GetConvertedLength());
    EXPECT_EQ(length, target.Data().GetLength());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IntervalToSqlTextTest, ::testing::ValuesIn(TextCases()),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

class IntervalToSqlTextFieldsTest : public ConversionTest::ConversionFixture
{
protected:
    TypedDataTest::ConversionSwitchesGuard m_switches;
};

TEST_F(IntervalToSqlTextFieldsTest, PaddingAndTheFormattersLimits)
{
    // The switch is static and so shared by the whole process, not tied to one converter. Padding
    // fills the leading field with zeros to its precision, here five digits, and the sign stands
    // before them.
    ConversionUtilities::s_padIntervalLeadingField = true;
    EXPECT_EQ("00003 04", Narrow(DayHour(3, 4, false, 5)));
    EXPECT_EQ("-00003 04", Narrow(DayHour(3, 4, true, 5)));
    // Turned off again before the calls that throw, so they run without padding.
    ConversionUtilities::s_padIntervalLeadingField = false;
    // 123 still prints at precision 2, but 1234 is two digits over and raises an exception instead
    // of returning a result.
    EXPECT_THROW(Narrow(Single(1234, false, 2)), NumberConversionInvalidDataException);
    // A fraction of 1000 needs four digits where a precision of 3 gives room for three.
    const TDWDaySecondInterval tooLong(1, 2, 3, 4, 1000, false);
    EXPECT_THROW(Narrow(Source<STSIntervalDaySecondCvt>(SQL_INTERVAL_DAY_TO_SECOND, tooLong, 2, 3)),
                 NumberConversionInvalidDataException);
}

// Numbers ------------------------------------------------------------------

std::size_t SizeOf(Target target)
{
    // Follows the order of Target. The two leading zeros only fill the places of the text kinds,
    // which have no fixed size.
    static const std::size_t SIZES[] = {0, 0, 1, 1, 2, 2, 4, 4, 8, 8, sizeof(TDWExactNumericType)};
    return SIZES[target];
}

short SqlTypeOf(Target target)
{
    // Signed and unsigned kinds share an SQL type, so ToNumber() passes the difference to the
    // holder separately.
    static const short TYPES[] = {0, 0, SQL_TINYINT, SQL_TINYINT, SQL_SMALLINT, SQL_SMALLINT, SQL_INTEGER,
                                  SQL_INTEGER, SQL_BIGINT, SQL_BIGINT, SQL_DECIMAL};
    return TYPES[target];
}

// The tiny integer is read as signed char, because the signedness of plain char depends on the
// platform and -128 could come out as 128. T_EXACT falls to the default.
std::string Read(SqlData& data, Target target)
{
    const void* bytes = data.GetBuffer();
    switch (target)
    {
        case T_TINYINT: return std::to_string(*static_cast<const signed char*>(bytes));
        case T_UTINYINT: return std::to_string(*static_cast<const unsigned char*>(bytes));
        case T_SMALLINT: return std::to_string(*static_cast<const short*>(bytes));
        case T_USMALLINT: return std::to_string(*static_cast<const unsigned short*>(bytes));
        case T_INTEGER: return std::to_string(*static_cast<const int*>(bytes));
        case T_UINTEGER: return std::to_string(*static_cast<const unsigned int*>(bytes));
        case T_BIGINT: return std::to_string(*static_cast<const long long*>(bytes));
        case T_UBIGINT: return std::to_string(*static_cast<const unsigned long long*>(bytes));
        default: return static_cast<const TDWExactNumericType*>(bytes)->ToString(true);
    }
}

// The stored number and the result, e.g. "-5 ok"; an error alone.
std::string ToNumber(const Runner& run, Target target, short precision = 38, short scale = 0)
{
    // The second argument is true for the four unsigned kinds, which can't be told from the SQL
    // type alone.
    SqlHolder holder(SqlTypeOf(target), T_UTINYINT == target || T_USMALLINT == target || T_UINTEGER == target ||
                                            T_UBIGINT == target);
    if (T_EXACT == target)
    {
        holder.Metadata().SetPrecision(precision);
        holder.Metadata().SetScale(scale);
    }
    const Result result = run(holder.Data(), target, false);
    // Both checks come before the result is looked at, so even a refused number must leave the
    // target not null and its length set to the size of the type.
    EXPECT_FALSE(holder.Data().IsNull());
    EXPECT_EQ(SizeOf(target), holder.Data().GetConvertedLength());
    // Fractional truncation is only a warning and the number has been stored, so it goes on to be
    // read. After any other result the buffer isn't looked at.
    if (nullptr != result && TCR_FRACTIONAL_TRUNCATION != result->GetCode())
    {
        return Describe(result);
    }
    return Read(holder.Data(), target) + " " + Describe(result);
}

struct NumberCase
{
    std::string name;
    Runner run;
    Target target;
    std::string expected;
};

std::vector<NumberCase> IntegerCases()
{
    // Pairs of values sit on either side of each limit, such as 127 and 128 or -128 and -129 for
    // the signed tiny integer. Unsigned targets refuse a set sign flag even on zero, while a
    // signed target stores plain 0. A second of 12.5 is cut toward zero, to 12 or -12, with a
    // warning, but for a negative value going into an unsigned type the range error wins.
    return {
        {"Day5IntoInteger", Single(5, false), T_INTEGER, "5 ok"},
        {"MinusDay5IntoInteger", Single(5, true), T_INTEGER, "-5 ok"},
        {"MinusDay5IntoUnsignedInteger", Single(5, true), T_UINTEGER, "NumericValOutOfRange/1"},
        {"Hour300IntoTinyInt", Single(300, false), T_TINYINT, "NumericValOutOfRange/0"},
        {"Hour300IntoUnsignedTinyInt", Single(300, false), T_UTINYINT, "NumericValOutOfRange/0"},
        {"127IntoTinyInt", Single(127, false), T_TINYINT, "127 ok"},
        {"128IntoTinyInt", Single(128, false), T_TINYINT, "NumericValOutOfRange/0"},
        {"Minus128IntoTinyInt", Single(128, true), T_TINYINT, "-128 ok"},
        {"Minus129IntoTinyInt", Single(129, true), T_TINYINT, "NumericValOutOfRange/1"},
        {"255IntoUnsignedTinyInt", Single(255, false), T_UTINYINT, "255 ok"},
        {"65535IntoUnsignedSmallInt", Single(65535, false), T_USMALLINT, "65535 ok"},
        {"65535IntoSmallInt", Single(65535, false), T_SMALLINT, "NumericValOutOfRange/0"},
        {"65536IntoUnsignedSmallInt", Single(65536, false), T_USMALLINT, "NumericValOutOfRange/0"},
        {"FourBillionIntoInteger", Single(4000000000U, false), T_INTEGER, "NumericValOutOfRange/0"},
        {"FourBillionIntoUnsignedInteger", Single(4000000000U, false), T_UINTEGER, "4000000000 ok"},
        {"FourBillionIntoBigInt", Single(4000000000U, false), T_BIGINT, "4000000000 ok"},
        {"MinusFourBillionIntoBigInt", Single(4000000000U, true), T_BIGINT, "-4000000000 ok"},
        {"MinusFourBillionIntoUnsignedBigInt", Single(4000000000U, true), T_UBIGINT, "NumericValOutOfRange/1"},
        {"NegativeZeroIntoSmallInt", Single(0, true), T_SMALLINT, "0 ok"},
        {"NegativeZeroIntoUnsignedBigInt", Single(0, true), T_UBIGINT, "NumericValOutOfRange/1"},
        {"SecondWithFraction", Second(12, 5, false, 2, 1), T_INTEGER, "12 FractionalTrunc~1"},
        {"NegativeSecondWithFraction", Second(12, 5, true, 2, 1), T_INTEGER, "-12 FractionalTrunc~0"},
        {"NegativeSecondIntoUnsigned", Second(12, 5, true, 2, 1), T_UINTEGER, "NumericValOutOfRange/1"},
        {"SecondWithoutFraction", Second(12, 0, false, 2, 1), T_INTEGER, "12 ok"},
        {"BillionSecondsIntoBigInt", Second(1000000000U, 0, false, 9, 0), T_BIGINT, "1000000000 ok"},
        {"Day12345IntoDecimal4", Single(12345, false), T_EXACT, "NumericValOutOfRange/0"},
    };
}

class IntervalToSqlNumberTest : public ConversionTest::ConversionFixtureT<NumberCase>
{
};

TEST_P(IntervalToSqlNumberTest, StoresTheNumberOrRefusesIt)
{
    const NumberCase& c = GetParam();
    // Precision 4 and scale 0 matter only to the T_EXACT case, where the five digits of 12345
    // don't fit.
    EXPECT_EQ(c.expected, ToNumber(c.run, c.target, 4, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntervalToSqlNumberTest, ::testing::ValuesIn(IntegerCases()),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

class IntervalToSqlExactTest : public ConversionTest::ConversionFixture
{
};

// The value is stored as a whole number, so it reads 12345 and not 12345.00 despite the scale of
// 2. The scale still counts against the range: 7 - 2 leaves exactly the five integer digits
// needed.
TEST_F(IntervalToSqlExactTest, SingleFieldKeepsExponentZero)
{
    EXPECT_EQ("12345 ok", ToNumber(Single(12345, false), T_EXACT, 7, 2));
    EXPECT_EQ("-12345 ok", ToNumber(Single(12345, true), T_EXACT, 7, 2));
    EXPECT_EQ("NumericValOutOfRange/1", ToNumber(Single(12345, true), T_EXACT, 4, 0));
}

TEST_F(IntervalToSqlExactTest, SecondIsFormedAtTheTargetScale)
{
    // 5 with fraction 25 at precision 2 is 5.25, filled up to four decimals. The next case warns
    // although its fraction is zero, because the target scale of 2 is below the source precision
    // of 6.
    EXPECT_EQ("5.2500 ok", ToNumber(Second(5, 25, false, 2, 2), T_EXACT, 10, 4));
    EXPECT_EQ("3.00 FractionalTrunc~1", ToNumber(Second(3, 0, false, 2, 6), T_EXACT, 10, 2));
    EXPECT_EQ("7.123 FractionalTrunc~1", ToNumber(Second(7, 123456, false, 2, 6), T_EXACT, 10, 3));
    EXPECT_EQ("-7.123 FractionalTrunc~0", ToNumber(Second(7, 123456, true, 2, 6), T_EXACT, 10, 3));
    // Precision 3 with scale 1 leaves two integer digits, too few for 123.
    EXPECT_EQ("NumericValOutOfRange/0", ToNumber(Second(123, 0, false, 3, 0), T_EXACT, 3, 1));
    // A billion seconds is refused here by the interval's own limit, although the table above
    // stores the same value in a big integer without complaint.
    EXPECT_EQ("IntervalFieldOverflow", ToNumber(Second(1000000000U, 0, false, 9, 0), T_EXACT, 38, 0));
    // A fraction longer than its precision carries into the seconds.
    EXPECT_EQ("8.5 ok", ToNumber(Second(7, 15, false, 2, 1), T_EXACT, 10, 1));
}

TEST_F(IntervalToSqlExactTest, SecondIsExactAtEveryScaleTheTypeHolds)
{
    // Nine integer digits plus 29 decimals use up all 38 digits, which makes 29 the largest scale
    // that can hold this value.
    for (short scale = 0; scale <= 29; ++scale)
    {
        std::string expected = "999999999";
        if (0 < scale)
        {
            const std::string fraction = "123456789";
            // Takes the digits the scale keeps and fills the rest with zeros: scale 3 gives .123
            // and scale 12 gives .123456789000. Below nine decimals, digits are lost and the
            // warning is expected.
            expected += "." + fraction.substr(0, std::min<std::size_t>(scale, 9)) + std::string(scale > 9 ? scale - 9 : 0, '0');
        }
        expected += scale < 9 ? " FractionalTrunc~1" : " ok";
        EXPECT_EQ(expected, ToNumber(Second(999999999, 123456789, false, 9, 9), T_EXACT, 38, scale)) << scale;
    }
    // Scale 30 leaves 38 - 30 = 8 integer digits, one too few. A negative scale is refused even
    // for a value as small as 1.
    EXPECT_EQ("NumericValOutOfRange/0", ToNumber(Second(999999999, 0, false, 9, 9), T_EXACT, 38, 30));
    EXPECT_EQ("NumericValOutOfRange/1", ToNumber(Second(1, 0, true, 9, 9), T_EXACT, 38, -1));
}

// Unlike the text targets, where a null source succeeds, the kind of source alone decides here,
// before the null flag or the value is considered.
TEST_F(IntervalToSqlExactTest, EveryMultiFieldKindRefusesEveryNumberEvenWhenNull)
{
    TDWDaySecondInterval daySecond(1, 2, 3, 4, 5, false);
    // Several entries use default-constructed values, since the refusal doesn't depend on the
    // fields.
    const std::vector<Runner> multi = {
        YearMonth(1, 2, false),
        DayHour(1, 2, false),
        Source<STSIntervalDayMinuteCvt>(SQL_INTERVAL_DAY_TO_MINUTE, TDWDayMinuteInterval(), 2),
        Source<STSIntervalDaySecondCvt>(SQL_INTERVAL_DAY_TO_SECOND, daySecond, 2, 6),
        Source<STSIntervalHourMinuteCvt>(SQL_INTERVAL_HOUR_TO_MINUTE, TDWHourMinuteInterval(), 2),
        Source<STSIntervalHourSecondCvt>(SQL_INTERVAL_HOUR_TO_SECOND, TDWHourSecondInterval(), 2, 6),
        Source<STSIntervalMinuteSecondCvt>(SQL_INTERVAL_MINUTE_TO_SECOND, TDWMinuteSecondInterval(), 2, 6),
    };
    for (std::size_t k = 0; k < multi.size(); ++k)
    {
        // Depends on the order of Target to cover the nine number kinds. With seven sources and
        // both null states that makes 126 conversions.
        for (int t = T_TINYINT; t <= T_EXACT; ++t)
        {
            for (bool isNull : {false, true})
            {
                SqlHolder target(SqlTypeOf(static_cast<Target>(t)));
                // Cleared first, so the check at the end shows that a null source didn't carry its
                // flag over to the target.
                target.Data().SetNull(false);
                const Result result = multi[k](target.Data(), static_cast<Target>(t), isNull);
                EXPECT_EQ("InvalidMultiFieldIntervalConversion", Describe(result)) << k << "/" << t;
                EXPECT_EQ(SizeOf(static_cast<Target>(t)), target.Data().GetConvertedLength());
                EXPECT_FALSE(target.Data().IsNull());
            }
        }
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
