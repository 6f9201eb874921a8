/*
 * Exercises ODBCStringConverter in both directions: wide strings written into caller buffers, and
 * ODBC character data decoded or sized. The driver-manager encoding is process-wide state, so each
 * test that converts first sets it through a scoped guard and then constructs its converter, in
 * that order. Output checks share one pattern: fill a buffer with a marker byte, convert, then
 * compare returned length, truncation flag and raw bytes. Expected bytes come from hand-written
 * literals, from GetAsAnsiString, or from a second converter working in the opposite byte order.
 */
#include "Support/ErrorException.h"
#include "Support/ODBCStringConverter.h"
#include "Support/orvex_wstring.h"
#include "tests/Support/orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Orvex::Support;

namespace {

// Builds converters for a driver-manager encoding and puts the setting back.
class DriverManagerEncoding
{
public:
    // The old value is captured in the initializer list, before the body overwrites it. Guards can
    // therefore nest, each putting back what it found.
    explicit DriverManagerEncoding(EncodingType encoding) : m_saved(orvex_wstring::s_driverManagerEncoding)
    {
        orvex_wstring::SetDriverManagerEncoding(encoding);
    }
    ~DriverManagerEncoding() { orvex_wstring::SetDriverManagerEncoding(m_saved); }

private:
    EncodingType m_saved;
};

orvex_wstring FromUTF8(const std::string& text)
{
    return orvex_wstring(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), ENC_UTF_8);
}

struct EncodingCase
{
    EncodingType m_encoding;
    // Bytes in one code unit of the encoding. It is also the size of the terminator and the factor
    // between character counts and byte counts.
    int m_codeUnit;
};

} // namespace

TEST(ODBCStringConverterTest, Utf16CasesFromTheOdbcRules)
{
    DriverManagerEncoding encoding(ENC_UTF_16LE);
    ODBCStringConverter converter;
    unsigned char buffer[16];
    bool truncated = false;
    const orvex_wstring abc("abc");

    // The marker makes zero bytes meaningful: a zero found later was written by the converter.
    // Eight bytes hold three 2-byte units plus the terminator, and the returned 6 leaves the
    // terminator out.
    std::memset(buffer, 0x55, sizeof(buffer));
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(abc, buffer, 8, true, truncated), 6);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(std::memcmp(buffer, "a\0b\0c\0\0\0", 8), 0);

    // Six bytes hold three units, one of which is reserved for the terminator, so only "ab" fits
    // and 4 is returned.
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(abc, buffer, 6, true, truncated), 4);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(std::memcmp(buffer, "a\0b\0\0\0", 6), 0);

    // With the byte flag off, both capacity and result count characters: 4 units take all of "abc"
    // and its terminator, giving 3. The flag left true by the call before must also be cleared.
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(abc, buffer, 4, false, truncated), 3);
    EXPECT_FALSE(truncated);

    // Neither 0 nor 1 byte can hold a 2-byte terminator, so nothing may be written and the marker
    // has to survive.
    std::memset(buffer, 0x55, sizeof(buffer));
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(abc, buffer, 0, true, truncated), 0);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(abc, buffer, 1, true, truncated), 0);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(buffer[0], 0x55);

    // An empty string in a buffer with room for just the terminator is complete, not truncated.
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(orvex_wstring(), buffer, 2, true, truncated), 0);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 0);

    // The second character needs a surrogate pair, 4 bytes. Of 6 bytes, 2 go to the terminator and
    // 2 to "a", leaving 2, so the pair is dropped whole and the leftover room is zeroed.
    const orvex_wstring smile = FromUTF8("a\xF0\x9F\x98\x80");
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(smile, buffer, 6, true, truncated), 2);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(std::memcmp(buffer, "a\0\0\0\0\0", 6), 0);
}

TEST(ODBCStringConverterTest, OutputCapacityMustBeGiven)
{
    DriverManagerEncoding encoding(ENC_UTF_16LE);
    ODBCStringConverter converter;
    unsigned char buffer[8] = {'x', 0, 'y', 0, 0, 0};
    bool truncated = false;
    // A length of -3 is accepted for input, where it means reading up to the terminator, but an
    // output buffer has no terminator to measure by, so negative capacities must throw.
    for (int capacity : {-3, -1})
    {
        try
        {
            converter.ConvertWStringToSQLWCHARString(orvex_wstring("abc"), buffer, capacity, true, truncated);
            FAIL() << capacity;
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("ICUConvErrNotRecog"));
        }
    }
}

// Every buffer length, in bytes and in characters: only whole code points,
// a terminator whenever there is room, lengths as ODBC counts them.
class ODBCStringConverterTruncation : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(ODBCStringConverterTruncation, EveryBufferLength)
{
    const EncodingCase& param = GetParam();
    DriverManagerEncoding encoding(param.m_encoding);
    ODBCStringConverter converter;
    // The characters take 1, 2, 3, 4, 1 and 3 bytes in UTF-8, and the fourth is a surrogate pair
    // in UTF-16, so cuts fall inside characters of different widths.
    const std::vector<std::string> characters = {"a", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "z", "\xE2\x82\xAC"};
    std::string utf8;
    for (const std::string& c : characters)
    {
        utf8 += c;
    }
    const orvex_wstring text = FromUTF8(utf8);
    const std::string full = text.GetAsAnsiString(param.m_encoding);

    // Byte offsets of whole-code-point prefixes.
    std::vector<std::size_t> boundaries = {0};
    // Each prefix is encoded separately to find where it ends. For UTF-16LE the offsets are 0, 2,
    // 4, 6, 10, 12 and 14; the step from 6 to 10 is the surrogate pair.
    for (std::size_t i = 1; i <= characters.size(); ++i)
    {
        std::string prefix;
        for (std::size_t j = 0; j < i; ++j)
        {
            prefix += characters[j];
        }
        boundaries.push_back(FromUTF8(prefix).GetAsAnsiString(param.m_encoding).size());
    }
    EXPECT_EQ(converter.GetLengthAsSQLWCHARString(text, true), static_cast<int>(full.size()));
    EXPECT_EQ(converter.GetLengthAsSQLWCHARString(text, false), static_cast<int>(full.size()) / param.m_codeUnit);

    for (bool inBytes : {true, false})
    {
        // Running two units past the full text covers the exact fit with terminator and one size
        // with room to spare.
        const int maxCapacity = static_cast<int>(full.size()) + 2 * param.m_codeUnit;
        for (int capacity = 0; capacity <= (inBytes ? maxCapacity : maxCapacity / param.m_codeUnit); ++capacity)
        {
            SCOPED_TRACE((inBytes ? "bytes " : "units ") + std::to_string(capacity));
            const int capacityBytes = inBytes ? capacity : capacity * param.m_codeUnit;
            // Eight extra marker bytes follow the usable room, so an overrun lands in owned memory
            // and can be detected. They also keep the vector non-empty at capacity 0.
            std::vector<unsigned char> buffer(static_cast<std::size_t>(capacityBytes) + 8, 0xEE);
            bool truncated = false;
            const int length = converter.ConvertWStringToSQLWCHARString(text, buffer.data(), capacity, inBytes, truncated);

            // The expected length is the largest boundary that still leaves room for a terminator.
            // In UTF-16LE, 11 bytes give 6, because 10 + 2 exceeds 11, while 12 bytes give 10. It
            // stays 0 when not even the terminator fits.
            std::size_t expected = 0;
            for (std::size_t b : boundaries)
            {
                if (static_cast<int>(b) + param.m_codeUnit <= capacityBytes)
                {
                    expected = b;
                }
            }
            EXPECT_EQ(length, static_cast<int>(inBytes ? expected : expected / param.m_codeUnit));
            // A buffer of exactly full.size() bytes still counts as truncated, since the
            // terminator displaces the last character.
            EXPECT_EQ(truncated, expected < full.size());
            EXPECT_EQ(std::memcmp(buffer.data(), full.data(), expected), 0);
            if (capacityBytes >= param.m_codeUnit)
            {
                for (int b = 0; b < param.m_codeUnit; ++b)
                {
                    EXPECT_EQ(buffer[expected + static_cast<std::size_t>(b)], 0) << "terminator";
                }
            }
            EXPECT_EQ(buffer[static_cast<std::size_t>(capacityBytes)], 0xEE) << "wrote past the buffer";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    WideEncodings,
    ODBCStringConverterTruncation,
    ::testing::Values(EncodingCase{ENC_UTF_16LE, 2}, EncodingCase{ENC_UTF_32LE, 4}, EncodingCase{ENC_UTF_8, 1}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) {
        // GoogleTest builds test names from this result, so it must be unique per case and free of
        // punctuation.
        return std::string(info.param.m_encoding == ENC_UTF_16LE ? "UTF16LE"
                           : info.param.m_encoding == ENC_UTF_32LE ? "UTF32LE"
                                                                    : "UTF8");
    });

TEST(ODBCStringConverterTest, Utf8JapaneseEndsOnWholeCharactersWithZeroedRest)
{
    DriverManagerEncoding encoding(ENC_UTF_8);
    ODBCStringConverter converter;
    const orvex_wstring text = FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    unsigned char buffer[9];
    std::memset(buffer, 0x55, sizeof(buffer));
    bool truncated = false;
    // Three 3-byte characters fill all 9 bytes and leave no terminator. Two fit, and the 3 bytes
    // after them must all be zero, not just the first.
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(text, buffer, 9, true, truncated), 6);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(std::memcmp(buffer, "\xE6\x97\xA5\xE6\x9C\xAC\0\0\0", 9), 0);
    // The next, short conversion starts from a clean converter.
    EXPECT_EQ(converter.ConvertWStringToSQLWCHARString(orvex_wstring("xy"), buffer, 4, true, truncated), 2);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(std::memcmp(buffer, "xy\0", 3), 0);
}

TEST(ODBCStringConverterTest, DecodingAndSizes)
{
    DriverManagerEncoding encoding(ENC_UTF_16LE);
    ODBCStringConverter converter;
    orvex_wstring out("old");
    // A null pointer gives a null string even with a nonzero length, replacing the old content. A
    // zero length on a valid pointer, further down, gives an empty string that is not null.
    converter.ConvertSQLWCHARCharsToWString(nullptr, 3, true, out);
    EXPECT_TRUE(out.IsNull());
    const char16_t wide[] = u"h\u00E9llo";
    converter.ConvertSQLWCHARCharsToWString(reinterpret_cast<const unsigned char*>(wide), -3, true, out);
    EXPECT_EQ(out, FromUTF8("h\xC3\xA9llo"));
    // The same count of 2 means two characters here, but two bytes, hence one character, in the
    // next call.
    converter.ConvertSQLWCHARCharsToWString(reinterpret_cast<const unsigned char*>(wide), 2, false, out);
    EXPECT_EQ(out, FromUTF8("h\xC3\xA9"));
    converter.ConvertSQLWCHARCharsToWString(reinterpret_cast<const unsigned char*>(wide), 2, true, out);
    EXPECT_EQ(out, orvex_wstring("h"));
    converter.ConvertSQLWCHARCharsToWString(reinterpret_cast<const unsigned char*>(wide), 0, true, out);
    EXPECT_FALSE(out.IsNull());
    EXPECT_EQ(out.GetLength(), 0);
    EXPECT_EQ(converter.GetSQLWCHARStringLength(reinterpret_cast<const unsigned char*>(wide)), 10);

    converter.ConvertSQLCHARCharsToWString(reinterpret_cast<const unsigned char*>("abc"), -3, false, out);
    EXPECT_EQ(out, orvex_wstring("abc"));
    converter.ConvertSQLCHARCharsToWString(reinterpret_cast<const unsigned char*>("abc"), 2, true, out);
    EXPECT_EQ(out, orvex_wstring("ab"));
    converter.ConvertSQLCHARCharsToWString(nullptr, 2, true, out);
    EXPECT_TRUE(out.IsNull());

    const unsigned char* ten = reinterpret_cast<const unsigned char*>("0123456789");
    // The sizes are worst cases. Ten input bytes plus a terminator make 11 characters: 22 units,
    // as each may need a surrogate pair, or 44 bytes at 4 each. Without the terminator it is 40.
    EXPECT_EQ(converter.GetSQLCHARToSQLWCHARMaxBufferLength(ten, 10, false, true), 22);
    EXPECT_EQ(converter.GetSQLCHARToSQLWCHARMaxBufferLength(ten, -3, true, true), 44);
    EXPECT_EQ(converter.GetSQLCHARToSQLWCHARMaxBufferLength(ten, 10, true, false), 40);
    EXPECT_THROW(converter.GetSQLCHARToSQLWCHARMaxBufferLength(nullptr, 1, true, true), ErrorException);
    {
        DriverManagerEncoding utf32(ENC_UTF_32LE);
        ODBCStringConverter converter32;
        EXPECT_EQ(converter32.GetSQLCHARToSQLWCHARMaxBufferLength(ten, 10, false, true), 11);
        EXPECT_EQ(converter32.GetSQLCHARToSQLWCHARMaxBufferLength(ten, 10, true, true), 44);
    }
    {
        // UTF-8 units are single bytes, so the count in units equals the count in bytes, 11 * 4 =
        // 44.
        DriverManagerEncoding utf8(ENC_UTF_8);
        ODBCStringConverter converter8;
        EXPECT_EQ(converter8.GetSQLCHARToSQLWCHARMaxBufferLength(ten, 10, false, true), 44);
        EXPECT_EQ(converter8.GetSQLCHARToSQLWCHARMaxBufferLength(ten, 10, true, true), 44);
    }
}

TEST(ODBCStringConverterTest, ThreadsWriteWideOutputAtOnce)
{
    DriverManagerEncoding encoding(ENC_UTF_16LE);
    ODBCStringConverter converter;
    // The literal is split after \x9F because the following "e" would otherwise be read as another
    // hex digit.
    const orvex_wstring text = FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    const std::string expected = text.GetAsAnsiString(ENC_UTF_16LE);
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        // The converter and text are shared by all threads, while the buffer is local. Each thread
        // adds only to its own element of failures, so no lock is needed, and t is captured by
        // value because the loop changes it.
        threads.emplace_back([&, t] {
            unsigned char buffer[64];
            for (int i = 0; i < 2000; ++i)
            {
                bool truncated = false;
                const int length = converter.ConvertWStringToSQLWCHARString(text, buffer, 64, true, truncated);
                failures[t] += (length != static_cast<int>(expected.size()) || truncated ||
                                std::memcmp(buffer, expected.data(), expected.size()) != 0);
            }
        });
    }
    for (std::thread& t : threads)
    {
        t.join();
    }
    for (int f : failures)
    {
        EXPECT_EQ(f, 0);
    }
}

// Well-formed UTF-16 is copied without ICU when the driver manager takes
// UTF-16LE; it must fill every buffer byte for byte as ICU fills one in UTF-16BE,
// byte-swapped. Text with a lone surrogate still goes through ICU, which puts
// U+FFFD in its place.
TEST(ODBCStringConverterTest, Utf16CopyFillsBuffersAsTheConverterDoes)
{
    const auto make = [](const std::u16string& units) {
        return orvex_wstring(
            reinterpret_cast<const unsigned char*>(units.data()), static_cast<int>(units.size() * 2), ENC_UTF_16LE);
    };
    const orvex_wstring text = make(u"a\u00E9\U0001F600z\U0001F600\u20AC");
    // Held by pointer so that each converter is constructed under its own encoding yet outlives
    // that scope. The comparison relies on a converter keeping the encoding it was built with.
    std::unique_ptr<ODBCStringConverter> littleEndian;
    std::unique_ptr<ODBCStringConverter> bigEndian;
    {
        DriverManagerEncoding encoding(ENC_UTF_16LE);
        littleEndian.reset(new ODBCStringConverter());
    }
    {
        DriverManagerEncoding encoding(ENC_UTF_16BE);
        bigEndian.reset(new ODBCStringConverter());
    }
    for (bool inBytes : {true, false})
    {
        // Whole code units only, so that the byte swap keeps the zeroed room aligned.
        for (int capacity = 0; capacity <= (inBytes ? 24 : 12); capacity += (inBytes ? 2 : 1))
        {
            SCOPED_TRACE((inBytes ? "bytes " : "units ") + std::to_string(capacity));
            // Capacity never exceeds 24 bytes, so at least 8 marker bytes remain. Comparing whole
            // vectors catches differences in text, zeroed room and overruns alike; swapping equal
            // marker bytes changes nothing.
            std::vector<unsigned char> copied(32, 0xEE);
            std::vector<unsigned char> swapped(32, 0xEE);
            bool copiedTruncated = false;
            bool swappedTruncated = false;
            EXPECT_EQ(littleEndian->ConvertWStringToSQLWCHARString(text, copied.data(), capacity, inBytes, copiedTruncated),
                bigEndian->ConvertWStringToSQLWCHARString(text, swapped.data(), capacity, inBytes, swappedTruncated));
            EXPECT_EQ(copiedTruncated, swappedTruncated);
            for (std::size_t b = 0; b < swapped.size(); b += 2)
            {
                std::swap(swapped[b], swapped[b + 1]);
            }
            EXPECT_EQ(copied, swapped);
        }
    }

    // The replacement is one unit, like the lone surrogate it stands for, so the length stays 3
    // units, 6 bytes.
    const orvex_wstring lone = make(u"a\xD800" "b");
    EXPECT_EQ(littleEndian->GetLengthAsSQLWCHARString(lone, true), 6);
    unsigned char buffer[16];
    // Starts as true to show that a complete conversion clears the flag.
    bool truncated = true;
    EXPECT_EQ(littleEndian->ConvertWStringToSQLWCHARString(lone, buffer, sizeof(buffer), true, truncated), 6);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(std::memcmp(buffer, "a\0\xFD\xFF" "b\0\0", 8), 0);
}
