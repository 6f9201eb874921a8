/*
 * Checks how exact numeric values become text, narrow and wide, when the target is a bound C
 * buffer or an owned SQL holder. The fixture keeps one source value; each test overwrites it, runs
 * a converter, and compares the outcome name, the text and two lengths. Converted length leaves
 * out the terminator, while data length counts it when the text fits. The sweeps over capacity pin
 * one rule: fraction digits may be lost with a truncation outcome, but an integer part that does
 * not fit is refused and the buffer stays untouched.
 */
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;
using KernelTest::Decimal;
using KernelTest::Exact;

// The source is declared with scale 10, yet the expected texts follow each value's own scale:
// "5e2" gives "500" with no padding, and 37 decimals come out in full.
class ExactNumericTextTest : public KernelTest::KernelFixture
{
protected:
    ExactNumericTextTest() : m_type(Decimal(38, 10)), m_source(m_type.get()) {}

    // Replaces only the number in the source's buffer. It makes no SetNull call, so a test that
    // marks the source null should do so last, as the wide SQL test does.
    void Set(const char* value) { *static_cast<TDWExactNumericType*>(m_source.GetBuffer()) = Exact(value); }

    // The switches in ConversionUtilities are static, so values assigned by one test are shared
    // with whatever runs next in the process. Keep this member in any fixture whose tests assign
    // them.
    TypedDataTest::ConversionSwitchesGuard m_guard;
    // Must stay above m_source: members are initialised in declaration order, and m_source is
    // built from this pointer.
    std::unique_ptr<SqlTypeMetadata> m_type;
    SqlFixedLengthType<TDWExactNumericType> m_source;
};

struct Rendering
{
    const char* value;
    bool truncateZero;
    bool leadingZero;
    const char* text;
};

// The leading-zero switch matters only for values below one in magnitude: 0.5 is ".5" or "0.5".
// The truncate-zero switch affects only a zero value, turning "0.00" into "0", while "123.450"
// keeps its trailing zero. Negative zero loses its sign, so "-0.00" gives ".00".
TEST_F(ExactNumericTextTest, TextOfValuesUnderBothSwitches)
{
    const Rendering cases[] = {
        {"123.450", true, false, "123.450"},
        {"0.5", true, false, ".5"},
        {"0.5", true, true, "0.5"},
        {"-0.05", true, false, "-.05"},
        {"-0.05", true, true, "-0.05"},
        {"0.00", true, false, "0"},
        {"0.00", false, false, ".00"},
        {"0.00", false, true, "0.00"},
        {"-0.00", false, false, ".00"},
        {"5e2", true, false, "500"},
        {"0", false, false, "0"},
        {"12345678901234567890123456789012345678", true, false, "12345678901234567890123456789012345678"},
        {"-1.2345678901234567890123456789012345678", true, true, "-1.2345678901234567890123456789012345678"},
    };
    for (const Rendering& c : cases)
    {
        ConversionUtilities::s_numstringTruncateZero = c.truncateZero;
        ConversionUtilities::s_keepNumstringLeadingZero = c.leadingZero;
        Set(c.value);
        // The longest text here is 40 characters (sign, digit, point and 37 decimals), 41 with the
        // terminator, so no case is truncated.
        char buffer[64];
        SqlCData target(SQL_C_CHAR);
        ConversionTest::Bind(target, buffer, sizeof(buffer));
        EXPECT_EQ("ok", Describe(Result(SENExactNumToCharCvt().Convert(m_source, target)))) << c.value;
        EXPECT_EQ(c.text, std::string(buffer)) << c.value;
        EXPECT_EQ(std::strlen(c.text), target.GetConvertedLength()) << c.value;
        EXPECT_EQ(std::strlen(c.text) + 1, target.GetDataLength()) << c.value;

        const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_VARCHAR);
        // Declared length 3 is shorter than several texts, yet each is expected whole: this narrow
        // conversion does not limit an owned target by its declared length. The wide conversion
        // does, as WideSqlTargetHonoursItsDeclaredLength shows.
        charType->SetLengthOrIntervalPrecision(3);
        SqlVarLengthOwnedType sqlTarget(charType.get());
        EXPECT_EQ("ok", Describe(Result(SENExactNumToCharCvt().Convert(m_source, sqlTarget)))) << c.value;
        EXPECT_EQ(c.text, std::string(static_cast<const char*>(sqlTarget.GetBuffer()))) << c.value;
        EXPECT_EQ(std::strlen(c.text) + 1, sqlTarget.GetLength()) << c.value;
    }
}

// Every capacity of a one-byte buffer: the fraction is cut digit by digit,
// the point goes with the last one, and the integer part is never cut.
TEST_F(ExactNumericTextTest, NarrowBufferAtEveryCapacity)
{
    // The position of a step in the array is the capacity it describes, so steps cannot be
    // reordered or left out. A null text means the buffer must stay untouched.
    struct Step
    {
        const char* text;
        const char* result;
        // Counts the terminator only when the text is complete: "-12.34" gives 6 + 1 = 7, while
        // the truncated "-12.3" gives 5.
        SQLULEN dataLength;
    };
    Set("-12.34");
    const Step steps[] = {
        {nullptr, "NumericValOutOfRange", 0},      // 0
        {nullptr, "NumericValOutOfRange", 0},      // 1
        {nullptr, "NumericValOutOfRange", 0},      // 2
        {nullptr, "NumericValOutOfRange", 0},      // 3
        {nullptr, "NumericValOutOfRange", 0},      // 4
        {"-12", "StrRightTrunc", 3},               // 5: sign, digits, point and NUL
        {"-12.3", "StrRightTrunc", 5},             // 6
        {"-12.34", "ok", 7},                       // 7
        {"-12.34", "ok", 7},                       // 8
    };
    for (size_t capacity = 0; capacity < sizeof(steps) / sizeof(steps[0]); ++capacity)
    {
        // One extra element past the bound capacity acts as a sentinel. At capacity 0 the sentinel
        // is also buffer[0].
        std::vector<char> buffer(capacity + 1, '#');
        SqlCData target(SQL_C_CHAR);
        ConversionTest::Bind(target, buffer.data(), capacity);
        const Result result(SENExactNumToCharCvt().Convert(m_source, target));
        EXPECT_EQ(steps[capacity].result, Describe(result)) << capacity;
        // The full length of "-12.34" is reported at each capacity, even when the text is
        // truncated or refused, so a caller can learn the size needed.
        EXPECT_EQ(6u, target.GetConvertedLength()) << capacity;
        EXPECT_EQ('#', buffer[capacity]) << capacity << ": nothing past the buffer";
        if (nullptr == steps[capacity].text)
        {
            EXPECT_EQ('#', buffer[0]) << capacity << ": nothing written";
            continue;
        }
        EXPECT_EQ(steps[capacity].text, std::string(buffer.data())) << capacity;
        EXPECT_EQ(steps[capacity].dataLength, target.GetDataLength()) << capacity;
    }

    // Without a fraction there is nothing to give up: five digits and a terminator need 6 bytes,
    // so 5 are refused rather than returning "1234".
    Set("12345");
    char five[5];
    SqlCData target(SQL_C_CHAR);
    ConversionTest::Bind(target, five, sizeof(five));
    EXPECT_EQ("NumericValOutOfRange", Describe(Result(SENExactNumToCharCvt().Convert(m_source, target))));
    // Expecting "0" relies on zero truncation being in force, because this test does not assign
    // the switch itself. One digit and a terminator need 2 bytes, hence the refusal at 1.
    Set("0.00");
    ConversionTest::Bind(target, five, 1);
    EXPECT_EQ("NumericValOutOfRange", Describe(Result(SENExactNumToCharCvt().Convert(m_source, target))));
    EXPECT_EQ(1u, target.GetConvertedLength());
    ConversionTest::Bind(target, five, 2);
    EXPECT_EQ("ok", Describe(Result(SENExactNumToCharCvt().Convert(m_source, target))));
    EXPECT_EQ("0", std::string(five));
    EXPECT_EQ(2u, target.GetDataLength());
}

// Every capacity of a wide buffer in each wide encoding and one single-byte
// encoding: capacities count whole code units.
TEST_F(ExactNumericTextTest, WideBufferAtEveryCapacityInEveryEncoding)
{
    Set("12.34");
    const EncodingType encodings[] = {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_16BE, ENC_UTF_32LE, ENC_UTF_32BE, ENC_LATIN1};
    for (EncodingType encoding : encodings)
    {
        const unsigned unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        // Capacity is in bytes and also takes values that are no multiple of the unit. With
        // UTF-16, 11 bytes hold 5 whole units, so the result is "12.3" plus a terminator.
        for (SQLULEN capacity = 0; capacity <= 7 * unit; ++capacity)
        {
            std::vector<unsigned char> buffer(capacity + 4, 0xEE);
            SqlCData target(SQL_C_WCHAR);
            target.GetMetadata().SetEncoding(encoding);
            ConversionTest::Bind(target, buffer.data(), capacity);
            const Result result(SENExactNumToWCharCvt().Convert(m_source, target));
            const SQLULEN units = capacity / unit;
            // Four units are the minimum: two digits, a place for the point, and the terminator.
            // The point's place is required even though "12" is then written without it.
            const std::string expected = (units >= 6) ? "12.34" : (units == 5) ? "12.3" : (units == 4) ? "12" : "";
            const std::string name = std::string(EncodingInfo::GetEncodingName(encoding)) + " capacity " + std::to_string(capacity);
            EXPECT_EQ((units < 4) ? "NumericValOutOfRange" : (units < 6) ? "StrRightTrunc" : "ok", Describe(result)) << name;
            EXPECT_EQ(0xEE, buffer[capacity]) << name;
            if (expected.empty())
            {
                EXPECT_EQ(0xEE, buffer[0]) << name;
                continue;
            }
            // Unlike the narrow conversion, a truncated wide result reports the length of what was
            // written, not of the full text, and its data length includes the terminator.
            EXPECT_EQ(expected.size() * unit, target.GetConvertedLength()) << name;
            EXPECT_EQ((expected.size() + 1) * unit, target.GetDataLength()) << name;
            // The characters are all ASCII, so each value sits in the low byte of its unit: the
            // last byte in big-endian order, the first otherwise. The loop runs one past the text
            // to check the terminator too.
            const bool bigEndian = (ENC_UTF_16BE == encoding) || (ENC_UTF_32BE == encoding);
            for (size_t i = 0; i <= expected.size(); ++i)
            {
                const unsigned char want = (i < expected.size()) ? expected[i] : 0;
                EXPECT_EQ(want, buffer[i * unit + (bigEndian ? unit - 1 : 0)]) << name << " unit " << i;
            }
        }
    }
}

TEST_F(ExactNumericTextTest, WideSqlTargetHonoursItsDeclaredLength)
{
    const std::unique_ptr<SqlTypeMetadata> wideType = KernelTest::Metadata(SQL_WVARCHAR);
    wideType->SetEncoding(ENC_UTF_16LE);
    SqlVarLengthOwnedType target(wideType.get());
    Set("-123.45");
    // Changing the metadata after the target was built still takes effect, so the target reads its
    // declared length at conversion time. The length counts characters without the terminator: 5
    // would hold "-123.", but a point with no digit after it is dropped, leaving 4 characters, or
    // 8 bytes.
    wideType->SetLengthOrIntervalPrecision(5);
    EXPECT_EQ("StrRightTrunc", Describe(Result(SENExactNumToWCharCvt().Convert(m_source, target))));
    EXPECT_EQ(std::u16string(u"-123"), std::u16string(static_cast<const char16_t*>(target.GetBuffer())));
    EXPECT_EQ(8u, target.GetConvertedLength());
    EXPECT_EQ(10u, target.GetLength());

    wideType->SetLengthOrIntervalPrecision(7);
    EXPECT_EQ("ok", Describe(Result(SENExactNumToWCharCvt().Convert(m_source, target))));
    EXPECT_EQ(std::u16string(u"-123.45"), std::u16string(static_cast<const char16_t*>(target.GetBuffer())));

    wideType->SetLengthOrIntervalPrecision(0);
    EXPECT_EQ("NumericValOutOfRange", Describe(Result(SENExactNumToWCharCvt().Convert(m_source, target))));
    // Zero is accepted even at declared length 0: "0" takes 2 bytes, 4 with its terminator, where
    // "-123.45" was refused just before.
    Set("0.000");
    EXPECT_EQ("ok", Describe(Result(SENExactNumToWCharCvt().Convert(m_source, target))));
    EXPECT_EQ(std::u16string(u"0"), std::u16string(static_cast<const char16_t*>(target.GetBuffer())));
    EXPECT_EQ(2u, target.GetConvertedLength());
    EXPECT_EQ(4u, target.GetLength());

    m_source.SetNull(true);
    EXPECT_EQ(nullptr, Result(SENExactNumToWCharCvt().Convert(m_source, target)));
    EXPECT_TRUE(target.IsNull());
}

} // namespace
} // namespace Support
} // namespace Orvex
