/*
 * Converts SQL interval sources to C text and C numbers and checks the written bytes, the reported
 * lengths and the result. Source packs a converter family and a source value into a Runner, which
 * is given a bound target and the wanted kind when a test calls it. The text tests use a
 * pattern-filled TextTarget and take their expectation from ExpectedNarrow, while the number tests
 * read the bytes back with ReadNumber or ToNumeric. Some text tests assign static switches for
 * encoding and padding, which is why their fixtures hold a guard object.
 */
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalDayHourCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalDayMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalDaySecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalHourMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalHourSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalMinuteSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalSingleFieldCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCIntervalYearMonthCvt.h"
#include "Support/orvex_int128.h"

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

// The C targets an interval source can be delivered to.
enum Target
{
    // The order matters: SizeOf uses these values as indexes into its table, and one test walks
    // from T_STINYINT to T_NUMERIC to reach all the number kinds. A new kind has to be placed with
    // both in mind.
    T_CHAR,
    T_WCHAR,
    T_STINYINT,
    T_UTINYINT,
    T_SSHORT,
    T_USHORT,
    T_SLONG,
    T_ULONG,
    T_SBIGINT,
    T_UBIGINT,
    T_NUMERIC
};

using Runner = std::function<Result(SqlCData&, Target, bool isNull)>;

// An SQL interval source of type V with leading precision L and seconds
// precision P, run through the family Cvt for the asked target.
template <template <typename> class Cvt, typename V>
Runner Source(short sqlType, const V& value, SQLULEN leading, short seconds = 0)
{
    // Everything is captured by copy, so a Runner stored in a case table stays usable after the
    // arguments are gone. Each call makes a new source, so the same Runner can be repeated at
    // different capacities.
    return [=](SqlCData& target, Target kind, bool isNull) {
        SqlHolder source(sqlType);
        source.Metadata().SetLengthOrIntervalPrecision(leading);
        source.Metadata().SetPrecision(seconds);
        source.Value<V>() = value;
        source.Data().SetNull(isNull);
        ConversionResult* result = nullptr;
        // Each C target is its own instance of the template, so a value known only at run time has
        // to be mapped to a type here.
        switch (kind)
        {
            case T_CHAR: result = Cvt<char*>().Convert(source.Data(), target); break;
            case T_WCHAR: result = Cvt<wchar_t*>().Convert(source.Data(), target); break;
            case T_STINYINT: result = Cvt<SQLSCHAR>().Convert(source.Data(), target); break;
            case T_UTINYINT: result = Cvt<SQLCHAR>().Convert(source.Data(), target); break;
            case T_SSHORT: result = Cvt<SQLSMALLINT>().Convert(source.Data(), target); break;
            case T_USHORT: result = Cvt<SQLUSMALLINT>().Convert(source.Data(), target); break;
            case T_SLONG: result = Cvt<SQLINTEGER>().Convert(source.Data(), target); break;
            case T_ULONG: result = Cvt<SQLUINTEGER>().Convert(source.Data(), target); break;
            case T_SBIGINT: result = Cvt<SQLBIGINT>().Convert(source.Data(), target); break;
            case T_UBIGINT: result = Cvt<SQLUBIGINT>().Convert(source.Data(), target); break;
            case T_NUMERIC: result = Cvt<SQL_NUMERIC_STRUCT>().Convert(source.Data(), target); break;
        }
        return Result(result);
    };
}

// Fields are set directly: the kernels must also cope with values no
// validating constructor makes.
TDWSingleFieldInterval Field(unsigned int value, bool negative)
{
    TDWSingleFieldInterval interval;
    interval.m_value = value;
    interval.m_isNegative = negative;
    return interval;
}

// The default leading precision of 2 is below the digit count of some values used here; that
// difference is what those cases are about.
Runner Day(unsigned int value, bool negative, SQLULEN leading = 2)
{
    return Source<STCIntervalSingleFieldCvt>(SQL_INTERVAL_DAY, Field(value, negative), leading);
}

Runner Second(unsigned int second, unsigned int fraction, bool negative, SQLULEN leading, short seconds)
{
    TDWSecondInterval value;
    value.m_second = second;
    value.m_fraction = fraction;
    value.m_isNegative = negative;
    return Source<STCIntervalSecondCvt>(SQL_INTERVAL_SECOND, value, leading, seconds);
}

// A target buffer filled with a pattern, with a capacity in bytes.
struct TextTarget
{
    // The pattern 0x5A shows which bytes were written, and 777 and 555 show whether a length was
    // set. The capacity is only what the target is told; the array behind it always has 128 bytes,
    // so a write past the capacity can still be seen.
    explicit TextTarget(short cType, SQLULEN capacity) : m_data(cType)
    {
        std::memset(m_bytes, 0x5A, sizeof(m_bytes));
        ConversionTest::Bind(m_data, m_bytes, capacity);
        m_data.SetConvertedLength(777);
        m_data.SetDataLength(555);
    }

    // Reads up to the first zero byte. The fill pattern contains none, so this may be called only
    // after a conversion that wrote its terminator, not after a refusal.
    std::string Narrow() const { return std::string(reinterpret_cast<const char*>(m_bytes)); }

    SqlCData m_data;
    // m_data is bound to this array, so the object has to stay where it was built for as long as
    // the target is used.
    unsigned char m_bytes[128];
};

struct TextCase
{
    std::string name;
    Runner run;
    std::string text;
    // Characters before the "."; the whole text for the kinds without seconds.
    std::size_t whole;
    // Allows a cut inside the fraction. It is also true for a text without a fraction at seconds
    // precision 0; there the whole part equals the text, so no cut can arise.
    bool hasSeconds;
    // Selects the suffix of a truncation: ~0 for a negative value, ~1 for a positive one.
    bool negative;
};

TDWYearMonthInterval YearMonth(unsigned int year, unsigned int month, bool negative)
{
    TDWYearMonthInterval value;
    value.m_year = year;
    value.m_month = month;
    value.m_isNegative = negative;
    return value;
}

// Covers each source kind with its separators, its sign and its fraction digits. In the expected
// texts the leading field is unpadded, as in "-0:59", the later fields have two digits and the
// fraction is filled with zeros on the left up to the seconds precision, so 50 at precision 6
// reads "000050".
std::vector<TextCase> TextCases()
{
    TDWDayHourInterval dayHour;
    dayHour.Day = 3;
    dayHour.Hour = 4;
    dayHour.IsNegative = false;
    TDWDayHourInterval negativeDayHour = dayHour;
    negativeDayHour.IsNegative = true;
    TDWDayMinuteInterval dayMinute;
    dayMinute.Day = 49710;
    dayMinute.Hour = 23;
    dayMinute.Minute = 5;
    dayMinute.IsNegative = true;
    TDWDaySecondInterval daySecond(1, 2, 3, 4, 50, false);
    TDWHourMinuteInterval hourMinute;
    hourMinute.m_hour = 0;
    hourMinute.m_minute = 59;
    hourMinute.m_isNegative = true;
    TDWHourSecondInterval hourSecond;
    hourSecond.m_hour = 99;
    hourSecond.m_minute = 0;
    hourSecond.m_second = 9;
    hourSecond.m_fraction = 123456789;
    hourSecond.m_isNegative = false;
    TDWMinuteSecondInterval minuteSecond;
    minuteSecond.m_minute = 12;
    minuteSecond.m_second = 30;
    minuteSecond.m_fraction = 250;
    minuteSecond.m_isNegative = false;
    // The first cases pin down the leading field: a negative zero keeps its sign, and a positive
    // value may have one digit more than its precision, so 123 passes at 2 and 7 passes at 0. The
    // number after each text is its whole-part length, sign included: 2 for "-5.07".
    return {
        {"DayZeroNegative", Day(0, true), "-0", 2, false, true},
        {"DayLeadingPrecisionPlusOne", Day(123, false), "123", 3, false, false},
        {"DayLeadingPrecisionZero", Day(7, false, 0), "7", 1, false, false},
        {"YearToMonth", Source<STCIntervalYearMonthCvt>(SQL_INTERVAL_YEAR_TO_MONTH, YearMonth(10, 3, false), 2), "10-03", 5, false, false},
        {"YearToMonthLargest", Source<STCIntervalYearMonthCvt>(SQL_INTERVAL_YEAR_TO_MONTH, YearMonth(357913941, 7, true), 9), "-357913941-07", 13, false, true},
        {"DayToHour", Source<STCIntervalDayHourCvt>(SQL_INTERVAL_DAY_TO_HOUR, dayHour, 2), "3 04", 4, false, false},
        {"DayToHourNegative", Source<STCIntervalDayHourCvt>(SQL_INTERVAL_DAY_TO_HOUR, negativeDayHour, 2), "-3 04", 5, false, true},
        {"DayToMinute", Source<STCIntervalDayMinuteCvt>(SQL_INTERVAL_DAY_TO_MINUTE, dayMinute, 5), "-49710 23:05", 12, false, true},
        {"DayToSecond", Source<STCIntervalDaySecondCvt>(SQL_INTERVAL_DAY_TO_SECOND, daySecond, 2, 6), "1 02:03:04.000050", 10, true, false},
        {"DayToSecondNoFraction", Source<STCIntervalDaySecondCvt>(SQL_INTERVAL_DAY_TO_SECOND, daySecond, 2, 0), "1 02:03:04", 10, true, false},
        {"HourToMinuteNegativeZeroHours", Source<STCIntervalHourMinuteCvt>(SQL_INTERVAL_HOUR_TO_MINUTE, hourMinute, 2), "-0:59", 5, false, true},
        {"HourToSecondNineDigits", Source<STCIntervalHourSecondCvt>(SQL_INTERVAL_HOUR_TO_SECOND, hourSecond, 2, 9), "99:00:09.123456789", 8, true, false},
        {"MinuteToSecond", Source<STCIntervalMinuteSecondCvt>(SQL_INTERVAL_MINUTE_TO_SECOND, minuteSecond, 2, 3), "12:30.250", 5, true, false},
        {"SecondNegative", Second(5, 7, true, 2, 2), "-5.07", 2, true, true},
    };
}

class IntervalToCTextTest : public ConversionTest::ConversionFixtureT<TextCase>
{
protected:
    // As a member it is built before each test and destroyed after it. The wide-text test assigns
    // a static encoding, which would otherwise keep its value into later tests.
    TypedDataTest::ConversionSwitchesGuard m_switches;
};

// What a narrow buffer of `capacity` bytes must receive: the whole text, the
// text cut inside its fraction, or nothing.
std::string ExpectedNarrow(const TextCase& c, std::size_t capacity)
{
    // One more than the text is needed for the terminator. For "-5.07" a capacity of 6 holds
    // everything, 5 gives "-5.0", 3 gives "-5", and 2 is refused because the whole part and its
    // terminator need 3.
    if (c.text.size() + 1 <= capacity)
    {
        return c.text + " ok";
    }
    // Digits before the point are never cut, because that would change the value. A capacity that
    // ends just after the point keeps the point as the last character.
    if (c.hasSeconds && c.whole + 1 <= capacity)
    {
        return c.text.substr(0, capacity - 1) + (c.negative ? " FractionalTrunc~0" : " FractionalTrunc~1");
    }
    return "NumericValOutOfRange";
}

TEST_P(IntervalToCTextTest, NarrowBufferAtEveryCapacityAroundTheText)
{
    const TextCase& c = GetParam();
    const std::size_t n = c.text.size();
    // The list brackets both limits: the room for the full text and the room for its whole part.
    // For short texts some capacities coincide or are larger than needed, so the expectation is
    // worked out for each one instead of being fixed by position.
    for (std::size_t capacity : {n + 2, n + 1, n, c.whole + 1, c.whole, std::size_t(3), std::size_t(1), std::size_t(0)})
    {
        TextTarget target(SQL_C_CHAR, capacity);
        const Result result = c.run(target.m_data, T_CHAR, false);
        const std::string expected = ExpectedNarrow(c, capacity);
        EXPECT_FALSE(target.m_data.IsNull());
        // The length of the full text is reported even when the text was cut or refused.
        EXPECT_EQ(n, target.m_data.GetConvertedLength()) << capacity;
        // A refused conversion leaves no terminator, so the buffer must not be read as a string;
        // the untouched pattern and data length are checked instead.
        if (nullptr != result && TCR_NUMERIC_VALUE_OUT_OF_RANGE == result->GetCode())
        {
            EXPECT_EQ(expected, Describe(result)) << "capacity " << capacity;
            EXPECT_EQ(0x5A, target.m_bytes[0]) << "nothing is written";
            EXPECT_EQ(555U, target.m_data.GetDataLength());
            continue;
        }
        const std::string written = target.Narrow();
        EXPECT_EQ(expected, written + " " + Describe(result)) << "capacity " << capacity;
        // The data length counts the bytes really written, terminator included, unlike the
        // converted length above.
        EXPECT_EQ(written.size() + 1, target.m_data.GetDataLength());
        EXPECT_EQ(0x5A, target.m_bytes[written.size() + 1]) << "nothing after the terminator";
    }
}

TEST_P(IntervalToCTextTest, WideBufferInEveryEncodingHoldsOneUnitPerCharacter)
{
    const TextCase& c = GetParam();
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
        // The encoding of wide text is a static setting and not a property of the target, so it
        // must be set before the conversion runs.
        orvex_wstring::s_driverManagerEncoding = e.type;
        const std::size_t n = c.text.size();
        // The whole text, and one byte short of it: a cut for the kinds with
        // seconds, else nothing.
        for (std::size_t capacity : {(n + 1) * e.unit, (n + 1) * e.unit - 1, (c.whole + 1) * e.unit - 1})
        {
            TextTarget target(SQL_C_WCHAR, capacity);
            const Result result = c.run(target.m_data, T_WCHAR, false);
            EXPECT_EQ(n * e.unit, target.m_data.GetConvertedLength());
            // Integer division drops an incomplete last unit. With four-byte units "-5.07" needs
            // 24 bytes; 23 bytes are 5 units and give "-5.0", and 11 bytes are 2 units and are
            // refused.
            const std::string expected = ExpectedNarrow(c, capacity / e.unit);
            if (nullptr != result && TCR_NUMERIC_VALUE_OUT_OF_RANGE == result->GetCode())
            {
                EXPECT_EQ(expected, Describe(result)) << e.type << " capacity " << capacity;
                EXPECT_EQ(0x5A, target.m_bytes[0]);
                continue;
            }
            // The data length is in bytes and includes the terminator, so one unit is taken off to
            // get the characters.
            const std::size_t characters = target.m_data.GetDataLength() / e.unit - 1;
            std::string text;
            // The loop goes one unit past the text to take in the terminator, whose bytes must all
            // be zero.
            for (std::size_t i = 0; i <= characters; ++i)
            {
                const unsigned char* unit = target.m_bytes + i * e.unit;
                for (std::size_t b = 0; b < e.unit; ++b)
                {
                    // The texts are ASCII, so only the lowest byte of a unit may be non-zero: the
                    // last one in big-endian order and the first one otherwise. "7" is 00 37 in
                    // UTF-16BE.
                    const bool low = (e.bigEndian ? e.unit - 1 : 0) == b;
                    if (!low || i == characters)
                    {
                        EXPECT_EQ(0, unit[b]) << "byte " << b << " of unit " << i;
                    }
                }
                if (i < characters)
                {
                    text += static_cast<char>(unit[e.bigEndian ? e.unit - 1 : 0]);
                }
            }
            EXPECT_EQ(expected, text + " " + Describe(result)) << e.type << " capacity " << capacity;
        }
    }
}

// The lengths must keep 777 and 555 and the buffer its pattern, so a null source is told apart
// from an empty text by the flag alone.
TEST_P(IntervalToCTextTest, NullSourceSetsOnlyTheNullFlag)
{
    TextTarget target(SQL_C_CHAR, 64);
    const Result result = GetParam().run(target.m_data, T_CHAR, true);
    EXPECT_EQ(nullptr, result);
    EXPECT_TRUE(target.m_data.IsNull());
    EXPECT_EQ(777U, target.m_data.GetConvertedLength());
    EXPECT_EQ(555U, target.m_data.GetDataLength());
    EXPECT_EQ(0x5A, target.m_bytes[0]);
}

// The case names become part of the test names, so googletest needs them to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IntervalToCTextTest, ::testing::ValuesIn(TextCases()),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

class IntervalToCTextFieldsTest : public ConversionTest::ConversionFixture
{
protected:
    TypedDataTest::ConversionSwitchesGuard m_switches;

    // Returns the text only when there is no result object. For a warning or an error it returns
    // the description alone, so a cut text would not be seen through this helper.
    static std::string Text(const Runner& run)
    {
        TextTarget target(SQL_C_CHAR, 64);
        const Result result = run(target.m_data, T_CHAR, false);
        return nullptr == result ? target.Narrow() : Describe(result);
    }
};

TEST_F(IntervalToCTextFieldsTest, PaddingFillsTheLeadingFieldToItsPrecisionAfterTheSign)
{
    TDWDayHourInterval value;
    value.Day = 3;
    value.Hour = 4;
    value.IsNegative = false;
    // The switch is static and stays on for the following conversions, so all checks in this test
    // run with padding.
    ConversionUtilities::s_padIntervalLeadingField = true;
    EXPECT_EQ("00003 04", Text(Source<STCIntervalDayHourCvt>(SQL_INTERVAL_DAY_TO_HOUR, value, 5)));
    value.IsNegative = true;
    EXPECT_EQ("-00003 04", Text(Source<STCIntervalDayHourCvt>(SQL_INTERVAL_DAY_TO_HOUR, value, 5)));
    // The zeros fill the precision and the sign comes in addition, so nine digits make ten
    // characters. The value of two digits at precision 2 below needs no filling.
    EXPECT_EQ("-000000000", Text(Day(0, true, 9)));
    EXPECT_EQ("-12.5", Text(Second(12, 5, true, 2, 1)));
}

TEST_F(IntervalToCTextFieldsTest, NegativeLeadingFieldOfOneDigitMoreThanThePrecisionIsAFieldOverflow)
{
    // A positive value may use one digit beyond the precision, but a negative one may not: 123 at
    // precision 2 is written while -123 is an overflow. The largest 32-bit value shows the same at
    // precision 9, since it has ten digits.
    EXPECT_EQ("123", Text(Day(123, false, 2)));
    EXPECT_EQ("IntervalFieldOverflow/1", Text(Day(123, true, 2)));
    EXPECT_EQ("IntervalFieldOverflow/1", Text(Day(5, true, 0)));
    EXPECT_EQ("IntervalFieldOverflow/1", Text(Second(4294967295U, 0, true, 9, 0)));
    EXPECT_EQ("4294967295", Text(Day(4294967295U, false, 9)));
    EXPECT_EQ("-999999999", Text(Day(999999999U, true, 9)));
}

TEST_F(IntervalToCTextFieldsTest, FieldsTooLongForTheirRoomLeaveTheFormatter)
{
    // Two digits more than the precision is past even the extra place a positive value has. This
    // ends in an exception and not in a result object, so callers must be ready for both.
    EXPECT_THROW(Text(Day(1234, false, 2)), NumberConversionInvalidDataException);
    TDWDayHourInterval value;
    value.Day = 1;
    value.Hour = 100;
    value.IsNegative = false;
    EXPECT_THROW(Text(Source<STCIntervalDayHourCvt>(SQL_INTERVAL_DAY_TO_HOUR, value, 2)), NumberConversionInvalidDataException);
    // The limit is the two-digit room and not the clock: 99 hours are written as they stand, while
    // 100 does not fit.
    value.Hour = 99;
    EXPECT_EQ("1 99", Text(Source<STCIntervalDayHourCvt>(SQL_INTERVAL_DAY_TO_HOUR, value, 2)));
    // A fraction of 1000 needs four digits, one more than the seconds precision of 3.
    EXPECT_THROW(Text(Second(1, 1000, false, 2, 3)), NumberConversionInvalidDataException);
}

// Numbers ------------------------------------------------------------------

struct NumberCase
{
    std::string name;
    Runner run;
    Target target;
    // The stored value and the result, e.g. "-128 ok" or "NumericValOutOfRange/1".
    std::string expected;
};

std::string ReadNumber(const unsigned char* bytes, Target target)
{
    switch (target)
    {
        // The value starts at an odd address in the integer test, so it is copied out instead of
        // read through a cast pointer. std::to_string takes the one-byte types as integers and
        // prints their number, not a character.
        case T_STINYINT: { SQLSCHAR v; std::memcpy(&v, bytes, 1); return std::to_string(v); }
        case T_UTINYINT: { SQLCHAR v; std::memcpy(&v, bytes, 1); return std::to_string(v); }
        case T_SSHORT: { SQLSMALLINT v; std::memcpy(&v, bytes, 2); return std::to_string(v); }
        case T_USHORT: { SQLUSMALLINT v; std::memcpy(&v, bytes, 2); return std::to_string(v); }
        case T_SLONG: { SQLINTEGER v; std::memcpy(&v, bytes, 4); return std::to_string(v); }
        case T_ULONG: { SQLUINTEGER v; std::memcpy(&v, bytes, 4); return std::to_string(v); }
        case T_SBIGINT: { SQLBIGINT v; std::memcpy(&v, bytes, 8); return std::to_string(v); }
        case T_UBIGINT: { SQLUBIGINT v; std::memcpy(&v, bytes, 8); return std::to_string(v); }
        default: return "?";
    }
}

std::size_t SizeOf(Target target)
{
    // Indexed by Target. The text kinds have no fixed size and stand at 0; a numeric structure has
    // 19 bytes, three for precision, scale and sign and 16 for the value.
    static const std::size_t SIZES[] = {0, 0, 1, 1, 2, 2, 4, 4, 8, 8, 19};
    return SIZES[target];
}

class IntervalToCIntegerTest : public ConversionTest::ConversionFixtureT<NumberCase>
{
};

TEST_P(IntervalToCIntegerTest, StoresTheFieldOrRefusesIt)
{
    const NumberCase& c = GetParam();
    unsigned char bytes[16];
    std::memset(bytes, 0x5A, sizeof(bytes));
    // The target has the same C type in all cases. The Runner's kind selects the converter and so
    // the number of bytes stored.
    SqlCData target(SQL_C_SBIGINT);
    target.SetDataBuffer(bytes);
    // The offset moves the value to bytes + 1, so a converter that ignored it would write in the
    // wrong place and the read below would not match.
    target.SetBindOffset(1);
    target.GetMetadata().SetOctetLength(SizeOf(c.target));
    const Result result = c.run(target, c.target, false);
    EXPECT_EQ(SizeOf(c.target), target.GetConvertedLength());
    // A truncation is only a warning and the value is stored; any other result means a refusal,
    // after which the target bytes must be unchanged.
    if (nullptr != result && TCR_FRACTIONAL_TRUNCATION != result->GetCode())
    {
        EXPECT_EQ(c.expected, Describe(result));
        EXPECT_EQ(0x5A, bytes[1]) << "nothing is written";
        return;
    }
    EXPECT_EQ(c.expected, ReadNumber(bytes + 1, c.target) + " " + Describe(result));
    // The byte just behind the value must keep its pattern, which shows that no wider type was
    // stored.
    EXPECT_EQ(0x5A, bytes[1 + SizeOf(c.target)]);
}


Runner Year(unsigned int value, bool negative)
{
    return Source<STCIntervalSingleFieldCvt>(SQL_INTERVAL_YEAR, Field(value, negative), 9);
}

// Places values on both sides of each range limit. Signed ranges reach one further below zero, so
// 128 is refused as a positive SQLSCHAR but stored as -128. Cases named after months or hours are
// also built with Year, since these kinds share the single-field converter family.
std::vector<NumberCase> IntegerCases()
{
    // Unsigned targets refuse by the sign alone, so even a negative zero fails there while signed
    // targets store 0. When a value is both out of range and fractional, as 300 with a fraction
    // for SQLSCHAR, only the range error is reported.
    return {
        {"Year127IntoSTinyInt", Year(127, false), T_STINYINT, "127 ok"},
        {"Year128IntoSTinyInt", Year(128, false), T_STINYINT, "NumericValOutOfRange/0"},
        {"YearMinus128IntoSTinyInt", Year(128, true), T_STINYINT, "-128 ok"},
        {"YearMinus129IntoSTinyInt", Year(129, true), T_STINYINT, "NumericValOutOfRange/1"},
        {"Month255IntoUTinyInt", Year(255, false), T_UTINYINT, "255 ok"},
        {"Month256IntoUTinyInt", Year(256, false), T_UTINYINT, "NumericValOutOfRange/0"},
        {"MinusOneIntoUTinyInt", Year(1, true), T_UTINYINT, "NumericValOutOfRange/1"},
        {"Hour65535IntoUShort", Year(65535, false), T_USHORT, "65535 ok"},
        {"Hour65535IntoSShort", Year(65535, false), T_SSHORT, "NumericValOutOfRange/0"},
        {"Minus32768IntoSShort", Year(32768, true), T_SSHORT, "-32768 ok"},
        {"Minus32769IntoSShort", Year(32769, true), T_SSHORT, "NumericValOutOfRange/1"},
        {"FourBillionIntoULong", Year(4000000000U, false), T_ULONG, "4000000000 ok"},
        {"FourBillionIntoSLong", Year(4000000000U, false), T_SLONG, "NumericValOutOfRange/0"},
        {"MinusFourBillionIntoSBigInt", Year(4000000000U, true), T_SBIGINT, "-4000000000 ok"},
        {"MinusFourBillionIntoUBigInt", Year(4000000000U, true), T_UBIGINT, "NumericValOutOfRange/1"},
        {"FourBillionIntoUBigInt", Year(4000000000U, false), T_UBIGINT, "4000000000 ok"},
        {"Minus2147483648IntoSLong", Year(2147483648U, true), T_SLONG, "-2147483648 ok"},
        {"Minus2147483649IntoSLong", Year(2147483649U, true), T_SLONG, "NumericValOutOfRange/1"},
        {"NegativeZeroIntoSShort", Day(0, true), T_SSHORT, "0 ok"},
        {"NegativeZeroIntoSBigInt", Day(0, true), T_SBIGINT, "0 ok"},
        {"NegativeZeroIntoUShort", Day(0, true), T_USHORT, "NumericValOutOfRange/1"},
        {"NegativeZeroIntoULong", Day(0, true), T_ULONG, "NumericValOutOfRange/1"},
        {"SecondWithFraction", Second(5, 250, false, 2, 3), T_SLONG, "5 FractionalTrunc~1"},
        {"NegativeSecondWithFraction", Second(5, 250, true, 2, 3), T_SLONG, "-5 FractionalTrunc~0"},
        {"SecondWithoutFraction", Second(5, 0, false, 2, 3), T_SLONG, "5 ok"},
        {"SecondOutOfRangeReportsOnlyTheRange", Second(300, 5, false, 3, 1), T_STINYINT, "NumericValOutOfRange/0"},
        {"NegativeSecondIntoUnsigned", Second(0, 1, true, 2, 6), T_UTINYINT, "NumericValOutOfRange/1"},
    };
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntervalToCIntegerTest, ::testing::ValuesIn(IntegerCases()),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

class IntervalToCNumberTest : public ConversionTest::ConversionFixture
{
};

// The kind of the source is enough for a refusal: the null flag is not passed on, yet the target's
// size is still reported as the converted length.
TEST_F(IntervalToCNumberTest, EveryMultiFieldKindRefusesEveryNumberEvenWhenNull)
{
    TDWDaySecondInterval daySecond(1, 2, 3, 4, 5, false);
    const std::vector<Runner> multi = {
        Source<STCIntervalYearMonthCvt>(SQL_INTERVAL_YEAR_TO_MONTH, YearMonth(1, 2, false), 2),
        Source<STCIntervalDayHourCvt>(SQL_INTERVAL_DAY_TO_HOUR, TDWDayHourInterval(), 2),
        Source<STCIntervalDayMinuteCvt>(SQL_INTERVAL_DAY_TO_MINUTE, TDWDayMinuteInterval(), 2),
        Source<STCIntervalDaySecondCvt>(SQL_INTERVAL_DAY_TO_SECOND, daySecond, 2, 6),
        Source<STCIntervalHourMinuteCvt>(SQL_INTERVAL_HOUR_TO_MINUTE, TDWHourMinuteInterval(), 2),
        Source<STCIntervalHourSecondCvt>(SQL_INTERVAL_HOUR_TO_SECOND, TDWHourSecondInterval(), 2, 6),
        Source<STCIntervalMinuteSecondCvt>(SQL_INTERVAL_MINUTE_TO_SECOND, TDWMinuteSecondInterval(), 2, 6),
    };
    for (std::size_t k = 0; k < multi.size(); ++k)
    {
        for (int t = T_STINYINT; t <= T_NUMERIC; ++t)
        {
            for (bool isNull : {false, true})
            {
                unsigned char bytes[24];
                std::memset(bytes, 0x5A, sizeof(bytes));
                SqlCData target(SQL_C_SLONG);
                ConversionTest::Bind(target, bytes, sizeof(bytes));
                // The flag starts as false, so the later check shows that a null source did not
                // set it.
                target.SetNull(false);
                const Result result = multi[k](target, static_cast<Target>(t), isNull);
                EXPECT_EQ("InvalidMultiFieldIntervalConversion", Describe(result)) << k << "/" << t;
                EXPECT_EQ(SizeOf(static_cast<Target>(t)), target.GetConvertedLength());
                EXPECT_FALSE(target.IsNull());
                EXPECT_EQ(0x5A, bytes[0]);
            }
        }
    }
}

// The magnitude of a numeric structure as decimal digits.
std::string Magnitude(const SQL_NUMERIC_STRUCT& numeric)
{
    orvex_uint128 value = 0;
    // val holds the least significant byte first, so the loop starts at the top index. With val[0]
    // = 44 and val[1] = 1 it gives 1 * 256 + 44 = 300.
    for (int i = SQL_MAX_NUMERIC_LEN - 1; 0 <= i; --i)
    {
        value = (value << 8) | numeric.val[i];
    }
    std::string digits;
    // The body runs at least once, so zero gives "0" and not an empty text. std::to_string has no
    // 128-bit form, hence the digits are made by hand.
    do
    {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (0 != value);
    return digits;
}

// "precision,scale,sign,magnitude result", or the result alone for an error.
std::string ToNumeric(const Runner& run, short precision, short scale)
{
    // One byte is added because the structure is placed at offset 1 below.
    unsigned char bytes[1 + sizeof(SQL_NUMERIC_STRUCT)];
    std::memset(bytes, 0x5A, sizeof(bytes));
    SqlCData target(SQL_C_NUMERIC);
    ConversionTest::Bind(target, bytes, sizeof(SQL_NUMERIC_STRUCT));
    target.SetBindOffset(1);
    target.GetMetadata().SetPrecision(precision);
    target.GetMetadata().SetScale(scale);
    const Result result = run(target, T_NUMERIC, false);
    EXPECT_EQ(19U, target.GetConvertedLength());
    if (nullptr != result && TCR_FRACTIONAL_TRUNCATION != result->GetCode())
    {
        EXPECT_EQ(0x5A, bytes[1]);
        return Describe(result);
    }
    SQL_NUMERIC_STRUCT numeric;
    std::memcpy(&numeric, bytes + 1, sizeof(numeric));
    // The sign is 1 for a positive and 0 for a negative value, as ODBC defines it.
    return std::to_string(numeric.precision) + "," + std::to_string(numeric.scale) + "," +
           std::to_string(numeric.sign) + "," + Magnitude(numeric) + " " + Describe(result);
}

TEST_F(IntervalToCNumberTest, SingleFieldIntoNumericCarriesTheLeadingPrecisionAndNoScale)
{
    // The stored precision is the source's leading precision and the scale is 0, whatever the
    // target asked for. The asked values serve only as a test of room: precision 3 with scale 2
    // leaves one digit before the point, too few for 42.
    EXPECT_EQ("2,0,1,42 ok", ToNumeric(Day(42, false), 38, 0));
    EXPECT_EQ("2,0,0,42 ok", ToNumeric(Day(42, true), 38, 5));
    EXPECT_EQ("NumericValOutOfRange/0", ToNumeric(Day(42, false), 3, 2));
    EXPECT_EQ("NumericValOutOfRange/1", ToNumeric(Day(42, true), 3, 2));
    EXPECT_EQ("9,0,1,4294967295 ok", ToNumeric(Year(4294967295U, false), 10, 0));
    // A scale above the precision never fails the digit test.
    EXPECT_EQ("9,0,1,7 ok", ToNumeric(Year(7, false), 2, 5));
}

TEST_F(IntervalToCNumberTest, SecondIntoNumericBringsTheFractionToTheScale)
{
    EXPECT_EQ("10,2,1,525 FractionalTrunc~1", ToNumeric(Second(5, 257, false, 2, 3), 10, 2));
    // The warning follows from the scale being smaller than the seconds precision, not from the
    // digits lost: 5.250 at scale 2 drops only a zero and still warns, as does a zero fraction
    // going from precision 6 to scale 3.
    EXPECT_EQ("10,2,1,525 FractionalTrunc~1", ToNumeric(Second(5, 250, false, 2, 3), 10, 2));
    EXPECT_EQ("10,2,0,525 FractionalTrunc~0", ToNumeric(Second(5, 257, true, 2, 3), 10, 2));
    EXPECT_EQ("38,3,1,5000 FractionalTrunc~1", ToNumeric(Second(5, 0, false, 2, 6), 38, 3));
    EXPECT_EQ("38,3,1,5000 ok", ToNumeric(Second(5, 0, false, 2, 3), 38, 3));
    // Here the fraction is widened: .5 at scale 4 is 5000, which gives 5 * 10,000 + 5,000 =
    // 55,000.
    EXPECT_EQ("38,4,1,55000 ok", ToNumeric(Second(5, 5, false, 2, 1), 38, 4));
    EXPECT_EQ("38,6,1,7000050 ok", ToNumeric(Second(7, 50, false, 2, 6), 38, 6));
    // Precision 4 with scale 2 leaves two digits for the seconds, and 123 needs three.
    EXPECT_EQ("NumericValOutOfRange/0", ToNumeric(Second(123, 0, false, 3, 0), 4, 2));
}

TEST_F(IntervalToCNumberTest, SecondIntoNumericIsExactAtEveryScaleUpTo38)
{
    // 4294967295.999999999 at scales 0 to 28: beyond 64 bits from scale 10 on.
    const std::string digits = "4294967295999999999";
    for (short scale = 0; scale <= 28; ++scale)
    {
        // The first ten digits are the seconds and up to nine more come from the fraction, so
        // scale 2 gives 429496729599. Beyond scale 9 the fraction is used up and zeros follow.
        std::string magnitude = digits.substr(0, 10 + std::min<std::size_t>(scale, 9));
        magnitude += std::string(scale > 9 ? scale - 9 : 0, '0');
        const std::string cut = scale < 9 ? " FractionalTrunc~1" : " ok";
        EXPECT_EQ("38," + std::to_string(scale) + ",1," + magnitude + cut,
                  ToNumeric(Second(4294967295U, 999999999U, false, 9, 9), 38, scale))
            << scale;
    }
    // Precision 38 with scale 29 leaves nine digits before the point, one too few for these
    // seconds. A single digit still fits at scale 37, as the last check shows.
    EXPECT_EQ("NumericValOutOfRange/0", ToNumeric(Second(4294967295U, 0, false, 9, 9), 38, 29));
    EXPECT_EQ("38,28,0,1" + std::string(28, '0') + " ok", ToNumeric(Second(1, 0, true, 9, 0), 38, 28));
    EXPECT_EQ("38,37,1,1" + std::string(37, '0') + " ok", ToNumeric(Second(1, 0, false, 9, 0), 38, 37));
}

TEST_F(IntervalToCNumberTest, SecondIntoNumericRefusesAScaleTheStructureCannotHold)
{
    EXPECT_EQ("NumericValOutOfRange/0", ToNumeric(Second(1, 5, false, 2, 1), 38, -1));
    EXPECT_EQ("NumericValOutOfRange/1", ToNumeric(Second(1, 5, true, 2, 1), 38, -20));
    // A precision of 60 leaves 21 digits before the point, so it is the scale of 39 itself that is
    // refused.
    EXPECT_EQ("NumericValOutOfRange/0", ToNumeric(Second(1, 5, false, 2, 1), 60, 39));
    // The digit test would pass here, with 22 places for two digits, but 10 * 10^38 is 10^39 and a
    // 128-bit value ends near 3.4 * 10^38.
    EXPECT_EQ("NumericValOutOfRange/0", ToNumeric(Second(10, 0, false, 2, 0), 60, 38));
}

} // namespace
} // namespace Support
} // namespace Orvex
