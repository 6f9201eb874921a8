/*
 * Converts text between encodings and checks the bytes, the lengths and the result, above all
 * where a short buffer cuts the text. The sample text is kept as one byte string per character in
 * each encoding, so Sweep can work out the expected cut by itself and compare it with the
 * converter's. The other tests cover a single-byte target, an ill-formed byte and SQL targets
 * whose length the conversion sets.
 */
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class CharToCharTest : public ConversionFixture
{
};

// The characters a, e acute, euro sign, a face outside the BMP and b.
struct Encoded
{
    EncodingType encoding;
    // One entry per character, in the same order for each encoding, so that a surrogate pair
    // counts as one piece that must not be cut.
    std::vector<std::string> characters;
};

const Encoded UTF8 = {ENC_UTF_8, {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "b"}};
// Explicit lengths keep the zero bytes, which would otherwise end the literal's text. The whole
// takes 12 bytes here, against 11 in UTF-8 and 20 in UTF-32.
const Encoded UTF16LE = {ENC_UTF_16LE,
                         {std::string("a\0", 2), std::string("\xE9\0", 2), std::string("\xAC\x20", 2),
                          std::string("\x3D\xD8\x00\xDE", 4), std::string("b\0", 2)}};
const Encoded UTF16BE = {ENC_UTF_16BE,
                         {std::string("\0a", 2), std::string("\0\xE9", 2), std::string("\x20\xAC", 2),
                          std::string("\xD8\x3D\xDE\x00", 4), std::string("\0b", 2)}};
const Encoded UTF32LE = {ENC_UTF_32LE,
                         {std::string("a\0\0\0", 4), std::string("\xE9\0\0\0", 4),
                          std::string("\xAC\x20\0\0", 4), std::string("\x00\xF6\x01\x00", 4),
                          std::string("b\0\0\0", 4)}};
const Encoded UTF32BE = {ENC_UTF_32BE,
                         {std::string("\0\0\0a", 4), std::string("\0\0\0\xE9", 4),
                          std::string("\0\0\x20\xAC", 4), std::string("\x00\x01\xF6\x00", 4),
                          std::string("\0\0\0b", 4)}};

std::string Join(const Encoded& text)
{
    std::string all;
    for (const std::string& c : text.characters)
    {
        all += c;
    }
    return all;
}

// Every capacity up to two bytes past the whole text: the buffer holds the
// longest run of whole characters that fits, and only a full text is clean.
void Sweep(const Encoded& from, const Encoded& to)
{
    CharToCharCvt<unsigned char*> converter;
    const std::string whole = Join(to);
    for (SQLULEN capacity = 0; capacity <= whole.size() + 2; ++capacity)
    {
        std::string expected;
        for (const std::string& c : to.characters)
        {
            // Stops at the first character that does not fit. With UTF-16LE and capacity 9, three
            // characters take 6 bytes and the face would need 10, so 6 is expected although "b"
            // alone would still fit.
            if (expected.size() + c.size() > capacity)
            {
                break;
            }
            expected += c;
        }
        TextValue source(Join(from), from.encoding);
        SqlCData target(SQL_C_CHAR);
        target.GetMetadata().SetEncoding(to.encoding);
        // Four guard bytes follow the capacity given to Bind; the last check finds them changed if
        // the converter writes into them.
        std::string buffer(capacity + 4, '#');
        Bind(target, &buffer[0], capacity);
        const Result result(converter.Convert(source.Holder(), target));
        const std::string where = std::to_string(from.encoding) + "->" + std::to_string(to.encoding) +
                                  " cap " + std::to_string(capacity);
        EXPECT_EQ(expected.size() == whole.size() ? "ok" : "StrRightTrunc", Describe(result)) << where;
        EXPECT_EQ(expected, buffer.substr(0, expected.size())) << where;
        // Both lengths give the bytes written, not the bytes the whole text would need.
        EXPECT_EQ(expected.size(), target.GetConvertedLength()) << where;
        EXPECT_EQ(expected.size(), target.GetDataLength()) << where;
        EXPECT_EQ(std::string(4, '#'), buffer.substr(capacity)) << where;
    }
}

TEST_F(CharToCharTest, CutsNeverSplitACharacter)
{
    for (const Encoded* to : {&UTF16LE, &UTF16BE, &UTF32LE, &UTF32BE})
    {
        Sweep(UTF8, *to);
    }
    // The general stream converter, both into UTF-8 and between wide forms.
    Sweep(UTF16LE, UTF8);
    Sweep(UTF32BE, UTF16LE);
    Sweep(UTF16BE, UTF32LE);
}

TEST_F(CharToCharTest, SingleByteTargetsAndIllFormedSources)
{
    CharToCharCvt<unsigned char*> converter;
    TextValue source("caf\xC3\xA9", ENC_UTF_8);
    SqlCData target(SQL_C_CHAR);
    target.GetMetadata().SetEncoding(ENC_LATIN1);
    std::string buffer(8, '#');
    // The five source bytes shrink to four in Latin-1, so this capacity holds the whole text and
    // no truncation may be reported.
    Bind(target, &buffer[0], 4);
    EXPECT_EQ(nullptr, Result(converter.Convert(source.Holder(), target)));
    EXPECT_EQ("caf\xE9", buffer.substr(0, 4));

    // An ill-formed byte takes the substitution of the stream converter.
    TextValue broken("a\xFF"
                     "b",
                     ENC_UTF_8);
    target.GetMetadata().SetEncoding(ENC_UTF_16LE);
    std::string wide(16, '#');
    Bind(target, &wide[0], 16);
    EXPECT_EQ(nullptr, Result(converter.Convert(broken.Holder(), target)));
    // Two bytes each for "a", the substitute and "b".
    EXPECT_EQ(6u, target.GetConvertedLength());
    EXPECT_EQ(std::string("a\0", 2), wide.substr(0, 2));
    EXPECT_EQ(std::string("b\0", 2), wide.substr(4, 2));
    // Checks only that something replaced the filler, leaving the substitute's value open.
    EXPECT_NE(std::string("##"), wide.substr(2, 2));
}

TEST_F(CharToCharTest, AnSqlTargetIsSizedForTheWorstCaseThenTrimmed)
{
    CharToCharCvt<unsigned char*> converter;
    const std::string text = Join(UTF8);
    SqlCData source(SQL_C_CHAR);
    std::string copy = text;
    source.GetMetadata().SetEncoding(ENC_UTF_8);
    source.SetDataBuffer(&copy[0]);
    source.SetDataLength(copy.size());
    TextValue target("", ENC_UTF_16LE, SQL_WVARCHAR);
    EXPECT_EQ(nullptr, Result(converter.Convert(source, target.Holder())));
    // 12 bytes, the exact size of the UTF-16 text: room reserved beyond it must not stay in the
    // length.
    EXPECT_EQ(Join(UTF16LE).size(), target.Holder().GetLength());
    EXPECT_EQ(Join(UTF16LE).size(), target.Holder().GetConvertedLength());
    EXPECT_EQ(Join(UTF16LE),
              std::string(static_cast<char*>(target.Holder().GetBuffer()), target.Holder().GetLength()));

    // Empty text must reset a target that already held something.
    TextValue empty("", ENC_UTF_8);
    TextValue emptyTarget("x", ENC_UTF_32BE, SQL_WVARCHAR);
    EXPECT_EQ(nullptr, Result(converter.Convert(empty.Holder(), emptyTarget.Holder())));
    EXPECT_EQ(0u, emptyTarget.Holder().GetLength());
    EXPECT_EQ(0u, emptyTarget.Holder().GetConvertedLength());
}

} // namespace
} // namespace Support
} // namespace Orvex
