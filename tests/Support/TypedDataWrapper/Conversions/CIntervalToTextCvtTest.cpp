/*
 * Checks the text that C interval structures become in narrow and wide SQL character targets. Each
 * table case goes through ConvertToText, which fills the structure, converts it into an owned
 * buffer and returns the text, or the key of the refusal, together with both lengths. The table
 * compares exact texts with padding of the leading field off and on; the later tests cover huge
 * precisions, encodings, starting capacities, refusals and NULL. Padding is a static switch shared
 * by all conversions, so it has to be set before converting, and the fixture's guard puts it back.
 */
#include "Support/TypedDataWrapper/Conversions/CIntervalToSqlTestSupport.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using IntervalTest::CFields;
using IntervalTest::CInterval;
using IntervalTest::Fill;
using IntervalTest::MakeCToSql;

// Marker for a converted length that was not set; the texts here are far shorter than 4242 bytes.
constexpr SQLULEN UNTOUCHED = 4242;

// Fields after the leading one print at two digits, and padding changes only the leading one: day
// 3 and hour 7 at leading precision 4 give "3 07" or "0003 07". The sign stays even on zero, as in
// "-0", where the number tests expect a plain 0.
struct TextCase
{
    const char* m_name;
    short m_cType;
    CFields m_fields;
    SQLSMALLINT m_sign;
    // Limits the digits of the leading field and is the width it is padded to. Zero counts as one
    // digit, so precision 0 refuses even 0. A field of ten digits is refused whatever the
    // precision: 1000000000 days at 65534 is IntervalFieldOverflow. That key also comes first when
    // both rules are broken, as with 100 days and hour 24 at precision 2.
    SQLULEN m_leadingPrecision;
    // Digits after the point: fraction 789 gives .000789 at 6 and .789 at 3, and 0 drops the point
    // as well. A longer fraction keeps its leading digits, so 1234567 at 6 prints .123456. Values
    // outside 0 to 9 are refused, but only for kinds that have seconds.
    short m_secondsPrecision;
    // This and the next field hold either a text or a refusal key; IsText tells them apart.
    const char* m_unpadded;
    const char* m_padded;
};

// Lets googletest name the case in a failure instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << c.m_name;
}

// The text, or the result of a failed conversion, and the lengths it set.
struct TextOutcome
{
    std::string m_text;
    // In bytes, without the terminator: 1 for a narrow "5".
    SQLULEN m_convertedLength;
    // In bytes, with the terminator: 2 for the same text.
    unsigned int m_holderLength;
};

// The wide flag selects both the SQL type and the wchar_t* converter, and encoding sets the size
// of a code unit; callers pass a UTF-16 or UTF-32 encoding whenever wide is true. The last
// argument, presize, is the length the holder starts with.
TextOutcome ConvertToText(short cType, const CFields& fields, SQLSMALLINT sign, SQLULEN leading, short seconds, bool wide,
                EncodingType encoding = ENC_UTF_8, unsigned int presize = 0)
{
    CInterval source(cType);
    Fill(source, cType, fields, sign);
    source.SetPrecisions(leading, seconds);
    std::unique_ptr<SqlTypeMetadata> metadata(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
        wide ? SQL_WVARCHAR : SQL_VARCHAR, false, TDW_BUFFER_OWNED));
    // Convert receives only the source and the target, so the encoding has to reach it through the
    // target's metadata.
    metadata->SetEncoding(encoding);
    // The metadata stays owned by the unique_ptr, which is declared first and therefore outlives
    // the target.
    SqlVarLengthOwnedType target(metadata.get());
    target.SetLength(presize);
    target.SetConvertedLength(UNTOUCHED);
    std::unique_ptr<ICToSqlConverter> converter = wide ? MakeCToSql<wchar_t*>(cType) : MakeCToSql<char*>(cType);
    Result result(converter->Convert(source.Data(), target));
    // Any result counts as a failure here, so a returned text also shows that nothing was
    // reported, for instance about the digit dropped from fraction 1234567 at precision 6.
    if (nullptr != result)
    {
        return {Describe(result), target.GetConvertedLength(), target.GetLength()};
    }
    const char* bytes = static_cast<const char*>(target.GetBuffer());
    std::string text;
    const unsigned int unit = wide ? EncodingInfo::GetNumBytesInCodeUnit(encoding) : 1;
    // Each character is one code unit; read its low byte.
    const std::size_t lowByte = (ENC_UTF_16BE == encoding || ENC_UTF_32BE == encoding) ? unit - 1 : 0;
    // Runs over the holder's whole length, so the terminator is collected too. The condition keeps
    // the read inside the buffer should the length not be a multiple of the unit.
    for (unsigned int i = 0; i + unit <= target.GetLength(); i += unit)
    {
        text += bytes[i + lowByte];
    }
    EXPECT_EQ('\0', text.back()) << "the text ends with a zero code unit";
    // With the terminator left on, the string would be one character longer than the expected text
    // and compare unequal.
    text.pop_back();
    return {text, target.GetConvertedLength(), target.GetLength()};
}

// A text rather than the key of a refusal.
bool IsText(const char* expected)
{
    // Refusal keys begin with a letter, interval texts with a minus sign or a digit.
    return '-' == expected[0] || ('0' <= expected[0] && expected[0] <= '9');
}

using CIntervalToTextCvtTest = IntervalTest::CIntervalFixtureT<TextCase>;

// Converts each case three times: narrow without padding, narrow with padding, and UTF-16LE with
// padding, which must give the same characters as the narrow text.
TEST_P(CIntervalToTextCvtTest, GoldenTextWithAndWithoutPadding)
{
    const TextCase& c = GetParam();
    ConversionUtilities::s_padIntervalLeadingField = false;
    const TextOutcome plain = ConvertToText(c.m_cType, c.m_fields, c.m_sign, c.m_leadingPrecision, c.m_secondsPrecision, false);
    EXPECT_EQ(c.m_unpadded, plain.m_text);
    // A refusal has no text whose size the lengths could be compared with.
    if (IsText(c.m_unpadded))
    {
        EXPECT_EQ(std::strlen(c.m_unpadded), plain.m_convertedLength);
        EXPECT_EQ(std::strlen(c.m_unpadded) + 1, plain.m_holderLength);
    }
    ConversionUtilities::s_padIntervalLeadingField = true;
    EXPECT_EQ(c.m_padded, ConvertToText(c.m_cType, c.m_fields, c.m_sign, c.m_leadingPrecision, c.m_secondsPrecision, false).m_text);
    EXPECT_EQ(c.m_padded,
              ConvertToText(c.m_cType, c.m_fields, c.m_sign, c.m_leadingPrecision, c.m_secondsPrecision, true, ENC_UTF_16LE).m_text);
}

// 10 is the first value above the nine-digit limit. 65534 to 65536 lie around the highest 16-bit
// value: cut to 16 bits, 65536 would be 0, a precision that refuses everything. 2147483648 is one
// more than a signed 32-bit integer holds, and the last entry is the largest SQLULEN.
const SQLULEN HUGE_PRECISIONS[] = {10, 65534, 65535, 65536, 2147483648ULL, static_cast<SQLULEN>(-1)};

// name, C type, {day, hour, minute, second, fraction}, sign, leading precision,
// seconds precision, text with padding off, text with padding on
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    CIntervalToTextCvtTest,
    ::testing::Values(
        TextCase{"DaySecondP6", SQL_C_INTERVAL_DAY_TO_SECOND, {3, 4, 5, 6, 789}, 0, 2, 6, "3 04:05:06.000789", "03 04:05:06.000789"},
        TextCase{"DaySecondP3", SQL_C_INTERVAL_DAY_TO_SECOND, {3, 4, 5, 6, 789}, 0, 2, 3, "3 04:05:06.789", "03 04:05:06.789"},
        TextCase{"DaySecondP0IgnoresFraction", SQL_C_INTERVAL_DAY_TO_SECOND, {3, 4, 5, 6, 789}, 0, 2, 0, "3 04:05:06", "03 04:05:06"},
        TextCase{"DaySecondLongFractionKeepsLeadingDigits", SQL_C_INTERVAL_DAY_TO_SECOND, {0, 0, 0, 0, 1234567}, 0, 2, 6, "0 00:00:00.123456", "00 00:00:00.123456"},
        TextCase{"DaySecondNegativeZero", SQL_C_INTERVAL_DAY_TO_SECOND, {0, 0, 0, 0, 0}, 1, 2, 0, "-0 00:00:00", "-00 00:00:00"},
        TextCase{"DaySecondP9", SQL_C_INTERVAL_DAY_TO_SECOND, {999999999, 23, 59, 59, 999999999}, 1, 9, 9, "-999999999 23:59:59.999999999", "-999999999 23:59:59.999999999"},
        TextCase{"DaySecondSignTwoIsPositive", SQL_C_INTERVAL_DAY_TO_SECOND, {1, 2, 3, 4, 5}, 2, 2, 1, "1 02:03:04.5", "01 02:03:04.5"},
        TextCase{"DayHourPrecision4", SQL_C_INTERVAL_DAY_TO_HOUR, {3, 7, 0, 0, 0}, 0, 4, 6, "3 07", "0003 07"},
        TextCase{"DayHourNegative", SQL_C_INTERVAL_DAY_TO_HOUR, {3, 7, 0, 0, 0}, 1, 4, 6, "-3 07", "-0003 07"},
        TextCase{"DayHourIgnoresMinute", SQL_C_INTERVAL_DAY_TO_HOUR, {3, 7, 75, 99, 5}, 0, 2, 6, "3 07", "03 07"},
        TextCase{"DayMinute", SQL_C_INTERVAL_DAY_TO_MINUTE, {12, 0, 9, 0, 0}, 1, 2, 6, "-12 00:09", "-12 00:09"},
        TextCase{"HourMinutePrecision3", SQL_C_INTERVAL_HOUR_TO_MINUTE, {0, 100, 5, 0, 0}, 0, 3, 6, "100:05", "100:05"},
        TextCase{"HourSecond", SQL_C_INTERVAL_HOUR_TO_SECOND, {0, 7, 8, 9, 5}, 0, 3, 2, "7:08:09.05", "007:08:09.05"},
        TextCase{"MinuteSecondFractionP2", SQL_C_INTERVAL_MINUTE_TO_SECOND, {0, 0, 0, 0, 5}, 0, 2, 2, "0:00.05", "00:00.05"},
        TextCase{"MinuteSecondNegative", SQL_C_INTERVAL_MINUTE_TO_SECOND, {0, 0, 59, 59, 0}, 1, 2, 0, "-59:59", "-59:59"},
        TextCase{"Second", SQL_C_INTERVAL_SECOND, {0, 0, 0, 5, 250}, 0, 2, 3, "5.250", "05.250"},
        TextCase{"SecondP0", SQL_C_INTERVAL_SECOND, {0, 0, 0, 5, 250}, 0, 2, 0, "5", "05"},
        TextCase{"SecondNegative", SQL_C_INTERVAL_SECOND, {0, 0, 0, 5, 250}, 1, 3, 3, "-5.250", "-005.250"},
        TextCase{"Day", SQL_C_INTERVAL_DAY, {5, 0, 0, 0, 0}, 0, 2, 6, "5", "05"},
        TextCase{"DayNegative", SQL_C_INTERVAL_DAY, {5, 0, 0, 0, 0}, 1, 2, 6, "-5", "-05"},
        TextCase{"MinuteNegativeZero", SQL_C_INTERVAL_MINUTE, {0, 0, 0, 0, 0}, 1, 2, 6, "-0", "-00"},
        TextCase{"HourReadsOnlyTheHour", SQL_C_INTERVAL_HOUR, {77, 8, 0, 0, 0}, 0, 2, 6, "8", "08"},
        TextCase{"YearNineDigits", SQL_C_INTERVAL_YEAR, {999999999, 0, 0, 0, 0}, 0, 9, 6, "999999999", "999999999"},
        TextCase{"MonthPrecision9", SQL_C_INTERVAL_MONTH, {12, 0, 0, 0, 0}, 1, 9, 6, "-12", "-000000012"},
        TextCase{"YearTooLongForPrecision", SQL_C_INTERVAL_YEAR, {123, 0, 0, 0, 0}, 0, 2, 6, "InvalidLeadingPrecision", "InvalidLeadingPrecision"},
        TextCase{"HourMinuteTooLongForPrecision", SQL_C_INTERVAL_HOUR_TO_MINUTE, {0, 100, 5, 0, 0}, 0, 2, 6, "InvalidLeadingPrecision", "InvalidLeadingPrecision"},
        TextCase{"PrecisionZeroRefusesZero", SQL_C_INTERVAL_DAY_TO_SECOND, {0, 0, 0, 0, 0}, 0, 0, 6, "InvalidLeadingPrecision", "InvalidLeadingPrecision"},
        TextCase{"SinglePrecisionZeroRefusesZero", SQL_C_INTERVAL_DAY, {0, 0, 0, 0, 0}, 0, 0, 6, "InvalidLeadingPrecision", "InvalidLeadingPrecision"},
        TextCase{"HourOf24BeforeLeadingPrecision", SQL_C_INTERVAL_DAY_TO_HOUR, {100, 24, 0, 0, 0}, 0, 2, 6, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"SecondOf60", SQL_C_INTERVAL_MINUTE_TO_SECOND, {0, 0, 1, 60, 0}, 0, 2, 6, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"MinuteOf60", SQL_C_INTERVAL_HOUR_TO_MINUTE, {0, 1, 60, 0, 0}, 0, 2, 6, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"DayOfTenDigits", SQL_C_INTERVAL_DAY, {1000000000, 0, 0, 0, 0}, 0, 65534, 6, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"LeadingOfTenDigits", SQL_C_INTERVAL_DAY_TO_SECOND, {1000000000, 0, 0, 0, 0}, 0, 10, 6, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"FractionOfTenDigits", SQL_C_INTERVAL_DAY_TO_SECOND, {1, 0, 0, 0, 1000000000}, 0, 2, 6, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"SecondFractionOfTenDigits", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 4294967295U}, 0, 2, 9, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"SecondsPrecisionMinusOne", SQL_C_INTERVAL_DAY_TO_SECOND, {1, 0, 0, 0, 5}, 0, 2, -1, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"SecondsPrecisionTen", SQL_C_INTERVAL_HOUR_TO_SECOND, {0, 1, 0, 0, 5}, 0, 2, 10, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"SecondsPrecisionHighest", SQL_C_INTERVAL_SECOND, {0, 0, 0, 1, 5}, 0, 2, SHRT_MAX, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"SecondsPrecisionLowest", SQL_C_INTERVAL_MINUTE_TO_SECOND, {0, 0, 1, 0, 5}, 0, 2, SHRT_MIN, "IntervalFieldOverflow", "IntervalFieldOverflow"},
        TextCase{"KindWithoutSecondsIgnoresSecondsPrecision", SQL_C_INTERVAL_HOUR_TO_MINUTE, {0, 1, 2, 0, 0}, 0, 2, -1, "1:02", "01:02"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.m_name); });

using CIntervalToTextEdgesTest = IntervalTest::CIntervalFixture;

// Descriptor leading precisions of ten digits and more pad to nine digits,
// the most a field can have, and size nothing from the descriptor's value.
TEST_F(CIntervalToTextEdgesTest, HugeLeadingPrecisionsPadToNineDigits)
{
    for (const SQLULEN precision : HUGE_PRECISIONS)
    {
        SCOPED_TRACE(precision);
        // Set on each pass because the second half of the loop body turns it off.
        ConversionUtilities::s_padIntervalLeadingField = true;
        EXPECT_EQ("-000000005", ConvertToText(SQL_C_INTERVAL_DAY, {5, 0, 0, 0, 0}, 1, precision, 6, false).m_text);
        EXPECT_EQ("000000005 01:02:03.4", ConvertToText(SQL_C_INTERVAL_DAY_TO_SECOND, {5, 1, 2, 3, 4}, 0, precision, 1, true, ENC_UTF_32LE).m_text);
        EXPECT_EQ("-000000007.000001", ConvertToText(SQL_C_INTERVAL_SECOND, {0, 0, 0, 7, 1}, 1, precision, 6, false).m_text);
        ConversionUtilities::s_padIntervalLeadingField = false;
        EXPECT_EQ("5", ConvertToText(SQL_C_INTERVAL_DAY, {5, 0, 0, 0, 0}, 0, precision, 6, false).m_text);
        // The largest leading value that is accepted, printed whole beside a second field.
        EXPECT_EQ("999999999:59", ConvertToText(SQL_C_INTERVAL_HOUR_TO_MINUTE, {0, 999999999, 59, 0, 0}, 0, precision, 6, false).m_text);
    }
}

// Checks lengths in bytes for two texts: the 10 characters of "3 04:05:06" and the 3 of "-05". At
// two bytes a unit they take 20 and 6 bytes, or 22 and 8 with the terminator; at four bytes these
// double.
TEST_F(CIntervalToTextEdgesTest, WideTextIsOneCodeUnitPerCharacter)
{
    struct WideCase
    {
        EncodingType m_encoding;
        unsigned int m_unit;
    };
    for (const WideCase& c : {WideCase{ENC_UTF_16LE, 2}, WideCase{ENC_UTF_16BE, 2}, WideCase{ENC_UTF_32LE, 4}, WideCase{ENC_UTF_32BE, 4}})
    {
        SCOPED_TRACE(c.m_encoding);
        // Needs padding off: the first pass relies on the switch's state at the start of the test,
        // later ones on the reset at the end of the loop body.
        const TextOutcome day = ConvertToText(SQL_C_INTERVAL_DAY_TO_SECOND, {3, 4, 5, 6, 0}, 0, 2, 0, true, c.m_encoding);
        EXPECT_EQ("3 04:05:06", day.m_text);
        EXPECT_EQ(10 * c.m_unit, day.m_convertedLength);
        EXPECT_EQ(11 * c.m_unit, day.m_holderLength);
        ConversionUtilities::s_padIntervalLeadingField = true;
        const TextOutcome single = ConvertToText(SQL_C_INTERVAL_DAY, {5, 0, 0, 0, 0}, 1, 2, 6, true, c.m_encoding);
        EXPECT_EQ("-05", single.m_text);
        EXPECT_EQ(3 * c.m_unit, single.m_convertedLength);
        EXPECT_EQ(4 * c.m_unit, single.m_holderLength);
        ConversionUtilities::s_padIntervalLeadingField = false;
    }
}

// The holder grows to the text whatever room it had: no capacity cuts it.
TEST_F(CIntervalToTextEdgesTest, EveryStartingCapacityGetsTheWholeText)
{
    const std::string expected = "-12 23:59:58.123456";
    // The text has 19 characters, so the last capacity, 20, is exactly what the narrow text needs
    // with its terminator. The wide text needs 40 bytes and has to grow on every pass, also from
    // odd sizes that end inside a code unit.
    for (unsigned int capacity = 0; capacity <= expected.size() + 1; ++capacity)
    {
        SCOPED_TRACE(capacity);
        const TextOutcome narrow = ConvertToText(SQL_C_INTERVAL_DAY_TO_SECOND, {12, 23, 59, 58, 123456}, 1, 2, 6, false, ENC_UTF_8, capacity);
        EXPECT_EQ(expected, narrow.m_text);
        EXPECT_EQ(expected.size(), narrow.m_convertedLength);
        const TextOutcome wide = ConvertToText(SQL_C_INTERVAL_DAY_TO_SECOND, {12, 23, 59, 58, 123456}, 1, 2, 6, true, ENC_UTF_16LE, capacity);
        EXPECT_EQ(expected, wide.m_text);
        EXPECT_EQ(2 * expected.size(), wide.m_convertedLength);
    }
}

TEST_F(CIntervalToTextEdgesTest, RefusalsLeaveTheTargetAsItWas)
{
    for (const short cType : {SQL_C_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_DAY})
    {
        SCOPED_TRACE(cType);
        // Day and second are both out of range, so each of the three kinds meets a bad value in a
        // field it reads. The value is also too long for leading precision 2, but the overflow key
        // wins. The holder starts at 7 so that clearing or resizing it would show.
        const TextOutcome refused = ConvertToText(cType, {1000000000, 0, 0, 1000000000, 0}, 0, 2, 6, false, ENC_UTF_8, 7);
        EXPECT_EQ("IntervalFieldOverflow", refused.m_text);
        EXPECT_EQ(UNTOUCHED, refused.m_convertedLength);
        EXPECT_EQ(7u, refused.m_holderLength);
    }
}

// NULL is a success without a text: only the null flag changes, and the holder gets no terminator
// either.
TEST_F(CIntervalToTextEdgesTest, NullSourceMakesNullTextAndTouchesNothingElse)
{
    for (const short cType : {SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_MONTH})
    {
        // The narrow and wide converters are separate template instances, so each has to handle
        // NULL. The target can be SQL_VARCHAR for both, as no characters are stored.
        for (const bool wide : {false, true})
        {
            CInterval source(cType);
            source.Data().SetNull(true);
            std::unique_ptr<SqlTypeMetadata> metadata(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                SQL_VARCHAR, false, TDW_BUFFER_OWNED));
            SqlVarLengthOwnedType target(metadata.get());
            // A starting size other than zero would reveal a holder that was emptied or resized
            // for an empty text.
            target.SetLength(5);
            target.SetConvertedLength(UNTOUCHED);
            std::unique_ptr<ICToSqlConverter> converter = wide ? MakeCToSql<wchar_t*>(cType) : MakeCToSql<char*>(cType);
            EXPECT_EQ(nullptr, Result(converter->Convert(source.Data(), target)));
            EXPECT_TRUE(target.IsNull());
            EXPECT_EQ(UNTOUCHED, target.GetConvertedLength());
            EXPECT_EQ(5u, target.GetLength());
        }
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
