/*
 * Checks the conversion of text to binary and from one text encoding to another, with SQL holders
 * and application parameters as sources and with both growing and fixed targets. A test fills a
 * source, runs a converter and compares the described result, the lengths and the bytes in the
 * target. Expected bytes for the re-encoding come from literals or from ICU called directly, so
 * the converter is measured against a separate computation. Several targets are reused from one
 * conversion to the next, so the order of the steps inside a test matters.
 */
#include "Support/EncodingInfo.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {
namespace {

using ConversionTest::Describe;
using ConversionTest::Result;

// The stream converters come from the process platform object.
class TextKernelsTest : public KernelTest::KernelFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base fixture's setup is hidden by this static method of the same name, so it has to
        // be called by hand.
        KernelTest::KernelFixture::SetUpTestSuite();
        if (nullptr == Platform::s_platform)
        {
            // A function-local static lives until the process ends, so the pointer stays valid for
            // later suites. A platform that is already installed is left in place.
            static Platform platform(false);
            Platform::s_platform = &platform;
        }
    }

    // Held by the fixture, so one exists for the whole of each test, including the one that
    // assigns s_driverManagerEncoding and does not set it back in its own body.
    TypedDataTest::ConversionSwitchesGuard m_guard;
};

// Lengths are in bytes and no terminator is copied. The length is set before the buffer is asked
// for, so that the copy goes into room made for that size.
void SetText(SqlVarLengthOwnedType& holder, const std::string& bytes)
{
    holder.SetLength(static_cast<unsigned int>(bytes.size()));
    std::memcpy(holder.GetBuffer(), bytes.data(), bytes.size());
}

// Hexadecimal text into binary values.
TEST_F(TextKernelsTest, HexTextIntoBinary)
{
    // For a failing row, bytes lists what is already in the target when the conversion stops, and
    // convertedLength is not compared. "4G" leaves 0x40 because the high digit is stored before
    // the low one is found to be bad; "41 4" has an even length, so 0x41 is written before the
    // blank is met.
    struct Case
    {
        const char* text;
        const char* result;
        std::vector<unsigned char> bytes;
        unsigned int convertedLength;
    };
    const Case cases[] = {
        {"0A1b", "ok", {0x0A, 0x1B}, 2},
        {"", "ok", {}, 0},
        {"ffFF00", "ok", {0xFF, 0xFF, 0x00}, 3},
        // Half a byte is never dropped silently.
        {"0A1", "InvalidCharValForCast", {}, 0},
        {"0x41", "InvalidCharValForCast", {0x00}, 2},
        {"41 42", "InvalidCharValForCast", {}, 0},
        {"41 4", "InvalidCharValForCast", {0x41}, 2},
        {"4G", "InvalidCharValForCast", {0x40}, 1},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_VARCHAR);
        SqlVarLengthOwnedType source(charType.get());
        SetText(source, c.text);
        const std::unique_ptr<SqlTypeMetadata> binaryType = KernelTest::Metadata(SQL_VARBINARY);
        SqlVarLengthOwnedType target(binaryType.get());
        // No row expects 77, so a successful conversion has to replace it, even for the empty
        // text, where the new value is 0.
        target.SetConvertedLength(77);
        EXPECT_EQ(c.result, Describe(Result(VarLenToBinCvt<char*>().Convert(source, target)))) << c.text;
        const unsigned char* bytes = static_cast<const unsigned char*>(target.GetBuffer());
        for (size_t i = 0; i < c.bytes.size(); ++i)
        {
            EXPECT_EQ(c.bytes[i], bytes[i]) << c.text << " byte " << i;
        }
        if (0 == std::strcmp("ok", c.result))
        {
            EXPECT_EQ(c.convertedLength, target.GetConvertedLength()) << c.text;
            EXPECT_EQ(c.convertedLength, target.GetLength()) << c.text;
        }

        // The same text goes in once more as an application parameter. It is copied into a
        // std::string to give the parameter a writable buffer, and only the result is compared.
        SqlCData parameter(SQL_C_CHAR);
        std::string text(c.text);
        parameter.SetDataBuffer(text.data());
        parameter.SetDataLength(text.size());
        EXPECT_EQ(c.result, Describe(Result(VarLenToBinCvt<char*>().Convert(parameter, target)))) << c.text;
    }
}

// A holder whose room is fixed: lengths above it are cut to it.
class FourByteHolder : public SqlData
{
public:
    explicit FourByteHolder(SqlTypeMetadata* metadata) : SqlData(metadata) {}
    void* GetBuffer() override { return m_bytes; }
    void SetLength(unsigned int length) override { StoreLength((length < 4) ? length : 4); }

    // The fifth byte lies beyond the room that SetLength admits; it changes from 0xEE if a
    // converter writes past four bytes.
    unsigned char m_bytes[5] = {0, 0, 0, 0, 0xEE};
};

TEST_F(TextKernelsTest, HexTextIntoAHolderThatCannotGrow)
{
    const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_VARCHAR);
    SqlVarLengthOwnedType source(charType.get());
    // Ten digits make five bytes. Four are stored, ending with 0x0D at index 3, while the
    // converted length still reports all five, which tells the caller how much room was needed.
    SetText(source, "0A0B0C0D0E");
    const std::unique_ptr<SqlTypeMetadata> binaryType = KernelTest::Metadata(SQL_BINARY);
    FourByteHolder target(binaryType.get());
    EXPECT_EQ("StrRightTrunc", Describe(Result(VarLenToBinCvt<char*>().Convert(source, target))));
    EXPECT_EQ(4u, target.GetLength());
    EXPECT_EQ(5u, target.GetConvertedLength());
    EXPECT_EQ(0x0D, target.m_bytes[3]);
    EXPECT_EQ(0xEE, target.m_bytes[4]);

    // The bad digit sits in the fourth pair, "xD", which is within the room, so the invalid
    // character is reported and not the truncation.
    SetText(source, "0A0B0CxD0E");
    EXPECT_EQ("InvalidCharValForCast", Describe(Result(VarLenToBinCvt<char*>().Convert(source, target))));
}

TEST_F(TextKernelsTest, WideHexTextAndTextIntoApplicationBinaryBuffers)
{
    const std::unique_ptr<SqlTypeMetadata> wideType = KernelTest::Metadata(SQL_WVARCHAR);
    wideType->SetEncoding(ENC_UTF_32LE);
    SqlVarLengthOwnedType source(wideType.get());
    const char32_t hex[] = U"4142";
    // Four characters of four bytes each make 16, without the terminator. The bytes are taken as
    // they lie in memory, which agrees with ENC_UTF_32LE on a little-endian machine.
    SetText(source, std::string(reinterpret_cast<const char*>(hex), 16));
    const std::unique_ptr<SqlTypeMetadata> binaryType = KernelTest::Metadata(SQL_VARBINARY);
    SqlVarLengthOwnedType target(binaryType.get());
    EXPECT_EQ("ok", Describe(Result(VarLenToBinCvt<wchar_t*>().Convert(source, target))));
    ASSERT_EQ(2u, target.GetLength());
    EXPECT_EQ(0x41, static_cast<const unsigned char*>(target.GetBuffer())[0]);
    EXPECT_EQ(0x42, static_cast<const unsigned char*>(target.GetBuffer())[1]);

    const char32_t accented[] = U"41\u00E9";
    SetText(source, std::string(reinterpret_cast<const char*>(accented), 12));
    EXPECT_EQ("InvalidCharValForCast", Describe(Result(VarLenToBinCvt<wchar_t*>().Convert(source, target))));
    const char32_t beyond[] = U"4\u01002";
    SetText(source, std::string(reinterpret_cast<const char*>(beyond), 12));
    target.SetConvertedLength(9);
    EXPECT_EQ("InvalidCharValForCast", Describe(Result(VarLenToBinCvt<wchar_t*>().Convert(source, target))));
    EXPECT_EQ(9u, target.GetConvertedLength()) << "nothing written";

    // The parameter gets no encoding of its own here, so its text is read in the driver manager's
    // encoding, which is set before the parameter is built. Its length of 8 is four UTF-16 units
    // of two bytes.
    orvex_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    char16_t parameterText[] = u"0aFf";
    SqlCData parameter(SQL_C_WCHAR);
    parameter.SetDataBuffer(parameterText);
    parameter.SetDataLength(8);
    EXPECT_EQ("ok", Describe(Result(VarLenToBinCvt<wchar_t*>().Convert(parameter, target))));
    EXPECT_EQ(0x0A, static_cast<const unsigned char*>(target.GetBuffer())[0]);
    EXPECT_EQ(0xFF, static_cast<const unsigned char*>(target.GetBuffer())[1]);

    const std::unique_ptr<SqlTypeMetadata> charType = KernelTest::Metadata(SQL_CHAR);
    SqlVarLengthOwnedType text(charType.get());
    // For an application binary buffer the characters are copied as they are and not read as
    // hexadecimal digits: "ABC" gives three bytes, not one and a half. With room for two, 'A' and
    // 'B' are written, the converted length says 3, and the third byte stays 0.
    SetText(text, "ABC");
    unsigned char buffer[4] = {0, 0, 0, 0xEE};
    SqlCData binary(SQL_C_BINARY);
    ConversionTest::Bind(binary, buffer, 2);
    EXPECT_EQ("NumericValOutOfRange", Describe(Result(VarLenToBinCvt<char*>().Convert(text, binary))));
    EXPECT_EQ(3u, binary.GetConvertedLength());
    EXPECT_EQ(2u, binary.GetDataLength());
    EXPECT_EQ('B', buffer[1]);
    EXPECT_EQ(0, buffer[2]);
    ConversionTest::Bind(binary, buffer, 3);
    // The wide converter is given narrow text on purpose: towards an application binary buffer it
    // copies the same raw bytes as the char* one.
    EXPECT_EQ("ok", Describe(Result(VarLenToBinCvt<wchar_t*>().Convert(text, binary))));
    EXPECT_EQ('C', buffer[2]);
    EXPECT_EQ(0xEE, buffer[3]);
}

// One character's bytes in an encoding, by ICU directly.
std::string Encode(const icu::UnicodeString& text, EncodingType encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(EncodingInfo::GetEncodingName(encoding), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    // The room is generous: text.length() counts UTF-16 units, and eight bytes for each plus 64
    // more exceeds what the encodings used here need.
    std::vector<char> bytes(64 + 8 * text.length());
    // ICU calls do nothing once the status holds an error, so a failed open yields an empty string
    // after the expectation above has reported it.
    const int32_t length = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()), text.getBuffer(), text.length(), &status);
    ucnv_close(converter);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return std::string(bytes.data(), static_cast<size_t>(length));
}

struct Encoded
{
    std::string bytes;
    std::vector<size_t> boundaries;
};

Encoded EncodeByCharacter(const icu::UnicodeString& text, EncodingType encoding)
{
    Encoded encoded;
    encoded.boundaries.push_back(0);
    // Steps by code point, so a surrogate pair is encoded as one character. Joining the pieces
    // equals encoding the whole text only for encodings that keep no shift state and write no byte
    // order mark.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
    {
        encoded.bytes += Encode(text.tempSubString(i, text.moveIndex32(i, 1) - i), encoding);
        encoded.boundaries.push_back(encoded.bytes.size());
    }
    return encoded;
}

// Every pair of encodings at every capacity of an application buffer: the
// bytes written are the whole characters that fit, never part of one.
TEST_F(TextKernelsTest, ReencodingCutsOnlyBetweenCharactersAtEveryCapacity)
{
    const EncodingType encodings[] = {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_16BE, ENC_UTF_32LE, ENC_UTF_32BE, ENC_SHIFT_JIS, ENC_LATIN1};
    // In UTF-8 these characters take 1, 2, 3, 4, 3 and 1 bytes, so a cut can fall inside
    // characters of different widths. The Japanese text likewise mixes one-byte and two-byte
    // characters of Shift-JIS.
    const icu::UnicodeString unicodeText = icu::UnicodeString::fromUTF8("a\u00E9\u20AC\U0001F600\u65E5b");
    const icu::UnicodeString japaneseText = icu::UnicodeString::fromUTF8("a\u65E5\uFF71\u672Cb\u8A9E");
    const icu::UnicodeString latinText = icu::UnicodeString::fromUTF8("a\u00E9\u00FFb");
    for (EncodingType from : encodings)
    {
        for (EncodingType to : encodings)
        {
            const bool japanese = (ENC_SHIFT_JIS == from) || (ENC_SHIFT_JIS == to);
            const bool latin = (ENC_LATIN1 == from) || (ENC_LATIN1 == to);
            // The text must exist in both encodings of a pair. No text here serves Shift-JIS
            // together with Latin-1, so those two pairs are left out along with the seven
            // identical ones, and 40 of the 49 remain.
            if ((from == to) || (japanese && latin))
            {
                continue;
            }
            const icu::UnicodeString& text = japanese ? japaneseText : latin ? latinText : unicodeText;
            const std::string sourceBytes = Encode(text, from);
            const Encoded expected = EncodeByCharacter(text, to);
            const std::unique_ptr<SqlTypeMetadata> sourceType = KernelTest::Metadata(SQL_WVARCHAR);
            sourceType->SetEncoding(from);
            SqlVarLengthOwnedType source(sourceType.get());
            SetText(source, sourceBytes);
            // Runs two bytes past the full size, so that an exact fit and spare room are both
            // covered.
            for (size_t capacity = 0; capacity <= expected.bytes.size() + 2; ++capacity)
            {
                const std::string name = std::string(EncodingInfo::GetEncodingName(from)) + " to " + EncodingInfo::GetEncodingName(to) +
                                         " capacity " + std::to_string(capacity);
                size_t whole = 0;
                // The offsets ascend, so the last one within the capacity wins. With UTF-8 offsets
                // 0, 1, 3, 6, 10, 13 and 14, a capacity of 9 gives 6.
                for (size_t boundary : expected.boundaries)
                {
                    whole = (boundary <= capacity) ? boundary : whole;
                }
                // One byte more than the converter is told about; it must still hold 0x7F
                // afterwards. It also keeps the buffer from being empty at capacity 0.
                std::vector<char> buffer(capacity + 1, '\x7F');
                SqlCData target(SQL_C_WCHAR);
                target.GetMetadata().SetEncoding(to);
                ConversionTest::Bind(target, buffer.data(), capacity);
                const Result result(WCharToWCharCvt<wchar_t*>().Convert(source, target));
                ASSERT_EQ((whole < expected.bytes.size()) ? "StrRightTrunc" : "ok", Describe(result)) << name;
                // Unlike the hexadecimal conversion, a cut re-encoding reports the bytes written
                // as its converted length, not the bytes the full text would need.
                ASSERT_EQ(whole, target.GetConvertedLength()) << name;
                ASSERT_EQ(whole, target.GetDataLength()) << name;
                ASSERT_EQ(expected.bytes.substr(0, whole), std::string(buffer.data(), whole)) << name;
                ASSERT_EQ('\x7F', buffer[capacity]) << name;
            }

            // An SQL holder grows to the worst case and never cuts.
            const std::unique_ptr<SqlTypeMetadata> targetType = KernelTest::Metadata(SQL_WVARCHAR);
            targetType->SetEncoding(to);
            SqlVarLengthOwnedType sqlTarget(targetType.get());
            EXPECT_EQ(nullptr, Result(WCharToWCharCvt<wchar_t*>().Convert(source, sqlTarget)));
            EXPECT_EQ(expected.bytes.size(), sqlTarget.GetConvertedLength());
            EXPECT_EQ(expected.bytes, std::string(static_cast<const char*>(sqlTarget.GetBuffer()), sqlTarget.GetLength()));
        }
    }
}

// Characters that take more bytes than the encoding's code units suggest
// (three in EUC-JP) still fit a holder that can grow.
TEST_F(TextKernelsTest, GrowingHolderIsSizedForTheLongestCharacter)
{
    const std::unique_ptr<SqlTypeMetadata> sourceType = KernelTest::Metadata(SQL_WVARCHAR);
    sourceType->SetEncoding(ENC_UTF_16LE);
    SqlVarLengthOwnedType source(sourceType.get());
    const char16_t text[] = u"\u00E9\u00E9\u00E9\u00E9";
    // Four characters in eight bytes of UTF-16 become twelve in EUC-JP. Room for two bytes a
    // character would hold only eight and force a cut.
    SetText(source, std::string(reinterpret_cast<const char*>(text), 8));
    const std::unique_ptr<SqlTypeMetadata> targetType = KernelTest::Metadata(SQL_VARCHAR);
    targetType->SetEncoding(ENC_EUC_JP);
    SqlVarLengthOwnedType target(targetType.get());
    EXPECT_EQ(nullptr, Result(WCharToWCharCvt<wchar_t*>().Convert(source, target)));
    EXPECT_EQ(12u, target.GetConvertedLength());
    EXPECT_EQ(Encode(icu::UnicodeString(reinterpret_cast<const UChar*>(text), 4), ENC_EUC_JP),
              std::string(static_cast<const char*>(target.GetBuffer()), target.GetLength()));
}

TEST_F(TextKernelsTest, ReencodingPartExamplesAndParameters)
{
    const std::unique_ptr<SqlTypeMetadata> sourceType = KernelTest::Metadata(SQL_WVARCHAR);
    sourceType->SetEncoding(ENC_UTF_16LE);
    SqlVarLengthOwnedType source(sourceType.get());
    const char16_t ten[] = u"0123456789";
    SetText(source, std::string(reinterpret_cast<const char*>(ten), 20));
    const std::unique_ptr<SqlTypeMetadata> targetType = KernelTest::Metadata(SQL_WVARCHAR);
    targetType->SetEncoding(ENC_UTF_32LE);
    SqlVarLengthOwnedType target(targetType.get());
    EXPECT_EQ(nullptr, Result(WCharToWCharCvt<wchar_t*>().Convert(source, target)));
    EXPECT_EQ(40u, target.GetLength());

    // Sixteen bytes hold four UTF-32 characters, so the last one kept is '3', whose low byte comes
    // first, at offset 12.
    unsigned char buffer[16];
    SqlCData cTarget(SQL_C_WCHAR);
    cTarget.GetMetadata().SetEncoding(ENC_UTF_32LE);
    ConversionTest::Bind(cTarget, buffer, sizeof(buffer));
    EXPECT_EQ("StrRightTrunc", Describe(Result(WCharToWCharCvt<wchar_t*>().Convert(source, cTarget))));
    EXPECT_EQ(16u, cTarget.GetConvertedLength());
    EXPECT_EQ('3', buffer[12]);

    // The target still holds 40 bytes from the conversion above, so this shows that empty text
    // resets the length to 0.
    SetText(source, "");
    EXPECT_EQ(nullptr, Result(WCharToWCharCvt<wchar_t*>().Convert(source, target)));
    EXPECT_EQ(0u, target.GetLength());

    char16_t parameterText[] = u"x\U0001F600";
    SqlCData parameter(SQL_C_WCHAR);
    parameter.GetMetadata().SetEncoding(ENC_UTF_16LE);
    parameter.SetDataBuffer(parameterText);
    // Three UTF-16 units: 'x' and a surrogate pair. In UTF-8 they become 1 + 4 = 5 bytes.
    parameter.SetDataLength(6);
    const std::unique_ptr<SqlTypeMetadata> utf8Type = KernelTest::Metadata(SQL_VARCHAR);
    utf8Type->SetEncoding(ENC_UTF_8);
    SqlVarLengthOwnedType utf8(utf8Type.get());
    EXPECT_EQ(nullptr, Result(WCharToWCharCvt<wchar_t*>().Convert(parameter, utf8)));
    EXPECT_EQ(std::string("x\xF0\x9F\x98\x80"), std::string(static_cast<const char*>(utf8.GetBuffer()), utf8.GetLength()));

    // A holder that cannot grow to the worst case keeps what fits, with a warning.
    char16_t longer[] = u"abc\u00E9d";
    parameter.SetDataBuffer(longer);
    parameter.SetDataLength(10);
    // In UTF-8 the text needs five bytes. After "abc" one byte of room is left, too little for the
    // two of U+00E9, and the 'd' behind it is not moved up to fill the gap.
    FourByteHolder small(utf8Type.get());
    EXPECT_EQ("StrRightTrunc", Describe(Result(WCharToWCharCvt<wchar_t*>().Convert(parameter, small))));
    EXPECT_EQ(3u, small.GetConvertedLength());
    EXPECT_EQ(3u, small.GetLength());
    EXPECT_EQ(std::string("abc"), std::string(reinterpret_cast<const char*>(small.m_bytes), 3));

    // The null flag takes precedence over the text still bound to the parameter. The target
    // becomes null but keeps the length 5 of its last conversion, so this step has to follow that
    // one.
    parameter.SetNull(true);
    EXPECT_EQ(nullptr, Result(WCharToWCharCvt<wchar_t*>().Convert(parameter, utf8)));
    EXPECT_TRUE(utf8.IsNull());
    EXPECT_EQ(5u, utf8.GetLength());
}

} // namespace
} // namespace Support
} // namespace Orvex
