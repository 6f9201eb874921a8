/*
 * Runs WideStringConverter in both directions and checks what it reports besides the text: byte
 * lengths, the truncated flag, terminators, exceptions and the number of pooled converters. The
 * later tests turn to orvex_wstring itself and compare its encoded output with the bytes a
 * separate converter produces. The installed string converter is shared by the whole process, so a
 * test that installs its local one puts nullptr back before its assertions. The last test depends
 * on this, because direct encoding is taken while no converter is installed.
 */
#include "Support/ErrorException.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"
#include "tests/Support/orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace Orvex::Support;

namespace {

// The byte count is passed explicitly, so the source needs no terminator.
orvex_wstring FromUTF8(const std::string& text)
{
    return orvex_wstring(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), ENC_UTF_8);
}

// One code point above U+FFFF: four bytes in UTF-8, a surrogate pair in UTF-16, a single unit in
// UTF-32.
const std::string SMILE_UTF8 = "\xF0\x9F\x98\x80";

} // namespace

TEST(WideStringConverterTest, ConvertToWStringNullEmptyAndTerminated)
{
    WideStringConverter converter;
    // Starting from a non-null value shows that the null result below comes from the call. A null
    // source wins over the length of 4.
    orvex_wstring out("old");
    converter.ConvertToWString(nullptr, 4, ENC_UTF_8, out);
    EXPECT_TRUE(out.IsNull());
    const unsigned char bytes[] = "abc";
    // Length 0 with a real pointer gives an empty string, which is distinct from the null string
    // above.
    converter.ConvertToWString(bytes, 0, ENC_UTF_8, out);
    EXPECT_FALSE(out.IsNull());
    EXPECT_EQ(out.GetLength(), 0);
    const char16_t utf16[] = u"ab\0cd";
    // Length -3 makes the converter look for the terminator itself, here a two-byte zero, so "cd"
    // behind it is not read.
    converter.ConvertToWString(reinterpret_cast<const unsigned char*>(utf16), -3, ENC_UTF_16LE, out);
    EXPECT_EQ(out, orvex_wstring("ab"));
    // The first byte is already zero. The search for the end must therefore step in whole 16-bit
    // units; a bytewise search would return an empty string.
    const unsigned char utf16be[] = {0x00, 0x41, 0x4E, 0x2D, 0x00, 0x00};
    converter.ConvertToWString(utf16be, -3, ENC_UTF_16BE, out);
    EXPECT_EQ(out, FromUTF8("A\xE4\xB8\xAD"));
    const unsigned char latin1[] = {0xE9, 0x00};
    converter.ConvertToWString(latin1, -3, ENC_LATIN1, out);
    EXPECT_EQ(out, FromUTF8("\xC3\xA9"));
}

TEST(WideStringConverterTest, MeasureAndConvertOut)
{
    WideStringConverter converter;
    const orvex_wstring smile = FromUTF8(SMILE_UTF8);
    EXPECT_EQ(converter.GetLengthAsEncoding(orvex_wstring(""), ENC_UTF_8), 0);
    EXPECT_EQ(converter.GetLengthAsEncoding(orvex_wstring(), ENC_UTF_8), 0);
    // Lengths are in bytes, not characters: 4 x 1, 2 x 2 and 1 x 4.
    for (EncodingType encoding : {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_32LE})
    {
        EXPECT_EQ(converter.GetLengthAsEncoding(smile, encoding), 4) << encoding;
    }

    const orvex_wstring five("hello");
    unsigned char buffer[8];
    // The filler makes a byte the converter did not write recognisable afterwards.
    std::memset(buffer, 0x7F, sizeof(buffer));
    bool truncated = true;
    // The result is the full encoded length without terminator. An exact fit does not count as
    // truncation, even though the terminator is left out.
    EXPECT_EQ(converter.ConvertFromWString(five, buffer, 5, ENC_UTF_8, truncated), 5);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(buffer[5], 0x7F) << "no room, no terminator";
    // With room for 4 bytes the result is still 5, so a caller can learn the size it needs from a
    // truncated call.
    EXPECT_EQ(converter.ConvertFromWString(five, buffer, 4, ENC_UTF_8, truncated), 5);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "hell");
    EXPECT_EQ(converter.ConvertFromWString(five, buffer, 8, ENC_UTF_8, truncated), 5);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(buffer[5], 0);
    EXPECT_EQ(converter.ConvertFromWString(orvex_wstring(), buffer, 8, ENC_UTF_8, truncated), 0);
    EXPECT_FALSE(truncated);
}

TEST(WideStringConverterTest, AsciiWideningAndNarrowing)
{
    WideStringConverter converter;
    unsigned char out[8];
    std::memset(out, 0x55, sizeof(out));
    // Three characters and a terminator take (3 + 1) x 2 = 8 bytes in UTF-16. With 7 the call
    // fails up front, and the first byte still holds the filler.
    EXPECT_FALSE(converter.ConvertFromASCIIString("abc", 3, out, 7, ENC_UTF_16BE));
    EXPECT_EQ(out[0], 0x55);
    EXPECT_TRUE(converter.ConvertFromASCIIString("abc", 3, out, 8, ENC_UTF_16BE));
    const unsigned char expected[] = {0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(out, expected, 8), 0);
    EXPECT_TRUE(converter.ConvertFromASCIIString("x", -1, out, 0, ENC_UTF_8));

    const std::uint16_t units[] = {0x0041, 0x00E9, 0x4E2D};
    char narrow[4];
    // Narrowing keeps the low byte of a unit, so 0x4E2D becomes 0x2D. The output is complete and
    // terminated although the call returns false.
    EXPECT_FALSE(converter.ConvertToASCIIString(units, 6, ENC_UTF_16LE, narrow, 4));
    EXPECT_EQ(std::string(narrow, 4), std::string("\x41\xE9\x2D\0", 4));
    // Three bytes hold one whole UTF-16 unit. The odd byte left over is ignored and the call
    // succeeds with "A".
    EXPECT_TRUE(converter.ConvertToASCIIString(units, 3, ENC_UTF_16LE, narrow, 4));
    EXPECT_EQ(std::string(narrow), "A");
    EXPECT_FALSE(converter.ConvertToASCIIString(units, 6, ENC_UTF_16LE, narrow, 3));
    EXPECT_TRUE(converter.ConvertToASCIIString("\xFFq", 2, ENC_LATIN1, narrow, 3));
}

TEST(WideStringConverterTest, ConvertersAreReusedAndFailuresReported)
{
    WideStringConverter converter;
    const unsigned char bytes[] = "abc";
    orvex_wstring out;
    // Conversions run one after another hand the same converter back to the pool, so five calls
    // leave one there, not five.
    for (int i = 0; i < 5; ++i)
    {
        converter.ConvertToWString(bytes, 3, ENC_CP1252, out);
    }
    EXPECT_EQ(converter.GetPooledConverterCount(ENC_CP1252), 1);
    try
    {
        converter.ConvertToWString(bytes, 3, ENC_ISO_646_IRV, out);
        FAIL();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("ICUCreateUConverterErr"));
    }
    EXPECT_EQ(out, orvex_wstring("abc")) << "a failed conversion keeps the target";
    // A converter that could not be opened must not be counted or kept for later calls.
    EXPECT_EQ(converter.GetPooledConverterCount(ENC_ISO_646_IRV), 0);
}

TEST(WideStringConverterTest, ThreadsConvertInOneEncodingAtOnce)
{
    WideStringConverter converter;
    // The literal is split before "e" because a hex escape would otherwise swallow it as another
    // digit. The text mixes sequences of one to four bytes.
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e " + SMILE_UTF8 + " \xE6\x97\xA5\xE6\x9C\xAC";
    std::vector<std::thread> threads;
    // A thread writes only to its own slot, and the slots are read after the joins, so no lock is
    // needed.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i)
            {
                orvex_wstring wide;
                converter.ConvertToWString(
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), ENC_UTF_8, wide);
                // The buffer has exactly the measured size, so a wrong length shows up as
                // truncation or as different text.
                std::string back(static_cast<std::size_t>(converter.GetLengthAsEncoding(wide, ENC_UTF_8)), '\0');
                bool truncated = false;
                converter.ConvertFromWString(
                    wide, reinterpret_cast<unsigned char*>(&back[0]), static_cast<int>(back.size()), ENC_UTF_8, truncated);
                failures[t] += (back != text || truncated) ? 1 : 0;
            }
        });
    }
    for (std::thread& t : threads)
    {
        t.join();
    }
    for (int t = 0; t < 8; ++t)
    {
        EXPECT_EQ(failures[t], 0) << t;
    }
    // A thread holds at most one converter at a time, so the pool ends with between one and eight,
    // depending on how far the calls overlapped.
    EXPECT_GE(converter.GetPooledConverterCount(ENC_UTF_8), 1);
    EXPECT_LE(converter.GetPooledConverterCount(ENC_UTF_8), 8);
}

// Strings take the process converter once it is installed.
TEST(WideStringConverterTest, StringsConvertThroughTheInstalledConverter)
{
    WideStringConverter converter;
    orvex_wstring::SetStringConverter(&converter);
    const orvex_wstring text(reinterpret_cast<const unsigned char*>("\xE9t\xE9"), 3, ENC_LATIN1);
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    const std::wstring wide = text.GetAsPlatformWString();
    // The installed pointer refers to a local object, so it is cleared before that object goes out
    // of scope.
    orvex_wstring::SetStringConverter(nullptr);
    EXPECT_EQ(utf8, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(wide, L"\u00E9t\u00E9");
    EXPECT_EQ(converter.GetPooledConverterCount(ENC_LATIN1), 1);
}

// UTF-8 and the platform's wide text are made without a pooled converter, with
// the very bytes the converter gives, lone surrogates substituted alike.
TEST(WideStringConverterTest, UnicodeOutputMatchesTheConverterWithoutLeasingOne)
{
    // The split keeps "b" out of the hex escape. It also separates the high surrogate from the low
    // one, so both stay unpaired.
    const std::u16string units = u"a\u00E9\U0001F600\xD83D" "b\xDE00";
    const orvex_wstring text(
        reinterpret_cast<const unsigned char*>(units.data()), static_cast<int>(units.size() * 2), ENC_UTF_16LE);
    const auto expected = [&](EncodingType encoding) {
        // A separate converter produces the reference, so its leases do not show in the pool
        // counts checked at the end.
        WideStringConverter reference;
        std::string bytes(static_cast<std::size_t>(reference.GetLengthAsEncoding(text, encoding)), '\0');
        bool truncated = false;
        reference.ConvertFromWString(
            text, reinterpret_cast<unsigned char*>(&bytes[0]), static_cast<int>(bytes.size()), encoding, truncated);
        EXPECT_FALSE(truncated);
        return bytes;
    };
    const std::string utf8 = expected(ENC_UTF_8);
    const std::string wideBytes = expected(orvex_wstring::PLATFORM_WCHAR_ENCODING);

    WideStringConverter converter;
    orvex_wstring::SetStringConverter(&converter);
    const std::string gotUtf8 = text.GetAsAnsiString(ENC_UTF_8);
    const std::wstring gotWide = text.GetAsPlatformWString();
    orvex_wstring::SetStringConverter(nullptr);

    EXPECT_EQ(gotUtf8, utf8);
    // Sizes must agree before memcmp reads that many bytes from both. The installed converter is
    // already cleared, so leaving early here is harmless.
    ASSERT_EQ(gotWide.size() * sizeof(wchar_t), wideBytes.size());
    EXPECT_EQ(std::memcmp(gotWide.data(), wideBytes.data(), wideBytes.size()), 0);
    EXPECT_EQ(converter.GetPooledConverterCount(ENC_UTF_8), 0);
    EXPECT_EQ(converter.GetPooledConverterCount(orvex_wstring::PLATFORM_WCHAR_ENCODING), 0);
}

// Before the platform converter exists a string encodes with ICU directly, and
// gives the bytes the converter gives later, lone surrogates substituted alike.
TEST(WideStringConverterTest, DirectEncodingMatchesTheConverter)
{
    const std::u16string units = u"a\u00E9\U0001F600\xD83D" "b\xDE00";
    const orvex_wstring text(
        reinterpret_cast<const unsigned char*>(units.data()), static_cast<int>(units.size() * 2), ENC_UTF_16LE);
    // The direct path needs an empty slot; a test that left its converter installed would make
    // this comparison meaningless.
    ASSERT_EQ(orvex_wstring::GetStringConverter(), nullptr);
    // Latin-1 cannot hold the emoji, so this encoding also compares how unmappable characters are
    // replaced.
    for (const EncodingType encoding : {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_16BE, ENC_UTF_32LE, ENC_LATIN1})
    {
        WideStringConverter reference;
        std::string expected(static_cast<std::size_t>(reference.GetLengthAsEncoding(text, encoding)), '\0');
        bool truncated = false;
        reference.ConvertFromWString(
            text, reinterpret_cast<unsigned char*>(&expected[0]), static_cast<int>(expected.size()), encoding, truncated);
        EXPECT_EQ(text.GetAsAnsiString(encoding), expected) << "encoding " << encoding;
    }
}
