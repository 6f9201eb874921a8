/*
 * Checks conversions of timestamps and times of day into text, SQL holders and C structures,
 * comparing each result as the string Describe makes of it. The fixture tests load a source value
 * with SetTimestamp or SetTime, or fill a C structure, then run a TimestampCvt or TimeCvt and
 * inspect the target's bytes and lengths. For text, AtCapacity predicts what a buffer of a given
 * size receives and SweepCapacities compares that with narrow and wide output. The fixture pins
 * today's date while it lives; the threaded test at the end uses the clock source installed
 * outside it.
 */
#include "Support/EncodingInfo.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/LocalDateClock.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;

// Stands in as the clock source, so conversions that must add a date to a time of day give one
// that the tests can state.
LocalDateClock::Date April9()
{
    return LocalDateClock::Date{2013, 4, 9};
}

// The holders take raw pointers to the metadata, so the metadata members are declared first: they
// are built before the holders and destroyed after them.
class DatetimeTest : public KernelTest::KernelFixture
{
protected:
    // Install hands back the source that was active before; it is kept in m_clock because the
    // clock source is shared by the whole process.
    DatetimeTest()
        : m_timestampType(KernelTest::Metadata(SQL_TYPE_TIMESTAMP)),
          m_timeType(KernelTest::Metadata(SQL_TYPE_TIME)),
          m_timestamp(m_timestampType.get()),
          m_time(m_timeType.get()),
          m_clock(LocalDateClock::Install(April9))
    {
    }

    // Puts the earlier source back, without which April9 would stay installed for tests outside
    // this fixture, such as the threaded one that compares with the system date.
    ~DatetimeTest() override { LocalDateClock::Install(m_clock); }

    // Writes the fields straight into the holder's buffer with no range check, which lets a test
    // store hour 100 or year 10000. The fraction counts billionths of a second whatever the
    // precision, which goes to the metadata alone: 5000000 at precision 3 reads as .005.
    void SetTimestamp(short year, unsigned short month, unsigned short day, unsigned short hour, unsigned short minute,
                      unsigned short second, unsigned int fraction, short precision)
    {
        TDWTimestamp& value = *static_cast<TDWTimestamp*>(m_timestamp.GetBuffer());
        value.m_year = year;
        value.m_month = month;
        value.m_day = day;
        value.m_hour = hour;
        value.m_minute = minute;
        value.m_second = second;
        value.m_fraction = fraction;
        m_timestampType->SetPrecision(precision);
    }

    // The counterpart for m_time, equally unchecked, so a fraction of 1000000000 can be stored.
    void SetTime(unsigned short hour, unsigned short minute, unsigned short second, unsigned int fraction, short precision)
    {
        TDWTime& value = *static_cast<TDWTime*>(m_time.GetBuffer());
        value.m_hour = hour;
        value.m_minute = minute;
        value.m_second = second;
        value.m_fraction = fraction;
        m_timeType->SetPrecision(precision);
    }

    TypedDataTest::ConversionSwitchesGuard m_guard;
    std::unique_ptr<SqlTypeMetadata> m_timestampType;
    std::unique_ptr<SqlTypeMetadata> m_timeType;
    SqlFixedLengthType<TDWTimestamp> m_timestamp;
    SqlFixedLengthType<TDWTime> m_time;
    // The clock source to reinstall on destruction.
    LocalDateClock::Source m_clock;
};

// What a narrow buffer of every capacity receives; the whole text is `whole`.
struct Expected
{
    // Without the terminator. Empty means that the conversion is refused and the buffer keeps its
    // filler.
    std::string text;
    // In the form Describe returns, with "ok" for no result object.
    std::string result;
};

// A text that shows fractionDigits of the nine-digit `fraction` warns when a
// non-zero digit of it is not written.
Expected AtCapacity(const std::string& whole, size_t fractionDigits, unsigned int fraction, size_t capacity)
{
    // Capacities count the terminator, so the 29 characters of "2013-04-09 07:05:03.123456789"
    // need 30 bytes.
    const size_t size = whole.size() + 1;
    size_t kept = fractionDigits;
    std::string text = whole;
    if (capacity < size)
    {
        // Only fraction digits may be cut. With nine of them and a size of 30, a capacity below 21
        // yields no text at all. With no fraction digits, any capacity below the full size is
        // refused, so the lines below run only when there are digits to cut.
        if (capacity < size - fractionDigits)
        {
            return {"", "NumericValOutOfRange"};
        }
        // Each missing byte costs one digit: capacity 25 of 30 keeps 9 - 5 = 4 digits, ending in
        // ".1234".
        kept = fractionDigits - (size - capacity);
        // When no digit is left the decimal point goes too, so capacity 21 gives the 19 characters
        // "2013-04-09 07:05:03".
        text = whole.substr(0, whole.size() - (fractionDigits - kept) - ((0 == kept) ? 1 : 0));
    }
    char digits[10];
    // Padding to nine digits makes the index equal the decimal place: 5000000 becomes "005000000".
    // The array has room for nine digits and the terminator, so the fraction must stay below
    // 1000000000.
    std::snprintf(digits, sizeof(digits), "%09u", fraction);
    // Looks at all digits after the kept ones, those beyond the precision included. A fraction of
    // 120000000 shown as ".1" loses the 2 and warns even in a large buffer, while 100000000 shown
    // the same way does not. Cutting zeros is silent.
    const bool lost = (0 < fractionDigits) && (std::string(digits + kept).find_first_not_of('0') != std::string::npos);
    return {text, lost ? "StrRightTrunc" : "ok"};
}

// One source value with its expected full text. The remaining date and time fields are fixed by
// the tests: April 9 and 07:05:03.
struct TextCase
{
    const char* name;
    // Read for timestamps only; the time cases put 0 here.
    short year;
    unsigned int fraction;
    short precision;
    // Value for the switch of the type under test; the other type's switch gets the opposite.
    bool keepZero;
    const char* whole;
    // Digits after the point in `whole`, which is 0 when the text has no fraction, even if the
    // precision is higher.
    size_t fractionDigits;
    // Whether the precision alone drops a non-zero digit. Only the timestamp test reads it, for an
    // owned SQL target where capacity plays no part.
    bool lostDigits;
};

// Every capacity of a narrow buffer and of a wide one in `wideEncoding`, with
// one byte more than whole code units so that a partial unit is seen not to count.
template <typename Narrow, typename Wide>
void SweepCapacities(SqlData& source, const TextCase& c, EncodingType wideEncoding)
{
    const std::string whole(c.whole);
    const size_t unit = EncodingInfo::GetNumBytesInCodeUnit(wideEncoding);
    // Offset of the byte that carries an ASCII character within its code unit: 0 in little-endian
    // encodings, the last byte in big-endian ones, such as 1 in UTF-16BE.
    const size_t low = ((ENC_UTF_16BE == wideEncoding) || (ENC_UTF_32BE == wideEncoding)) ? unit - 1 : 0;
    // Runs from no room at all to one byte more than the text and its terminator need.
    for (size_t capacity = 0; capacity <= whole.size() + 2; ++capacity)
    {
        const Expected expected = AtCapacity(whole, c.fractionDigits, c.fraction, capacity);
        const std::string name = std::string(c.name) + " capacity " + std::to_string(capacity);
        // The extra byte is a guard just past the bound capacity. It also keeps buffer[0] valid at
        // capacity 0.
        std::vector<char> buffer(capacity + 1, '#');
        SqlCData narrow(SQL_C_CHAR);
        ConversionTest::Bind(narrow, buffer.data(), capacity);
        EXPECT_EQ(expected.result, Describe(Result(Narrow().Convert(source, narrow)))) << name;
        // The converted length is that of the full text without terminator at every capacity,
        // refused ones included, so a caller can learn how much room is needed.
        EXPECT_EQ(whole.size(), narrow.GetConvertedLength()) << name;
        EXPECT_EQ('#', buffer[capacity]) << name;
        if (expected.text.empty())
        {
            // A refused conversion must not leave a partial text behind.
            EXPECT_EQ('#', buffer[0]) << name;
        }
        else
        {
            EXPECT_EQ(expected.text, std::string(buffer.data())) << name;
            // Unlike the converted length, the data length counts the terminator and is limited by
            // the capacity: the 29-character text gives 25 at capacity 25 and 30 at capacity 31.
            EXPECT_EQ(std::min(capacity, whole.size() + 1), narrow.GetDataLength()) << name;
        }

        std::vector<unsigned char> wide(unit * capacity + unit, 0xEE);
        SqlCData wideTarget(SQL_C_WCHAR);
        wideTarget.GetMetadata().SetEncoding(wideEncoding);
        // Binds unit - 1 bytes beyond the whole units. In UTF-32, capacity 5 becomes 23 bytes,
        // which still hold five units, so the prediction for the narrow buffer applies unchanged.
        ConversionTest::Bind(wideTarget, wide.data(), unit * capacity + unit - 1);
        EXPECT_EQ(expected.result, Describe(Result(Wide().Convert(source, wideTarget)))) << name;
        // Lengths are in bytes, not characters.
        EXPECT_EQ(unit * whole.size(), wideTarget.GetConvertedLength()) << name;
        // Goes one step past the text to check the terminating unit as well, and is skipped when
        // nothing should have been written.
        for (size_t i = 0; !expected.text.empty() && i <= expected.text.size(); ++i)
        {
            EXPECT_EQ((i < expected.text.size()) ? expected.text[i] : 0, wide[unit * i + low]) << name << " unit " << i;
        }
    }
}

TEST_F(DatetimeTest, TimestampTextAtEveryCapacityUnderBothSwitches)
{
    // The zero-fraction rows show that the switch matters only at a precision above 0: "zero kept"
    // prints nine zeros, "p0" prints no point. Negative years put a sign before four padded
    // digits, so -1 becomes "-0001" and the text is one character longer.
    const TextCase cases[] = {
        {"p9", 2013, 123456789, 9, false, "2013-04-09 07:05:03.123456789", 9, false},
        {"p9 keep", 2013, 123456789, 9, true, "2013-04-09 07:05:03.123456789", 9, false},
        {"p3 of 9 digits", 2013, 123456789, 3, false, "2013-04-09 07:05:03.123", 3, true},
        {"p1 exact", 2013, 100000000, 1, false, "2013-04-09 07:05:03.1", 1, false},
        {"p1 more digits", 2013, 120000000, 1, false, "2013-04-09 07:05:03.1", 1, true},
        {"zero", 2013, 0, 9, false, "2013-04-09 07:05:03", 0, false},
        {"zero kept", 2013, 0, 9, true, "2013-04-09 07:05:03.000000000", 9, false},
        {"p0", 2013, 0, 0, true, "2013-04-09 07:05:03", 0, false},
        {"small fraction", 2013, 5000000, 3, false, "2013-04-09 07:05:03.005", 3, false},
        {"year -1", -1, 0, 3, false, "-0001-04-09 07:05:03", 0, false},
        {"year 12", 12, 250000000, 2, false, "0012-04-09 07:05:03.25", 2, false},
        {"year -4713", -4713, 0, 0, false, "-4713-04-09 07:05:03", 0, false},
    };
    for (const TextCase& c : cases)
    {
        ConversionUtilities::s_keepZeroTimestampFraction = c.keepZero;
        // Set to the opposite value so that a timestamp conversion reading the time switch would
        // fail the zero-fraction cases.
        ConversionUtilities::s_keepZeroTimeFraction = !c.keepZero;
        SetTimestamp(c.year, 4, 9, 7, 5, 3, c.fraction, c.precision);
        SweepCapacities<TimestampCvt<char*>, TimestampCvt<wchar_t*>>(m_timestamp, c, ENC_UTF_32LE);
        const std::string whole(c.whole);
        const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_VARCHAR);
        SqlVarLengthOwnedType sqlTarget(charType.get());
        // The owned target is given no length beforehand and must end up holding the full text, so
        // the only possible warning is for digits dropped by the precision.
        EXPECT_EQ(c.lostDigits ? "StrRightTrunc" : "ok", Describe(Result(TimestampCvt<char*>().Convert(m_timestamp, sqlTarget)))) << c.name;
        EXPECT_EQ(whole, std::string(static_cast<const char*>(sqlTarget.GetBuffer()))) << c.name;
        EXPECT_EQ(whole.size() + 1, sqlTarget.GetLength()) << c.name;
        // Calls the helper directly on the value. Its result is held but not compared; the check
        // is that the converted length leaves out the terminator that GetLength counts.
        const Result direct(ConvertToChar(*static_cast<TDWTimestamp*>(m_timestamp.GetBuffer()), c.precision, sqlTarget));
        EXPECT_EQ(whole.size(), sqlTarget.GetConvertedLength()) << c.name;
    }
}

TEST_F(DatetimeTest, TimeTextAtEveryCapacityUnderBothSwitches)
{
    // Excess digits are cut, not rounded: 250000000 at precision 1 gives ".2" and counts as a
    // loss.
    const TextCase cases[] = {
        {"p3", 0, 250000000, 3, false, "07:05:03.250", 3, false},
        {"p2", 0, 250000000, 2, false, "07:05:03.25", 2, false},
        {"p1", 0, 250000000, 1, false, "07:05:03.2", 1, true},
        {"zero p6", 0, 0, 6, false, "07:05:03", 0, false},
        {"zero p6 kept", 0, 0, 6, true, "07:05:03.000000", 6, false},
        {"p9", 0, 1, 9, false, "07:05:03.000000001", 9, false},
    };
    for (const TextCase& c : cases)
    {
        ConversionUtilities::s_keepZeroTimeFraction = c.keepZero;
        ConversionUtilities::s_keepZeroTimestampFraction = !c.keepZero;
        SetTime(7, 5, 3, c.fraction, c.precision);
        // Big-endian UTF-16 here and little-endian UTF-32 in the timestamp test exercise both byte
        // positions and both unit sizes.
        SweepCapacities<TimeCvt<char*>, TimeCvt<wchar_t*>>(m_time, c, ENC_UTF_16BE);
    }
}

// Values an SQL source may hold but no text can show, and descriptor
// precisions an application may set, are refused with a result.
TEST_F(DatetimeTest, UnwritableFieldsAndPrecisionsGiveResults)
{
    // Large enough for any text in this test, so the refusals below come from the fields and not
    // from a lack of room.
    char buffer[64];
    SqlCData narrow(SQL_C_CHAR);
    ConversionTest::Bind(narrow, buffer, sizeof(buffer));
    // An hour of three digits does not fit the two-digit field, nor does the year 10000 below fit
    // four digits.
    SetTimestamp(2013, 4, 9, 100, 5, 3, 0, 3);
    EXPECT_EQ("DatetimeFieldOverflow", Describe(Result(TimestampCvt<char*>().Convert(m_timestamp, narrow))));
    SetTimestamp(10000, 4, 9, 7, 5, 3, 0, 3);
    EXPECT_EQ("DatetimeFieldOverflow", Describe(Result(TimestampCvt<char*>().Convert(m_timestamp, narrow))));
    // A billion billionths is a full second and has ten digits, one more than a fraction can show.
    SetTime(7, 5, 3, 1000000000, 9);
    EXPECT_EQ("DatetimeFieldOverflow", Describe(Result(TimeCvt<char*>().Convert(m_time, narrow))));

    SetTimestamp(2013, 4, 9, 7, 5, 3, 123456789, 9);
    // The values lie just below and just above the range 0 to 9, plus the largest a short can
    // hold. The source value is valid, so the precision alone causes the refusal.
    for (short precision : {static_cast<short>(-1), static_cast<short>(10), static_cast<short>(32767)})
    {
        SqlCData structure(SQL_C_TYPE_TIMESTAMP);
        tagTIMESTAMP_STRUCT value = {};
        structure.SetDataBuffer(&value);
        structure.GetMetadata().SetPrecision(precision);
        EXPECT_EQ("DatetimeFieldOverflow", Describe(Result(TimestampCvt<tagTIMESTAMP_STRUCT>().Convert(m_timestamp, structure)))) << precision;
        // The structure started zeroed, so a year of 0 shows that the refused conversion stored
        // nothing there.
        EXPECT_EQ(0, value.year) << precision;

        // Here the precision belongs to the source descriptor. The fraction is 0, so the refusal
        // does not depend on digits being lost.
        tagTIMESTAMP_STRUCT parameter = {2013, 4, 9, 7, 5, 3, 0};
        SqlCData source(SQL_C_TYPE_TIMESTAMP);
        source.SetDataBuffer(&parameter);
        source.GetMetadata().SetPrecision(precision);
        const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_VARCHAR);
        SqlVarLengthOwnedType text(charType.get());
        EXPECT_EQ("DatetimeFieldOverflow", Describe(Result(TimestampCvt<char*>().Convert(source, text)))) << precision;

        SqlCData timeTarget(SQL_C_TYPE_TIMESTAMP);
        timeTarget.SetDataBuffer(&value);
        timeTarget.GetMetadata().SetPrecision(precision);
        EXPECT_EQ("DatetimeFieldOverflow", Describe(Result(TimeCvt<tagTIMESTAMP_STRUCT>().Convert(m_time, timeTarget)))) << precision;
    }
}

TEST_F(DatetimeTest, SqlTimestampIntoDatetimeTargets)
{
    SetTimestamp(2013, 4, 9, 0, 0, 1, 987654321, 9);
    const std::unique_ptr<SqlTypeMetadata> target3 = KernelTest::Metadata(SQL_TYPE_TIMESTAMP);
    target3->SetPrecision(3);
    SqlFixedLengthType<TDWTimestamp> timestamp(target3.get());
    // The digits past the target's precision are cut: 987654321 at precision 3 becomes 987000000.
    // The "~1" is the fractional truncation specifier that Describe appends.
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimestampCvt<TDWTimestamp>().Convert(m_timestamp, timestamp))));
    EXPECT_EQ(987000000u, static_cast<TDWTimestamp*>(timestamp.GetBuffer())->m_fraction);
    EXPECT_EQ(16u, timestamp.GetConvertedLength());

    const std::unique_ptr<SqlTypeMetadata> time6 = KernelTest::Metadata(SQL_TYPE_TIME);
    time6->SetPrecision(6);
    SqlFixedLengthType<TDWTime> time(time6.get());
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimestampCvt<TDWTime>().Convert(m_timestamp, time))));
    EXPECT_EQ(987654000u, static_cast<TDWTime*>(time.GetBuffer())->m_fraction);
    EXPECT_EQ(1, static_cast<TDWTime*>(time.GetBuffer())->m_second);
    EXPECT_EQ(12u, time.GetConvertedLength());

    const std::unique_ptr<SqlTypeMetadata> dateType = KernelTest::Metadata(SQL_TYPE_DATE);
    SqlFixedLengthType<TDWDate> date(dateType.get());
    // A date has no place for 00:00:01.987654321, and losing it is a warning rather than an error
    // for an SQL source.
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimestampCvt<TDWDate>().Convert(m_timestamp, date))));
    EXPECT_EQ(9, static_cast<TDWDate*>(date.GetBuffer())->Day);

    tagDATE_STRUCT cDate = {};
    SqlCData dateTarget(SQL_C_TYPE_DATE);
    dateTarget.SetDataBuffer(&cDate);
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimestampCvt<tagDATE_STRUCT>().Convert(m_timestamp, dateTarget))));
    EXPECT_EQ(2013, cDate.year);
    EXPECT_EQ(6u, dateTarget.GetConvertedLength());
    // At exactly midnight the date conversion loses nothing, so the same target now gives no
    // warning.
    SetTimestamp(2013, 4, 9, 0, 0, 0, 0, 9);
    EXPECT_EQ("ok", Describe(Result(TimestampCvt<tagDATE_STRUCT>().Convert(m_timestamp, dateTarget))));

    SetTimestamp(2013, 4, 9, 7, 5, 3, 123456789, 9);
    tagTIMESTAMP_STRUCT cTimestamp = {};
    SqlCData timestampTarget(SQL_C_TYPE_TIMESTAMP);
    timestampTarget.SetDataBuffer(&cTimestamp);
    // No precision is set on this descriptor, and six fraction digits come through.
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimestampCvt<tagTIMESTAMP_STRUCT>().Convert(m_timestamp, timestampTarget))));
    EXPECT_EQ(123456000u, cTimestamp.fraction);
    EXPECT_EQ(7, cTimestamp.hour);

    tagTIME_STRUCT cTime = {};
    SqlCData timeTarget(SQL_C_TYPE_TIME);
    timeTarget.SetDataBuffer(&cTime);
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimestampCvt<tagTIME_STRUCT>().Convert(m_timestamp, timeTarget))));
    EXPECT_EQ(3, cTime.second);
    EXPECT_EQ(6u, timeTarget.GetConvertedLength());
}

// Application timestamps are validated on every way into an SQL value.
TEST_F(DatetimeTest, ApplicationTimestampsAreValidated)
{
    // One application value with the result expected from each of the four SQL target types.
    struct Case
    {
        const char* name;
        tagTIMESTAMP_STRUCT value;
        const char* timestamp;
        const char* time;
        const char* date;
        const char* text;
    };
    // At precision 3 a value can be well formed and still not fit. "with time" is an error for a
    // date, where an SQL source only gets a warning, and "fine fraction" has digits past the
    // third. The last three rows break a field's range, and even the time target refuses February
    // 30, although it keeps no date.
    const Case cases[] = {
        {"valid", {2013, 4, 9, 0, 0, 0, 0}, "ok", "ok", "ok", "ok"},
        {"with time", {2013, 4, 9, 7, 5, 3, 0}, "ok", "ok", "DatetimeFieldOverflow", "ok"},
        {"fine fraction", {2013, 4, 9, 7, 5, 3, 123456789}, "DatetimeFieldOverflow", "DatetimeFieldOverflow", "DatetimeFieldOverflow",
         "StrRightTruncErr"},
        {"February 30", {2013, 2, 30, 0, 0, 0, 0}, "DatetimeFieldOverflow", "InvalidDatetimeValue", "InvalidDatetimeValue",
         "DatetimeFieldOverflow"},
        {"hour 24", {2013, 4, 9, 24, 0, 0, 0}, "DatetimeFieldOverflow", "InvalidDatetimeValue", "InvalidDatetimeValue",
         "DatetimeFieldOverflow"},
        {"fraction of a second or more", {2013, 4, 9, 0, 0, 0, 1000000000}, "DatetimeFieldOverflow", "InvalidDatetimeValue",
         "InvalidDatetimeValue", "DatetimeFieldOverflow"},
    };
    for (const Case& c : cases)
    {
        tagTIMESTAMP_STRUCT parameter = c.value;
        SqlCData source(SQL_C_TYPE_TIMESTAMP);
        source.SetDataBuffer(&parameter);
        source.GetMetadata().SetPrecision(3);

        const std::unique_ptr<SqlTypeMetadata> timestampType = KernelTest::Metadata(SQL_TYPE_TIMESTAMP);
        timestampType->SetPrecision(3);
        SqlFixedLengthType<TDWTimestamp> timestamp(timestampType.get());
        // A copy of the untouched contents, to compare with after a refusal.
        const TDWTimestamp before = *static_cast<TDWTimestamp*>(timestamp.GetBuffer());
        EXPECT_EQ(c.timestamp, Describe(Result(TimestampCvt<TDWTimestamp>().Convert(source, timestamp)))) << c.name;
        const TDWTimestamp& stored = *static_cast<TDWTimestamp*>(timestamp.GetBuffer());
        // The branch follows validity, not the result: a value that passes Validate must be stored
        // in full even if the conversion reports an error. The cast relies on both structures
        // having the same layout, as does the comparison of 16 bytes.
        if (TDWTimestamp::Validate(*reinterpret_cast<const TDWTimestamp*>(&parameter)))
        {
            EXPECT_EQ(0, std::memcmp(&stored, &parameter, 16)) << c.name << ": the value is copied";
        }
        else
        {
            EXPECT_TRUE(before == stored) << c.name << ": nothing is stored";
        }

        const std::unique_ptr<SqlTypeMetadata> timeType = KernelTest::Metadata(SQL_TYPE_TIME);
        timeType->SetPrecision(3);
        SqlFixedLengthType<TDWTime> time(timeType.get());
        EXPECT_EQ(c.time, Describe(Result(TimestampCvt<TDWTime>().Convert(source, time)))) << c.name;

        const std::unique_ptr<SqlTypeMetadata> dateType = KernelTest::Metadata(SQL_TYPE_DATE);
        SqlFixedLengthType<TDWDate> date(dateType.get());
        EXPECT_EQ(c.date, Describe(Result(TimestampCvt<TDWDate>().Convert(source, date)))) << c.name;

        const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_VARCHAR);
        SqlVarLengthOwnedType text(charType.get());
        EXPECT_EQ(c.text, Describe(Result(TimestampCvt<char*>().Convert(source, text)))) << c.name;
    }
}

TEST_F(DatetimeTest, TimeIntoDatetimeTargetsTakesTodaysDate)
{
    // Half a second before midnight, so rounding up would change the second, the day and the rest
    // of the time.
    SetTime(23, 59, 59, 500000000, 1);
    tagTIMESTAMP_STRUCT cTimestamp = {};
    SqlCData timestampTarget(SQL_C_TYPE_TIMESTAMP);
    timestampTarget.SetDataBuffer(&cTimestamp);
    // Precision 0 drops the .5; the checks for second 59 and day 9 show that it is cut and not
    // carried.
    timestampTarget.GetMetadata().SetPrecision(0);
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimeCvt<tagTIMESTAMP_STRUCT>().Convert(m_time, timestampTarget))));
    EXPECT_EQ(2013, cTimestamp.year);
    EXPECT_EQ(4, cTimestamp.month);
    EXPECT_EQ(9, cTimestamp.day);
    EXPECT_EQ(59, cTimestamp.second);
    EXPECT_EQ(0u, cTimestamp.fraction);
    EXPECT_EQ(16u, timestampTarget.GetConvertedLength());

    tagTIME_STRUCT cTime = {};
    SqlCData timeTarget(SQL_C_TYPE_TIME);
    timeTarget.SetDataBuffer(&cTime);
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimeCvt<tagTIME_STRUCT>().Convert(m_time, timeTarget))));
    EXPECT_EQ(23, cTime.hour);

    const std::unique_ptr<SqlTypeMetadata> time0 = KernelTest::Metadata(SQL_TYPE_TIME);
    time0->SetPrecision(0);
    SqlFixedLengthType<TDWTime> time(time0.get());
    EXPECT_EQ("FractionalTrunc~1", Describe(Result(TimeCvt<TDWTime>().Convert(m_time, time))));
    EXPECT_EQ(0u, static_cast<TDWTime*>(time.GetBuffer())->m_fraction);

    struct StructureCase
    {
        tagTIME_STRUCT value;
        const char* result;
    };
    // Seconds up to 61 are valid in an ODBC time structure, for leap seconds, while hour 24 and
    // minute 60 are out of range.
    const StructureCase structures[] = {
        {{24, 0, 0}, "DatetimeFieldOverflow"},
        {{23, 60, 0}, "DatetimeFieldOverflow"},
        {{23, 59, 61}, "ok"},
        {{7, 5, 3}, "ok"},
    };
    for (const StructureCase& c : structures)
    {
        tagTIME_STRUCT parameter = c.value;
        SqlCData source(SQL_C_TYPE_TIME);
        source.SetDataBuffer(&parameter);
        const std::unique_ptr<SqlTypeMetadata> timestampType = KernelTest::Metadata(SQL_TYPE_TIMESTAMP);
        SqlFixedLengthType<TDWTimestamp> timestamp(timestampType.get());
        // A known starting value, so that a refused conversion can be seen to leave the length
        // alone.
        timestamp.SetConvertedLength(0);
        EXPECT_EQ(c.result, Describe(Result(TimeCvt<TDWTimestamp>().Convert(source, timestamp)))) << c.value.hour;
        if (0 == std::strcmp("ok", c.result))
        {
            const TDWTimestamp& stored = *static_cast<TDWTimestamp*>(timestamp.GetBuffer());
            EXPECT_EQ(2013, stored.m_year);
            EXPECT_EQ(9, stored.m_day);
            EXPECT_EQ(c.value.second, stored.m_second);
            EXPECT_EQ(0u, stored.m_fraction);
            EXPECT_EQ(16u, timestamp.GetConvertedLength());
        }
        else
        {
            EXPECT_EQ(0u, timestamp.GetConvertedLength());
        }
        const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_VARCHAR);
        SqlVarLengthOwnedType text(charType.get());
        // With zeros kept, precision 3 appends ".000" to a structure that has no fraction, giving
        // the 12 characters of "07:05:03.000" checked below.
        source.GetMetadata().SetPrecision(3);
        ConversionUtilities::s_keepZeroTimeFraction = true;
        EXPECT_EQ(c.result, Describe(Result(TimeCvt<char*>().Convert(source, text))));
        if (0 == std::strcmp("ok", c.result))
        {
            EXPECT_EQ(12u, std::strlen(static_cast<const char*>(text.GetBuffer())));
        }
    }
}

TEST_F(DatetimeTest, UnservedDirectionsThrowAndLeaveTheTargetAlone)
{
    tagTIMESTAMP_STRUCT value = {};
    SqlCData cTimestamp(SQL_C_TYPE_TIMESTAMP);
    cTimestamp.SetDataBuffer(&value);
    // The template argument names the type to be written, so an SQL type cannot serve a C target,
    // nor a C structure an SQL holder. Such a mismatch throws instead of returning a result.
    EXPECT_THROW(TimestampCvt<TDWTimestamp>().Convert(m_timestamp, cTimestamp), InvalidOperationException);
    SqlFixedLengthType<TDWTimestamp> target(m_timestampType.get());
    EXPECT_THROW(TimestampCvt<tagTIMESTAMP_STRUCT>().Convert(m_timestamp, target), InvalidOperationException);
    EXPECT_THROW(TimestampCvt<tagDATE_STRUCT>().Convert(cTimestamp, target), InvalidOperationException);
    EXPECT_THROW(TimeCvt<TDWTime>().Convert(m_time, cTimestamp), InvalidOperationException);
    EXPECT_THROW(TimeCvt<tagTIME_STRUCT>().Convert(m_time, m_time), InvalidOperationException);

    // A null source gives no result and makes the target null. The length of 3 is a marker that
    // must survive, as no value was converted.
    m_timestamp.SetNull(true);
    target.SetConvertedLength(3);
    EXPECT_EQ(nullptr, Result(TimestampCvt<TDWTimestamp>().Convert(m_timestamp, target)));
    EXPECT_TRUE(target.IsNull());
    EXPECT_EQ(3u, target.GetConvertedLength());
}

// Run under ThreadSanitizer: many threads date times of day with the system
// clock at once.
TEST(DatetimeClockTest, ConcurrentTimesOfDayTakeTheLocalDate)
{
    // A plain TEST has no fixture to do this setup, so it must happen here before the threads
    // create metadata.
    TypedDataTest::EnsureTypedDataSingletons();
    // Packs a date into one number that sorts like the calendar: 2013-04-09 becomes 20130409.
    const auto dayNumber = [](const LocalDateClock::Date& date) { return date.Year * 10000 + date.Month * 100 + date.Day; };
    const int before = dayNumber(LocalDateClock::SystemToday());
    std::vector<std::thread> threads;
    // Each thread writes only its own slot and the vectors are never resized, so no lock is
    // needed.
    std::vector<int> failures(8, 0);
    // Starts above any packed date with a four-digit year, as `latest` starts below, so the first
    // conversion replaces both.
    std::vector<int> earliest(8, 99999999);
    std::vector<int> latest(8, 0);
    for (int t = 0; t < 8; ++t)
    {
        // The index is captured by value because the loop changes it; the vectors are captured by
        // reference and outlive the threads, which are joined below.
        threads.emplace_back([t, &failures, &earliest, &latest] {
            const std::unique_ptr<SqlTypeMetadata> timeType = KernelTest::Metadata(SQL_TYPE_TIME);
            const std::unique_ptr<SqlTypeMetadata> timestampType = KernelTest::Metadata(SQL_TYPE_TIMESTAMP);
            // Metadata, holders and converter belong to the thread, leaving the clock as the state
            // under test. The time of day is never set, as only the date is compared.
            SqlFixedLengthType<TDWTime> source(timeType.get());
            SqlFixedLengthType<TDWTimestamp> target(timestampType.get());
            TimeCvt<TDWTimestamp> converter;
            for (int i = 0; i < 2000; ++i)
            {
                const Result result(converter.Convert(source, target));
                const TDWTimestamp& value = *static_cast<TDWTimestamp*>(target.GetBuffer());
                const int day = value.m_year * 10000 + value.m_month * 100 + value.m_day;
                // Failures are counted here and asserted after the join, on the main thread.
                failures[t] += (nullptr != result) ? 1 : 0;
                earliest[t] = std::min(earliest[t], day);
                latest[t] = std::max(latest[t], day);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // All threads must finish before the slots are read and before the closing date is taken,
        // or a conversion could yield a later day than `after`.
        thread.join();
    }
    // Midnight may pass during the run.
    const int after = dayNumber(LocalDateClock::SystemToday());
    for (int t = 0; t < 8; ++t)
    {
        EXPECT_EQ(0, failures[t]) << "thread " << t;
        // Every date must lie between the two samples, so a run that crosses from 20130409 to
        // 20130410 accepts either day.
        EXPECT_LE(before, earliest[t]) << "thread " << t;
        EXPECT_GE(after, latest[t]) << "thread " << t;
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
