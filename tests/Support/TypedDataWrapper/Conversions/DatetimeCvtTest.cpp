/*
 * Runs the date, time and timestamp converters over tables of texts and values, and compares the
 * outcome name, the stored fields and the reported lengths. Many texts are converted twice, as
 * column data and as an application parameter, because lost digits or a lost time are a warning
 * for a column but an error for a parameter. IntoSql handles the targets that need a fraction
 * precision. A text with only a time takes its date from LocalDateClock, so the timestamp test
 * installs a fixed date before it converts anything, while the thread test uses the system date.
 */
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/Conversions/CharToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/DateCvt.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class DatetimeCvtTest : public ConversionFixture
{
protected:
    // Runs a text conversion into an SQL holder of the given type and
    // precision.
    template <typename T, typename Converter>
    static FixedOutcome<T> IntoSql(Converter& converter, const std::string& text, short type, short precision,
                                   bool fromApplication)
    {
        // The target reads its type and precision through this metadata, so the precision is set
        // before the conversion, and the pointer is declared before the target so that it is
        // destroyed after it.
        std::unique_ptr<SqlTypeMetadata> metadata(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                type, false, TDW_BUFFER_OWNED));
        metadata->SetPrecision(precision);
        SqlFixedLengthType<T> target(metadata.get());
        // The filler makes an untouched target recognisable. Without it, a failed conversion could
        // not be told from one that stored zeros.
        std::memset(target.GetBuffer(), 0xA5, sizeof(T));
        Result result;
        if (fromApplication)
        {
            // SetDataBuffer is given a writable pointer, so the const text is copied. For an empty
            // text &copy[0] is still valid and the length is 0.
            std::string copy = text;
            SqlCData source(SQL_C_CHAR);
            source.SetDataBuffer(&copy[0]);
            source.SetDataLength(copy.size());
            // One converter object serves both branches. The cast selects the interface, and with
            // it the stricter rules for application parameters.
            result.reset(static_cast<ICToSqlConverter&>(converter).Convert(source, target));
        }
        else
        {
            TextValue source(text, ENC_UTF_8);
            result.reset(static_cast<ISqlToSqlConverter&>(converter).Convert(source.Holder(), target));
        }
        // The value is copied out because the target and its buffer end with this function.
        T out;
        std::memcpy(&out, target.GetBuffer(), sizeof(T));
        unsigned char filler[sizeof(T)];
        std::memset(filler, 0xA5, sizeof(T));
        // The second member says whether the converter wrote anything: it is true as soon as one
        // byte differs from the 0xA5 filler.
        return {Describe(result), 0 != std::memcmp(&out, filler, sizeof(T)), out,
                target.GetConvertedLength()};
    }
};

// A fixed date handed to FixedToday as a function, so a timestamp built from a time alone has a
// date the test can predict.
LocalDateClock::Date Midsummer()
{
    return LocalDateClock::Date{2031, 6, 21};
}

const char* OK = "ok";
const char* CAST = "InvalidCharValForCast";
const char* RANGE = "NumericValOutOfRange";
// The ending tells which way the cut moved the value. Dropping digits of a positive value lowers
// it and gives ~1, while negative numbers in the numeric tests give ~0.
const char* CUT = "FractionalTrunc~1";
const char* OVERFLOW = "DatetimeFieldOverflow";

// One text with its outcome as a column and as a parameter. The date fields are compared only when
// the column conversion stores a value, so failing rows leave them at zero.
struct DateCase
{
    std::string text;
    const char* fromColumn;
    const char* fromParameter;
    short year;
    unsigned short month;
    unsigned short day;
};

TEST_F(DatetimeCvtTest, DateTextsWithEscapesLeapYearsAndNegativeYears)
{
    // 1900 divides by 100 but not by 400, so its 29 February fails while that of 2000 passes.
    // Dropping 10:30:00 loses data and is reported, but dropping 00:00:00 loses nothing. Empty and
    // blank texts give different outcomes for a column and a parameter.
    const DateCase cases[] = {
        {"2000-02-29", OK, OK, 2000, 2, 29},
        {"1999-02-29", CAST, CAST, 0, 0, 0},
        {"1900-02-29", CAST, CAST, 0, 0, 0},
        {"2024-02-29", OK, OK, 2024, 2, 29},
        {"0000-01-01", CAST, CAST, 0, 0, 0},
        {"2000-13-01", CAST, CAST, 0, 0, 0},
        {"-0044-03-15", OK, OK, -44, 3, 15},
        {"-4713-01-01", OK, OK, -4713, 1, 1},
        {"{d '2024-01-15'}", OK, OK, 2024, 1, 15},
        {"  {d '2024-01-15'}  ", OK, OK, 2024, 1, 15},
        {"{D '2024-01-15'}", RANGE, CAST, 0, 0, 0},
        {"{d '2024-01-15'", CAST, CAST, 0, 0, 0}, // not longer than the escape threshold
        {"{d '2024-01-15' '", RANGE, CAST, 0, 0, 0},
        {"{2024-01-15}", CAST, CAST, 0, 0, 0},
        {"2024-01-15 10:30:00", CUT, OVERFLOW, 2024, 1, 15},
        {"2024-01-15 00:00:00", OK, OK, 2024, 1, 15},
        {"10:30:00", CAST, CAST, 0, 0, 0},
        {"", RANGE, CAST, 0, 0, 0},
        {"   ", RANGE, CAST, 0, 0, 0},
        {"2024-1-15", CAST, CAST, 0, 0, 0},
        {"+024-01-15", CAST, CAST, 0, 0, 0},
    };
    CharToDateCvt<char*> narrow;
    CharToDateCvt<wchar_t*> wide;
    for (const DateCase& c : cases)
    {
        const FixedOutcome<DATE_STRUCT> column = TextToFixed<DATE_STRUCT>(narrow, c.text, ENC_UTF_8, false);
        const FixedOutcome<TDWDate> parameter = TextToFixed<TDWDate>(narrow, c.text, ENC_UTF_8, true);
        // The same text in UTF-16LE must give the same outcome through the wide converter as
        // through the narrow one.
        const FixedOutcome<DATE_STRUCT> wideColumn =
            TextToFixed<DATE_STRUCT>(wide, Encode(c.text, ENC_UTF_16LE), ENC_UTF_16LE, false);
        EXPECT_EQ(c.fromColumn, column.result) << c.text;
        EXPECT_EQ(c.fromParameter, parameter.result) << c.text;
        EXPECT_EQ(c.fromColumn, wideColumn.result) << c.text;
        // DATE_STRUCT has three two-byte fields. The length is expected for failing rows too.
        EXPECT_EQ(6u, column.convertedLength);
        // This compares pointers, not characters, so rows of the table must use the named
        // constants. An equal literal written in place could count as not stored.
        const bool stored = (c.fromColumn == OK) || (c.fromColumn == CUT);
        EXPECT_EQ(stored, column.written) << c.text;
        if (stored)
        {
            EXPECT_EQ(c.year, column.value.year) << c.text;
            EXPECT_EQ(c.month, column.value.month) << c.text;
            EXPECT_EQ(c.day, column.value.day) << c.text;
        }
    }
}

// One time text for a target with the given number of fraction digits. Hour and fraction are
// compared only when the column conversion stores a value.
struct TimeCase
{
    std::string text;
    short precision;
    const char* fromColumn;
    const char* fromParameter;
    unsigned short hour;
    unsigned int fraction; // as stored from a column
};

TEST_F(DatetimeCvtTest, TimeTextsKeepOnlyTheirTargetsFractionDigits)
{
    // Fractions are stored in billionths whatever the precision: .123456 at precision 3 keeps 123
    // and is stored as 123000000. Second 61 is accepted but hour 24 is not, and ten fraction
    // digits fail even at precision 9. A date in front of the time is dropped without a warning,
    // but a date alone is no time.
    const TimeCase cases[] = {
        {"23:59:61", 0, OK, OK, 23, 0},
        {"24:00:00", 0, CAST, CAST, 0, 0},
        {"2024-01-15 10:30:00", 0, OK, OK, 10, 0},
        {"2024-01-15", 0, CAST, CAST, 0, 0},
        {"2024-01-15 00:00:00", 0, OK, OK, 0, 0},
        {"{t '10:30:00'}", 0, OK, OK, 10, 0},
        {"{t '10:30:00'", 0, CAST, CAST, 0, 0},
        {"{t '10:30:00 '", 0, RANGE, CAST, 0, 0},
        {"10:30:00.5", 0, CUT, OVERFLOW, 10, 0},
        {"10:30:00.123456", 3, CUT, OVERFLOW, 10, 123000000},
        {"10:30:00.123", 3, OK, OK, 10, 123000000},
        {"10:30:00.1234567890", 9, CAST, CAST, 0, 0},
        {"10:30", 0, CAST, CAST, 0, 0},
    };
    CharToTimeCvt<char*> converter;
    for (const TimeCase& c : cases)
    {
        const FixedOutcome<TDWTime> column =
            IntoSql<TDWTime>(converter, c.text, SQL_TYPE_TIME, c.precision, false);
        const FixedOutcome<TDWTime> parameter =
            IntoSql<TDWTime>(converter, c.text, SQL_TYPE_TIME, c.precision, true);
        EXPECT_EQ(c.fromColumn, column.result) << c.text;
        EXPECT_EQ(c.fromParameter, parameter.result) << c.text;
        EXPECT_EQ(12u, column.convertedLength);
        if ((OK == column.result) || (CUT == column.result))
        {
            EXPECT_EQ(c.hour, column.value.m_hour) << c.text;
            EXPECT_EQ(c.fraction, column.value.m_fraction) << c.text;
        }
    }
    // TIME_STRUCT has no field for a fraction, so the .5 is cut with a warning while the other
    // fields are kept.
    const FixedOutcome<TIME_STRUCT> structure =
        TextToFixed<TIME_STRUCT>(converter, "10:30:00.5", ENC_UTF_8, false);
    EXPECT_EQ(CUT, structure.result);
    EXPECT_EQ(10, structure.value.hour);
    EXPECT_EQ(30, structure.value.minute);
    EXPECT_EQ(0, structure.value.second);
    EXPECT_EQ(6u, structure.convertedLength);
}

TEST_F(DatetimeCvtTest, TimestampTextsFractionCutsAndTheInjectedClock)
{
    // This has to be in place before the time-only text is converted, and it stays in scope for
    // the whole test.
    const FixedToday today(Midsummer);
    CharToTimestampCvt<char*> converter;
    const FixedOutcome<TDWTimestamp> cut =
        IntoSql<TDWTimestamp>(converter, "2024-01-15 10:30:00.123456", SQL_TYPE_TIMESTAMP, 3, false);
    EXPECT_EQ(CUT, cut.result);
    EXPECT_EQ(123000000u, cut.value.m_fraction);
    EXPECT_EQ(16u, cut.convertedLength);
    EXPECT_EQ(
        OVERFLOW,
        IntoSql<TDWTimestamp>(converter, "2024-01-15 10:30:00.123456", SQL_TYPE_TIMESTAMP, 3, true).result);
    // Six fraction digits exceed precision 3, but the dropped ones are zeros. Nothing is lost, so
    // even a parameter passes.
    EXPECT_EQ(
        OK,
        IntoSql<TDWTimestamp>(converter, "2024-01-15 10:30:00.000000", SQL_TYPE_TIMESTAMP, 3, true).result);

    const FixedOutcome<TDWTimestamp> timeOnly =
        IntoSql<TDWTimestamp>(converter, "10:30:00", SQL_TYPE_TIMESTAMP, 6, false);
    EXPECT_EQ(OK, timeOnly.result);
    EXPECT_EQ(2031, timeOnly.value.m_year);
    EXPECT_EQ(6, timeOnly.value.m_month);
    EXPECT_EQ(21, timeOnly.value.m_day);
    EXPECT_EQ(10, timeOnly.value.m_hour);

    const FixedOutcome<TDWTimestamp> escaped =
        IntoSql<TDWTimestamp>(converter, "  {ts '2024-01-15 10:30:00'}  ", SQL_TYPE_TIMESTAMP, 0, false);
    EXPECT_EQ(OK, escaped.result);
    EXPECT_EQ(30, escaped.value.m_minute);
    // A date without a time becomes midnight, and the year may be negative.
    const FixedOutcome<TDWTimestamp> dateOnly =
        IntoSql<TDWTimestamp>(converter, "-0001-12-31", SQL_TYPE_TIMESTAMP, 0, false);
    EXPECT_EQ(OK, dateOnly.result);
    EXPECT_EQ(-1, dateOnly.value.m_year);
    EXPECT_EQ(0, dateOnly.value.m_hour);
    EXPECT_EQ(CAST,
              IntoSql<TDWTimestamp>(converter, "2023-02-29 10:00:00", SQL_TYPE_TIMESTAMP, 0, false).result);
    EXPECT_EQ(
        RANGE,
        IntoSql<TDWTimestamp>(converter, "{TS '2024-01-15 10:30:00'}", SQL_TYPE_TIMESTAMP, 0, false).result);

    // An application precision out of 0-9 is kept to the nine digits there are.
    SqlCData target(SQL_C_TYPE_TIMESTAMP);
    TIMESTAMP_STRUCT structure = {};
    Bind(target, &structure, sizeof(structure));
    target.GetMetadata().SetPrecision(250);
    TextValue source("2024-01-15 10:30:00.987654321", ENC_UTF_8);
    EXPECT_EQ(nullptr, Result(converter.Convert(source.Holder(), target)));
    EXPECT_EQ(987654321u, structure.fraction);
    // A precision below zero acts as zero digits. The target still holds 987654321 from the
    // conversion before, so a fraction of 0 proves that it was overwritten.
    target.GetMetadata().SetPrecision(-3);
    EXPECT_EQ(CUT, Describe(Result(converter.Convert(source.Holder(), target))));
    EXPECT_EQ(0u, structure.fraction);
}

TEST_F(DatetimeCvtTest, TimeOnlyTextsReadTheClockSafelyFromManyThreads)
{
    CharToTimestampCvt<char*> converter;
    const LocalDateClock::Date system = LocalDateClock::SystemToday();
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the vector is not resized while they run, so no
    // lock is needed.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 200; ++i)
                {
                    TextValue source("12:00:00", ENC_UTF_8);
                    SqlCData target(SQL_C_TYPE_TIMESTAMP);
                    // Zeros make a failed conversion visible: hour 0 is not 12, so it counts as a
                    // mismatch although the result itself is not looked at.
                    TIMESTAMP_STRUCT value = {};
                    Bind(target, &value, sizeof(value));
                    Result(converter.Convert(source.Holder(), target));
                    // Around New Year's midnight the date may move on.
                    const bool today = (value.year == system.Year) || (value.year == system.Year + 1);
                    mismatches[t] += (today && (12 == value.hour)) ? 0 : 1;
                }
            });
    }
    // The threads hold references to locals of this test, so they must end before those go out of
    // scope and before the counts are read.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, mismatches[0] + mismatches[1] + mismatches[2] + mismatches[3]);
}

TEST_F(DatetimeCvtTest, DatesBecomeTextBytesAndTimestamps)
{
    DateCvt<char*> toChar;
    // Eleven bytes are just enough: ten characters and the terminator. The converted length leaves
    // the terminator out, the data length includes it.
    const TextOutcome text = SqlToCText(toChar, TDWDate(2024, 3, 5), 11, ENC_UTF_8);
    EXPECT_EQ(OK, text.result);
    EXPECT_EQ(std::string("2024-03-05\0", 11), text.bytes.substr(0, 11));
    EXPECT_EQ(10u, text.convertedLength);
    EXPECT_EQ(11u, text.dataLength);
    // One byte less leaves no room for the terminator. The '#' filler shows that nothing was
    // written, not even a shortened date, while the data length still tells the caller that 11
    // bytes are needed.
    const TextOutcome tooShort = SqlToCText(toChar, TDWDate(2024, 3, 5), 10, ENC_UTF_8);
    EXPECT_EQ(RANGE, tooShort.result);
    EXPECT_EQ(std::string(14, '#'), tooShort.bytes);
    EXPECT_EQ(11u, tooShort.dataLength);
    EXPECT_EQ(std::string("-0044-03-15\0", 12),
              SqlToCText(toChar, TDWDate(-44, 3, 15), 12, ENC_UTF_8).bytes.substr(0, 12));
    EXPECT_EQ(std::string("0007-01-01"),
              SqlToCText(toChar, TDWDate(7, 1, 1), 11, ENC_UTF_8).bytes.substr(0, 10));

    // 30 February does not exist. Conversion to text checks the date and refuses it, while
    // conversion to bytes copies the fields as they are.
    TDWDate impossible;
    impossible.Year = 2023;
    impossible.Month = 2;
    impossible.Day = 30;
    EXPECT_EQ(OVERFLOW, SqlToCText(toChar, impossible, 20, ENC_UTF_8).result);
    DateCvt<unsigned char*> toBinary;
    const TextOutcome bytes = SqlToCText(toBinary, impossible, 6, ENC_UTF_8);
    EXPECT_EQ(OK, bytes.result);
    // Three little-endian two-byte fields: 2023 is 0x07E7, then 2, then 30 as 0x1E. The explicit
    // length 6 keeps the zero bytes in the expected string.
    EXPECT_EQ(std::string("\xE7\x07\x02\x00\x1E\x00", 6), bytes.bytes.substr(0, 6));
    EXPECT_EQ(RANGE, SqlToCText(toBinary, impossible, 5, ENC_UTF_8).result);

    DateCvt<wchar_t*> toWChar;
    FixedValue<TDWDate> source(TDWDate(2024, 3, 5));
    TextValue wide("", ENC_UTF_16LE, SQL_WVARCHAR);
    EXPECT_EQ(nullptr, Result(toWChar.Convert(source, wide.Holder())));
    // Eleven two-byte units including the terminator make 22 bytes. The converted length counts
    // ten of them.
    EXPECT_EQ(22u, wide.Holder().GetLength());
    EXPECT_EQ(20u, wide.Holder().GetConvertedLength());
    EXPECT_EQ(Encode("2024-03-05", ENC_UTF_16LE) + std::string(2, '\0'),
              std::string(static_cast<char*>(wide.Holder().GetBuffer()), 22));

    DateCvt<TIMESTAMP_STRUCT> toStructure;
    const FixedOutcome<TIMESTAMP_STRUCT> midnight =
        SqlToC<TIMESTAMP_STRUCT>(toStructure, TDWDate(2024, 3, 5));
    EXPECT_EQ(2024, midnight.value.year);
    EXPECT_EQ(0, midnight.value.hour);
    EXPECT_EQ(0u, midnight.value.fraction);
    EXPECT_EQ(16u, midnight.convertedLength);

    DateCvt<TDWTimestamp> toTimestamp;
    // A date from the application is checked before it becomes a timestamp, but the same
    // impossible date from an SQL holder passes unchecked.
    DATE_STRUCT bad = {2023, 2, 30};
    EXPECT_EQ(OVERFLOW, CToSql<TDWTimestamp>(toTimestamp, bad, SQL_C_TYPE_DATE).result);
    EXPECT_EQ(OK, SqlToSql<TDWTimestamp>(toTimestamp, impossible).result);
    SqlCData cTarget(SQL_C_TYPE_TIMESTAMP);
    // These converters serve one kind of target each: this one refuses application data, and
    // toStructure below refuses an SQL holder.
    EXPECT_THROW(toTimestamp.Convert(source, cTarget), InvalidOperationException);
    SqlFixedLengthType<TDWTimestamp> sqlTarget(nullptr);
    EXPECT_THROW(toStructure.Convert(source, sqlTarget), InvalidOperationException);
}

} // namespace
} // namespace Support
} // namespace Orvex
