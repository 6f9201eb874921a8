/*
 * Checks the byte images exchanged with binary buffers, the hexadecimal text made from binary
 * values and the copying of application bytes into text holders. For fixed-size types CheckImage
 * converts a value to its image, reads the image back and converts the result again, while
 * ExpectRefused feeds in images of the right length whose content is invalid. The images are
 * little-endian with fixed field positions, so they are spelled out byte by byte. The hexadecimal
 * test changes the static driver manager encoding and puts it back after its loop.
 */
#include "Support/TypedDataWrapper/Conversions/BinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/CBinToFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/CBinToVarLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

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

class BinaryCvtTest : public ConversionFixture
{
};

// Takes ints so that bytes such as 0xFE can stand in a braced list, where a signed char element
// type would reject them as narrowing.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
    {
        bytes.push_back(static_cast<char>(v));
    }
    return bytes;
}

// The image a value leaves in an application buffer, the bytes past the
// image untouched, and the same value read back from that image.
template <typename T> void CheckImage(const T& value, const std::string& image, const char* name)
{
    FixedToBinaryCvt<T> toBinary;
    // Two bytes more than the image needs; they must still hold the filler afterwards.
    const TextOutcome outcome = SqlToCText(toBinary, value, image.size() + 2, ENC_UTF_8);
    EXPECT_EQ("ok", outcome.result) << name;
    EXPECT_EQ(image, outcome.bytes.substr(0, image.size())) << name;
    EXPECT_EQ("##", outcome.bytes.substr(image.size(), 2)) << name;
    EXPECT_EQ(image.size(), outcome.convertedLength) << name;
    EXPECT_EQ(image.size(), outcome.dataLength) << name;

    // One byte too few refuses the value outright: an image is never cut, as a part of it would
    // not be a value. The expected filler is the capacity, size - 1, plus four marker bytes.
    const TextOutcome tooShort = SqlToCText(toBinary, value, image.size() - 1, ENC_UTF_8);
    EXPECT_EQ("NumericValOutOfRange", tooShort.result) << name;
    EXPECT_EQ(std::string(image.size() + 3, '#'), tooShort.bytes) << name;

    CBinToFixedLenCvt<T> fromBinary;
    std::string copy = image;
    SqlCData source(SQL_C_BINARY);
    source.SetDataBuffer(&copy[0]);
    source.SetDataLength(copy.size());
    SqlFixedLengthType<T> target(nullptr);
    EXPECT_EQ("ok", Describe(Result(fromBinary.Convert(source, target)))) << name;
    EXPECT_EQ(sizeof(T), target.GetConvertedLength()) << name;
    // The value read back is compared through its image, which needs no equality operator for T
    // and ignores padding inside the object.
    const TextOutcome again =
        SqlToCText(toBinary, *static_cast<T*>(target.GetBuffer()), image.size(), ENC_UTF_8);
    EXPECT_EQ(image, again.bytes.substr(0, image.size())) << name;

    // Binary input has to match the image's length exactly; both one byte less and one byte more
    // are refused.
    for (const SQLULEN wrong : {image.size() - 1, image.size() + 1})
    {
        source.SetDataLength(wrong);
        copy.resize(image.size() + 1);
        EXPECT_EQ("NumericValOutOfRange", Describe(Result(fromBinary.Convert(source, target)))) << name;
    }
}

TEST_F(BinaryCvtTest, EveryFixedTypeHasItsGoldenImage)
{
    CheckImage<signed char>(-2, Bytes({0xFE}), "tinyint");
    CheckImage<unsigned short>(0x1234, Bytes({0x34, 0x12}), "smallint");
    CheckImage<int>(1, Bytes({1, 0, 0, 0}), "integer");
    CheckImage<long long>(-1, std::string(8, '\xFF'), "bigint");
    CheckImage<unsigned long long>(0x0102030405060708ULL, Bytes({8, 7, 6, 5, 4, 3, 2, 1}), "ubigint");
    CheckImage<float>(1.0f, Bytes({0, 0, 0x80, 0x3F}), "real");
    CheckImage<double>(-2.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0}), "double");
    // Year, month and day take two bytes each; 2014 is 0x07DE and so starts with DE 07.
    CheckImage<TDWDate>(TDWDate(2014, 2, 28), Bytes({0xDE, 0x07, 2, 0, 28, 0}), "date");
    // Three fields of two bytes are followed directly by a four-byte fraction, ten bytes in all.
    CheckImage<TDWTime>(TDWTime(12, 34, 56, 0), Bytes({0x0C, 0, 0x22, 0, 0x38, 0, 0, 0, 0, 0}), "time");
    CheckImage<TDWTimestamp>(TDWTimestamp(2000, 1, 2, 3, 4, 5, 6),
                             Bytes({0xD0, 0x07, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 0}), "timestamp");
    const unsigned char data4[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The first three parts are stored little-endian, the eight bytes of data4 in their given
    // order, and a four-byte flag closes the image.
    CheckImage<TDWGuid>(
        TDWGuid(0x11223344, 0x5566, 0x7788, data4),
        Bytes({0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, 1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 0, 0}), "guid");
    // Four bytes of value, one of sign and three of padding. The sign is 1 for a negative
    // interval.
    CheckImage<TDWSingleFieldInterval>(TDWSingleFieldInterval(5, true), Bytes({5, 0, 0, 0, 1, 0, 0, 0}),
                                       "day");
    CheckImage<TDWDaySecondInterval>(
        TDWDaySecondInterval(1, 2, 3, 4, 5, false),
        Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}), "day to second");
    CheckImage<unsigned char>(200, Bytes({200}), "tinyint unsigned");
    CheckImage<short>(-2, Bytes({0xFE, 0xFF}), "smallint signed");
    CheckImage<unsigned int>(0x01020304u, Bytes({4, 3, 2, 1}), "integer unsigned");
    CheckImage<TDWYearMonthInterval>(TDWYearMonthInterval(3, 11, true),
                                     Bytes({3, 0, 0, 0, 11, 0, 0, 0, 1, 0, 0, 0}), "year to month");
    CheckImage<TDWDayHourInterval>(TDWDayHourInterval(9, 23, false),
                                   Bytes({9, 0, 0, 0, 23, 0, 0, 0, 0, 0, 0, 0}), "day to hour");
    CheckImage<TDWDayMinuteInterval>(TDWDayMinuteInterval(1, 2, 3, true),
                                     Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}),
                                     "day to minute");
    // The leading field is not held to the range of a clock: 300 hours are 0x012C, stored as 2C 01
    // 00 00.
    CheckImage<TDWHourMinuteInterval>(TDWHourMinuteInterval(300, 59, false),
                                      Bytes({0x2C, 1, 0, 0, 59, 0, 0, 0, 0, 0, 0, 0}), "hour to minute");
    CheckImage<TDWHourSecondInterval>(TDWHourSecondInterval(1, 2, 3, 4, true),
                                      Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0}),
                                      "hour to second");
    CheckImage<TDWMinuteSecondInterval>(TDWMinuteSecondInterval(5, 6, 7, false),
                                        Bytes({5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}),
                                        "minute to second");
    CheckImage<TDWSecondInterval>(TDWSecondInterval(61, 999999, true),
                                  Bytes({61, 0, 0, 0, 0x3F, 0x42, 0x0F, 0, 1, 0, 0, 0}), "second");
    TDWExactNumericType decimal("-1.5", true);
    // Status 0, exponent -1, two words of -15, the unused words zero.
    std::string image = Bytes({0, 0, 0xFF, 0xFF, 2, 0, 0xF1, 0xFF, 0xFF, 0xFF});
    // Six header bytes and 16 words of two bytes make 38. The value -15 is FFF1 with the sign
    // extended into a second word, FFFF.
    image.resize(38, '\0');
    CheckImage<TDWExactNumericType>(decimal, image, "decimal");
}

TEST_F(BinaryCvtTest, PaddingLeavesAsZerosWhateverTheValueHeld)
{
    TDWSingleFieldInterval interval(7, false);
    // Overwrites the three bytes after the sign in the object itself. A plain copy of the object
    // would carry the 0xEE bytes into the image, where zeros are expected.
    std::memset(reinterpret_cast<unsigned char*>(&interval) + 5, 0xEE, 3);
    FixedToBinaryCvt<TDWSingleFieldInterval> converter;
    EXPECT_EQ(Bytes({7, 0, 0, 0, 0, 0, 0, 0}),
              SqlToCText(converter, interval, 8, ENC_UTF_8).bytes.substr(0, 8));
}

// An image with the length its type requires but with content no valid value has, so a refusal
// comes from checking the fields and not the length.
struct HostileImage
{
    const char* name;
    std::string bytes;
};

template <typename T> void ExpectRefused(const HostileImage& image)
{
    CBinToFixedLenCvt<T> converter;
    std::string copy = image.bytes;
    SqlCData source(SQL_C_BINARY);
    source.SetDataBuffer(&copy[0]);
    source.SetDataLength(copy.size());
    SqlFixedLengthType<T> target(nullptr);
    // Taken before the call to show that a refused image leaves the target as it was.
    const std::string before(static_cast<char*>(target.GetBuffer()), sizeof(T));
    EXPECT_EQ("InvalidCharValForCast", Describe(Result(converter.Convert(source, target)))) << image.name;
    EXPECT_EQ(before, std::string(static_cast<char*>(target.GetBuffer()), sizeof(T))) << image.name;
}

TEST_F(BinaryCvtTest, HostileImagesAreRefused)
{
    // A base image of which each copy spoils one field, so that each refusal has one cause.
    std::string numeric(38, '\0');
    numeric[4] = 2; // two words in use
    std::string badStatus = numeric;
    badStatus[0] = 1;
    std::string noWords = numeric;
    noWords[4] = 0;
    std::string tooManyWords = numeric;
    tooManyWords[4] = 17;
    std::string badSign = numeric;
    // The words begin at byte 6, which puts the second and topmost one in use at bytes 8 and 9.
    badSign[8] = 0x12; // the highest word in use is neither 0 nor 0xFFFF
    ExpectRefused<TDWExactNumericType>({"status", badStatus});
    ExpectRefused<TDWExactNumericType>({"no words", noWords});
    ExpectRefused<TDWExactNumericType>({"17 words", tooManyWords});
    ExpectRefused<TDWExactNumericType>({"sign word", badSign});
    ExpectRefused<TDWDate>({"month 13", Bytes({0xDE, 0x07, 13, 0, 1, 0})});
    // Each field is in its own range here; only the combination is invalid.
    ExpectRefused<TDWDate>({"30 February", Bytes({0xDE, 0x07, 2, 0, 30, 0})});
    ExpectRefused<TDWTime>({"hour 24", Bytes({24, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    ExpectRefused<TDWTimestamp>({"hour 24", Bytes({0xD0, 0x07, 1, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    ExpectRefused<TDWGuid>({"flag 2", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0})});
    ExpectRefused<TDWSingleFieldInterval>({"negative flag 7", Bytes({5, 0, 0, 0, 7, 0, 0, 0})});
    // Behind a leading day field the hours must stay below 24.
    ExpectRefused<TDWDaySecondInterval>(
        {"hour 24", Bytes({1, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
}

TEST_F(BinaryCvtTest, HexTextIsCutAtWholeBytes)
{
    const std::string value = Bytes({0x0A, 0xFF, 0x10});
    BinaryCvt<char*> narrow;
    BinaryCvt<wchar_t*> wide;
    // Saved for the restore after the loop. The checks in between are non-fatal, so a failed one
    // does not skip it.
    const EncodingType previous = orvex_wstring::s_driverManagerEncoding;
    for (const EncodingType encoding : {ENC_UTF_8, ENC_UTF_16LE, ENC_UTF_16BE, ENC_UTF_32LE})
    {
        orvex_wstring::s_driverManagerEncoding = encoding;
        const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        // The full text needs six digits and a NUL, seven units. The sweep goes two bytes beyond
        // that and includes capacities that end inside a unit.
        for (SQLULEN capacity = 0; capacity <= 7 * unit + 2; ++capacity)
        {
            TextValue source(value, ENC_UTF_8, SQL_VARBINARY);
            SqlCData target(SQL_C_WCHAR);
            std::string buffer(capacity + 4, '#');
            Bind(target, &buffer[0], capacity);
            const Result result(wide.Convert(source.Holder(), target));
            const SQLULEN characters = capacity / unit;
            // Source bytes whose two digits both fit, after one unit is set aside for the NUL.
            // With 6 units, (6 - 1) / 2 = 2 bytes are shown, so the text is "0AFF" and one unit
            // stays unused. Zero units are handled apart because the subtraction would wrap.
            const SQLULEN shown = characters == 0 ? 0 : std::min<SQLULEN>(3, (characters - 1) / 2);
            const std::string where = "enc " + std::to_string(encoding) + " cap " + std::to_string(capacity);
            EXPECT_EQ(shown == 3 ? "ok" : "StrRightTrunc", Describe(result)) << where;
            // The size of the uncut text at any capacity, while the data length below counts only
            // what was written, with its NUL.
            EXPECT_EQ(6u * unit, target.GetConvertedLength()) << where;
            if (characters > 0)
            {
                EXPECT_EQ((2 * shown + 1) * unit, target.GetDataLength()) << where;
                EXPECT_EQ(Encode(std::string("0AFF10").substr(0, 2 * shown), encoding) +
                              std::string(unit, '\0'),
                          buffer.substr(0, (2 * shown + 1) * unit))
                    << where;
            }
            // Everything behind the NUL keeps its filler. With less than one unit of room not even
            // a terminator is written, so the whole buffer does.
            EXPECT_EQ(std::string(capacity + 4 - (characters == 0 ? 0 : (2 * shown + 1) * unit), '#'),
                      buffer.substr(characters == 0 ? 0 : (2 * shown + 1) * unit))
                << where;
        }
    }
    orvex_wstring::s_driverManagerEncoding = previous;

    TextValue source(value, ENC_UTF_8, SQL_VARBINARY);
    // The narrow converter follows the same rule: 6 bytes hold "0AFF" and a NUL, since half a
    // byte's digits are not written. The buffer is larger than the capacity passed in.
    const TextOutcome six = [&]
    {
        SqlCData target(SQL_C_CHAR);
        std::string buffer(10, '#');
        Bind(target, &buffer[0], 6);
        const Result result(narrow.Convert(source.Holder(), target));
        return TextOutcome{Describe(result), buffer, target.GetConvertedLength(), target.GetDataLength()};
    }();
    EXPECT_EQ("StrRightTrunc", six.result);
    EXPECT_EQ(std::string("0AFF\0", 5), six.bytes.substr(0, 5));
    EXPECT_EQ(6u, six.convertedLength);
    EXPECT_EQ(5u, six.dataLength);

    TextValue text("", ENC_UTF_16LE, SQL_WVARCHAR);
    EXPECT_EQ(nullptr, Result(wide.Convert(source.Holder(), text.Holder())));
    // An SQL target starting from an empty text receives all six digits; its length of 14 includes
    // the two-byte NUL.
    EXPECT_EQ(14u, text.Holder().GetLength());
    EXPECT_EQ(Encode("0AFF10", ENC_UTF_16LE) + std::string(2, '\0'),
              std::string(static_cast<char*>(text.Holder().GetBuffer()), 14));
}

// Application bytes are copied as they are, not as hexadecimal digits. The holder keeps its two
// bytes, so "ABC" is cut to "AB" and reported as truncated, while the converted length still gives
// the 3 bytes of the source.
TEST_F(BinaryCvtTest, ApplicationBytesIntoTextAreCutToTheHolder)
{
    TextValue target("xx", ENC_UTF_8);
    char bytes[] = {'A', 'B', 'C'};
    SqlCData source(SQL_C_BINARY);
    source.SetDataBuffer(bytes);
    source.SetDataLength(3);
    CBinToVarLenCvt converter;
    EXPECT_EQ("StrRightTrunc", Describe(Result(converter.Convert(source, target.Holder()))));
    EXPECT_EQ(3u, target.Holder().GetConvertedLength());
    EXPECT_EQ(2u, target.Holder().GetLength());
    EXPECT_EQ("AB", std::string(static_cast<char*>(target.Holder().GetBuffer()), 2));
}

} // namespace
} // namespace Support
} // namespace Orvex
