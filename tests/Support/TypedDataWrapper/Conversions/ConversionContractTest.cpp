/*
 * Checks the shared pieces that conversions rest on: the result records, the null and value
 * helpers, the exception for unsupported directions and the date given to time-only texts. Most
 * tests work on local objects alone. The clock test replaces the installed date source, so it has
 * to put the earlier one back before it ends.
 */
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/LocalDateClock.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>

namespace Orvex
{
namespace Support
{
namespace
{

using ConvertHelpersTest = ConversionTest::ConversionFixture;

// One expected record: make builds it, name labels failure messages, and the other fields are
// compared with its getters.
struct FactoryCase
{
    const char* name;
    // A std::function accepts both the factories that take no argument and the lambdas that supply
    // one.
    std::function<ConversionResult*()> make;
    const char* key;
    // Not unique: IntervalFieldOverflow and InvalidLeadingPrecision share code 10, so only the key
    // tells them apart.
    std::int32_t code;
    TypeConversionOverflowSpecifier overflow;
    TypeConversionFractionalTruncationSpecifier fraction;
};

TEST(ConversionResultTest, NamedConstructorsBuildTheFixedRecords)
{
    const FactoryCase cases[] = {
        {"datetime value", ConversionResult::INVALID_DATETIME_VALUE_CONV_RESULT, "InvalidDatetimeValue", 2,
         TCOS_NOT_STATED, TCFTS_NOT_STATED},
        {"datetime overflow", ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT, "DatetimeFieldOverflow",
         3, TCOS_NOT_STATED, TCFTS_NOT_STATED},
        {"numeric below",
         [] { return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_BELOW_MINIMUM); },
         "NumericValOutOfRange", 5, TCOS_BELOW_MINIMUM, TCFTS_NOT_STATED},
        {"numeric above",
         [] { return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_ABOVE_MAXIMUM); },
         "NumericValOutOfRange", 5, TCOS_ABOVE_MAXIMUM, TCFTS_NOT_STATED},
        {"multi-field", ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION,
         "InvalidMultiFieldIntervalConversion", 6, TCOS_NOT_STATED, TCFTS_NOT_STATED},
        {"truncation", ConversionResult::STRING_TRUNCATION_CONV_RESULT, "StrRightTrunc", 7, TCOS_NOT_STATED,
         TCFTS_NOT_STATED},
        {"truncation error", ConversionResult::STRING_TRUNCATION_ERR_CONV_RESULT, "StrRightTruncErr", 8,
         TCOS_NOT_STATED, TCFTS_NOT_STATED},
        {"fraction negative",
         [] { return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(TCFTS_NEGATIVE); },
         "FractionalTrunc", 9, TCOS_NOT_STATED, TCFTS_NEGATIVE},
        {"interval overflow",
         [] { return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED); },
         "IntervalFieldOverflow", 10, TCOS_NOT_STATED, TCFTS_NOT_STATED},
        {"leading precision", ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT,
         "InvalidLeadingPrecision", 10, TCOS_NOT_STATED, TCFTS_NOT_STATED},
        {"cast", ConversionResult::INVALID_CHAR_VAL_FOR_CAST, "InvalidCharValForCast", 11, TCOS_NOT_STATED,
         TCFTS_NOT_STATED},
    };
    for (const FactoryCase& c : cases)
    {
        // The factories return raw pointers; owning the record here frees it even when the ASSERT
        // below returns early.
        std::unique_ptr<ConversionResult> result(c.make());
        ASSERT_NE(nullptr, result) << c.name;
        EXPECT_EQ(c.key, result->GetMsgKey().GetAsUTF8()) << c.name;
        // The component id is the same for all the records, so it has no column in the table.
        EXPECT_EQ(3, result->GetComponentId()) << c.name;
        EXPECT_EQ(c.code, result->GetCode()) << c.name;
        EXPECT_EQ(c.overflow, result->GetOverflowSpecifier()) << c.name;
        EXPECT_EQ(c.fraction, result->GetFractionalTruncationSpecifier()) << c.name;
        EXPECT_FALSE(result->GetSqlState().IsSet()) << c.name;
    }
}

TEST_F(ConvertHelpersTest, NullSourceMarksTargetAndLeavesTheRestAlone)
{
    SqlFixedLengthType<int> source(nullptr);
    SqlCData target(SQL_C_SLONG);
    // The values 77, 123 and 456 are markers: any write to the buffer or either length would show.
    int buffer = 77;
    target.SetDataBuffer(&buffer);
    target.SetConvertedLength(123);
    target.SetDataLength(456);

    source.SetNull(true);
    EXPECT_TRUE(ConvertNull(source, target));
    EXPECT_TRUE(target.IsNull());
    EXPECT_EQ(77, buffer);
    EXPECT_EQ(123u, target.GetConvertedLength());
    EXPECT_EQ(456u, target.GetDataLength());

    // The target is still null from the first half, so this also proves that ConvertNull clears
    // the mark when the source has a value.
    source.SetNull(false);
    EXPECT_FALSE(ConvertNull(source, target));
    EXPECT_FALSE(target.IsNull());
}

TEST_F(ConvertHelpersTest, ApplicationValuesLiveAtTheBindOffsetAndNeedNoAlignment)
{
    unsigned char bytes[16] = {};
    SqlCData target(SQL_C_SLONG);
    target.SetDataBuffer(bytes);
    // Offset 3 puts the four-byte value in bytes 3 to 6, which is misaligned whenever the array
    // itself starts on a four-byte boundary.
    target.SetBindOffset(3);
    WriteValue<std::int32_t>(target, 0x01020304);
    EXPECT_EQ(4u, target.GetConvertedLength());
    // Expects a little-endian host: the low byte 0x04 comes first and 0x01 last. Byte 7 staying 0
    // shows that the write stops after four bytes.
    EXPECT_EQ(0x04, bytes[3]);
    EXPECT_EQ(0x01, bytes[6]);
    EXPECT_EQ(0, bytes[7]);
    EXPECT_EQ(0x01020304, ReadValue<std::int32_t>(target));
}

TEST_F(ConvertHelpersTest, UnsupportedDirectionNamesConvertTheFileAndALine)
{
    try
    {
        ORVEX_THROW_UNSUPPORTED_CONVERT("TypedDataWrapper/Conversions/BitCvt");
        // Reached only if the macro returns normally.
        FAIL() << "nothing thrown";
    }
    catch (const InvalidOperationException& error)
    {
        EXPECT_EQ("InvalidOperation", error.GetMessageKeyOrText().GetAsUTF8());
        // Must be an ASSERT, since the lines below index all three parameters.
        ASSERT_EQ(3u, error.GetMessageParams().size());
        EXPECT_EQ("Convert", error.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ("TypedDataWrapper/Conversions/BitCvt", error.GetMessageParams()[1].GetAsUTF8());
        // Only a positive number is required, so edits that move the macro do not break the test;
        // stoi throws if the text is no number.
        EXPECT_LT(0, std::stoi(error.GetMessageParams()[2].GetAsUTF8()));
    }
}

// A fixed past date, so a match cannot come from a correctly set system clock.
LocalDateClock::Date LeapDay()
{
    return LocalDateClock::Date{2024, 2, 29};
}

TEST(LocalDateClockTest, AnInstalledSourceDatesTimeOnlyTextsUntilRemoved)
{
    const LocalDateClock::Source previous = LocalDateClock::Install(LeapDay);
    TDWTimestamp value;
    value.Set("12:34:56", true);
    // Restored before the checks, so a failing one cannot leave the fixed date installed; value
    // already holds its fields.
    LocalDateClock::Install(previous);

    EXPECT_EQ(2024, value.m_year);
    EXPECT_EQ(2, value.m_month);
    EXPECT_EQ(29, value.m_day);
    EXPECT_EQ(12, value.m_hour);

    const LocalDateClock::Date system = LocalDateClock::SystemToday();
    const LocalDateClock::Date today = LocalDateClock::Today();
    EXPECT_GE(today.Year, 2000);
    // Comparing only the month tolerates a midnight between the two reads, unless the month
    // changes there.
    EXPECT_EQ(system.Month, today.Month);
}

} // namespace
} // namespace Support
} // namespace Orvex
