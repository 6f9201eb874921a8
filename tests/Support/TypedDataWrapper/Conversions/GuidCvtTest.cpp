/*
 * Checks GUID conversion between text and the two binary forms, SQLGUID on the C side and TDWGuid
 * on the SQL side. Parsing is run from one table in both directions and in narrow and wide text,
 * since the same bad input yields a different outcome name depending on the direction. Formatting
 * must give upper-case text in full or write nothing, and a last test takes a structure to the SQL
 * form and back.
 */
#include "Support/TypedDataWrapper/Conversions/CharToGuidCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToGuidCvt.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <string>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class GuidCvtTest : public ConversionFixture
{
};

const std::string CANONICAL = "0123abcd-ef01-2345-6789-abcdef012345";
const std::string UPPER = "0123ABCD-EF01-2345-6789-ABCDEF012345";

struct GuidCase
{
    std::string text;
    bool valid;
};

// Spaces around the text are skipped but a tab is not, braces must pair up, and the "guid" keyword
// is matched in lower case only, although the hex digits may be in either case.
TEST_F(GuidCvtTest, EveryAcceptedFormParsesAndEveryOtherFailsByDirection)
{
    const GuidCase cases[] = {
        {CANONICAL, true},
        {"  " + CANONICAL + "  ", true},
        {UPPER, true},
        {"{" + CANONICAL + "}", true},
        {" {guid '" + CANONICAL + "'} ", true},
        {"{guid '{" + CANONICAL + "}'}", true},
        {"{GUID '" + CANONICAL + "'}", false},
        {"{guid '" + CANONICAL + "'", false},
        {"{" + CANONICAL + "}x", false},
        {"{guid  " + CANONICAL.substr(1) + "'}", false},
        {CANONICAL.substr(1), false},
        {CANONICAL + "0", false},
        {"0123abcd_ef01-2345-6789-abcdef012345", false},
        {"0123abcg-ef01-2345-6789-abcdef012345", false},
        {"\t" + CANONICAL, false},
        {"", false},
        {"    ", false},
    };
    CharToGuidCvt<char*> narrow;
    CharToGuidCvt<wchar_t*> wide;
    for (const GuidCase& c : cases)
    {
        // The last argument selects the direction: false fills a C structure, true a SQL value.
        // Malformed text gives NumericValOutOfRange in the first case and InvalidCharValForCast in
        // the second.
        const FixedOutcome<SQLGUID> read = TextToFixed<SQLGUID>(narrow, c.text, ENC_UTF_8, false);
        const FixedOutcome<TDWGuid> sent = TextToFixed<TDWGuid>(narrow, c.text, ENC_UTF_8, true);
        const FixedOutcome<SQLGUID> wideRead =
            TextToFixed<SQLGUID>(wide, Encode(c.text, ENC_UTF_16BE), ENC_UTF_16BE, false);
        EXPECT_EQ(c.valid ? "ok" : "NumericValOutOfRange", read.result) << c.text;
        EXPECT_EQ(c.valid ? "ok" : "InvalidCharValForCast", sent.result) << c.text;
        EXPECT_EQ(read.result, wideRead.result) << c.text;
        // The converted length is the size of the target type, and it is expected even when
        // parsing fails.
        EXPECT_EQ(16u, read.convertedLength);
        EXPECT_EQ(20u, sent.convertedLength);
        EXPECT_EQ(c.valid, read.written) << c.text;
        if (c.valid)
        {
            EXPECT_EQ(0x0123ABCDu, read.value.Data1) << c.text;
            EXPECT_EQ(0xEF01, read.value.Data2);
            EXPECT_EQ(0x2345, read.value.Data3);
            // Data4 takes the last two groups in text order, so "6789-abcdef012345" starts with
            // 0x67 and ends with 0x45.
            EXPECT_EQ(0x67, read.value.Data4[0]);
            EXPECT_EQ(0x45, read.value.Data4[7]);
            EXPECT_EQ(0, std::memcmp(&read.value, &wideRead.value, sizeof(SQLGUID)));
            EXPECT_TRUE(sent.value.m_isSet);
        }
    }
    // The first unit is 0x0130, whose low byte is the character '0' that CANONICAL starts with.
    // Dropping the high byte would therefore yield a valid GUID; the unit must be rejected
    // instead, and here with InvalidCharValForCast even though the target is a C structure.
    EXPECT_EQ("InvalidCharValForCast",
              TextToFixed<SQLGUID>(wide, std::string("0\x01", 2) + Encode(CANONICAL.substr(1), ENC_UTF_16LE),
                                   ENC_UTF_16LE, false)
                  .result);
}

TEST_F(GuidCvtTest, TextIsCanonicalUpperCaseAndNeverCut)
{
    const TDWGuid guid(CANONICAL, true);
    GuidToCharCvt<char*> narrow;
    const TextOutcome fits = SqlToCText(narrow, guid, 37, ENC_UTF_8);
    EXPECT_EQ("ok", fits.result);
    EXPECT_EQ(UPPER + '\0', fits.bytes.substr(0, 37));
    EXPECT_EQ(36u, fits.convertedLength);
    EXPECT_EQ(37u, fits.dataLength);
    // The 36 characters need a 37th byte for the terminator. One byte less is refused outright,
    // and all 40 filler bytes survive, because a shortened GUID would be useless.
    const TextOutcome tooShort = SqlToCText(narrow, guid, 36, ENC_UTF_8);
    EXPECT_EQ("NumericValOutOfRange", tooShort.result);
    EXPECT_EQ(std::string(40, '#'), tooShort.bytes);

    GuidToCharCvt<wchar_t*> wide;
    // In UTF-32 the same text needs 37 * 4 = 148 bytes; 147 hold only 36 whole units and are
    // refused.
    const TextOutcome wideFits = SqlToCText(wide, guid, 148, ENC_UTF_32LE);
    EXPECT_EQ(Encode(UPPER, ENC_UTF_32LE) + std::string(4, '\0'), wideFits.bytes.substr(0, 148));
    EXPECT_EQ("NumericValOutOfRange", SqlToCText(wide, guid, 147, ENC_UTF_32LE).result);

    FixedValue<TDWGuid> source(guid);
    TextValue text("", ENC_UTF_16LE, SQL_WVARCHAR);
    EXPECT_EQ(nullptr, Result(wide.Convert(source, text.Holder())));
    // For a SQL target the length includes the terminator, 37 * 2 = 74, and the converted length
    // does not, 36 * 2 = 72.
    EXPECT_EQ(74u, text.Holder().GetLength());
    EXPECT_EQ(72u, text.Holder().GetConvertedLength());

    // The same converter also accepts a C structure as its source and must produce the same text.
    SQLGUID structure = {0x0123ABCD, 0xEF01, 0x2345, {0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45}};
    SqlCData cSource(SQL_C_GUID);
    cSource.SetDataBuffer(&structure);
    TextValue narrowText("", ENC_UTF_8);
    EXPECT_EQ(nullptr, Result(narrow.Convert(cSource, narrowText.Holder())));
    EXPECT_EQ(UPPER, std::string(static_cast<char*>(narrowText.Holder().GetBuffer()), 36));
}

TEST_F(GuidCvtTest, TheStructureCrossesBothWays)
{
    GuidToGuidCvt converter;
    SQLGUID structure = {0xFFFFFFFF, 0, 1, {9, 9, 9, 9, 9, 9, 9, 9}};
    const FixedOutcome<TDWGuid> in = CToSql<TDWGuid>(converter, structure, SQL_C_GUID);
    // SQLGUID has no counterpart to this flag, so the conversion has to set it; otherwise a filled
    // value would look unset.
    EXPECT_TRUE(in.value.m_isSet);
    EXPECT_EQ(0xFFFFFFFFu, in.value.m_data1);
    // TDWGuid carries m_isSet besides the GUID data, which is why the two directions report 20 and
    // 16.
    EXPECT_EQ(20u, in.convertedLength);
    const FixedOutcome<SQLGUID> out = SqlToC<SQLGUID>(converter, in.value, SQL_C_GUID);
    EXPECT_EQ(0, std::memcmp(&structure, &out.value, sizeof(SQLGUID)));
    EXPECT_EQ(16u, out.convertedLength);
}

} // namespace
} // namespace Support
} // namespace Orvex
