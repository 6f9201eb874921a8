/*
 * Tests the GUID holder: parsing and printing its text, ordering, the flag that tells a set GUID
 * from an unset one, and the hex helpers beside it. Most checks go from text to fields and back,
 * with CANONICAL as the one printed form that the accepted spellings must lead to. Random GUIDs
 * then tie the comparison operators to the order of the printed texts.
 */
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "tests/Support/TypedDataWrapper/TDWTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace Orvex::Support;

namespace
{
const char* const CANONICAL = "12345678-9ABC-DEF0-0102-030405060708";
}

TEST(TDWGuidTest, LayoutAndParse)
{
    // The fields take 16 bytes; the set flag and the padding to a multiple of four make up the
    // rest. A change of layout stops the build here.
    static_assert(sizeof(TDWGuid) == 20, "fixed holder size");
    const TDWGuid guid(CANONICAL, true);
    EXPECT_EQ(0x12345678U, guid.m_data1);
    EXPECT_EQ(0x9ABC, guid.m_data2);
    EXPECT_EQ(0xDEF0, guid.m_data3);
    const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, std::memcmp(bytes, guid.m_data4, 8));
    EXPECT_TRUE(guid.m_isSet);
    EXPECT_EQ(CANONICAL, guid.ToString());
    // Lower case, a pair of braces and outer spaces are accepted on input and do not survive
    // printing.
    const char* const SAME[] = {
        "12345678-9abc-def0-0102-030405060708",
        "{12345678-9ABC-DEF0-0102-030405060708}",
        "  {12345678-9abc-DEF0-0102-030405060708}  ",
        "  12345678-9ABC-DEF0-0102-030405060708 ",
    };
    for (const char* text : SAME)
    {
        EXPECT_EQ(guid, TDWGuid(text, true)) << text;
        EXPECT_EQ(CANONICAL, TDWGuid(text, true).ToString()) << text;
    }
}

TEST(TDWGuidTest, InvalidTexts)
{
    struct Case
    {
        const char* m_text;
        // The text the error must carry: the input without its outer spaces. Spaces inside the
        // braces and a leading tab stay, and a text of spaces only is reported as empty.
        const char* m_param;
    };
    const Case CASES[] = {
        {"{12345678-9ABC-DEF0-0102-030405060708", "{12345678-9ABC-DEF0-0102-030405060708"},
        {"12345678-9ABC-DEF0-0102-03040506070", "12345678-9ABC-DEF0-0102-03040506070"},
        {"12345678-9ABC-DEF0-0102-0304050607080", "12345678-9ABC-DEF0-0102-0304050607080"},
        {"123456789-ABC-DEF0-0102-030405060708", "123456789-ABC-DEF0-0102-030405060708"},
        {"12345678-9ABC-DEF0-0102-03040506070G", "12345678-9ABC-DEF0-0102-03040506070G"},
        {" { 12345678-9ABC-DEF0-0102-030405060708 } ", "{ 12345678-9ABC-DEF0-0102-030405060708 }"},
        {"\t12345678-9ABC-DEF0-0102-030405060708", "\t12345678-9ABC-DEF0-0102-030405060708"},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : CASES)
    {
        // Without the throw flag, a bad text leaves an unset GUID, so callers have to look at
        // m_isSet.
        EXPECT_FALSE(TDWGuid(c.m_text, false).m_isSet) << c.m_text;
        TDWTest::ExpectThrow([&] { TDWGuid(c.m_text, true); }, "InvalidGuidValue", c.m_param);
    }
    // A null pointer is reported like an empty text. The cast picks the constructor for C strings.
    TDWTest::ExpectThrow([] { TDWGuid(static_cast<const char*>(nullptr), true); }, "InvalidGuidValue", "");
}

TEST(TDWGuidTest, RandomRoundTripAndOrder)
{
    const unsigned seed = 7;
    std::mt19937 random(seed);
    TDWGuid previous;
    for (int i = 0; i < 2000; ++i)
    {
        unsigned char data4[8];
        for (unsigned char& byte : data4)
        {
            byte = static_cast<unsigned char>(random());
        }
        const TDWGuid guid(static_cast<unsigned int>(random()), static_cast<unsigned short>(random()),
            static_cast<unsigned short>(random()), data4);
        const std::string text = guid.ToString();
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + text);
        EXPECT_EQ(guid, TDWGuid(text, true));
        // The order of GUIDs is the order of their canonical texts.
        const std::string previousText = previous.ToString();
        // In the first pass previous is still unset, and an unset GUID has no order. The
        // comparisons therefore use a constructed copy, which differs from an unset original, as
        // OrderAndSetFlag shows.
        TDWGuid set(previous);
        EXPECT_EQ(previousText < text, set < guid);
        EXPECT_EQ(previousText > text, set > guid);
        previous = guid;
    }
}

TEST(TDWGuidTest, OrderAndSetFlag)
{
    // The first group outweighs all the others, even when those are at their maximum; with equal
    // groups the last byte decides.
    EXPECT_TRUE(TDWGuid("00000002-0000-0000-0000-000000000000", true) > TDWGuid("00000001-FFFF-FFFF-FFFF-FFFFFFFFFFFF", true));
    EXPECT_TRUE(TDWGuid("00000001-0000-0000-0000-000000000002", true) > TDWGuid("00000001-0000-0000-0000-000000000001", true));
    const TDWGuid empty;
    // Copy construction and assignment differ for an unset GUID: the constructed copy is unequal
    // to it, the assigned one equal.
    const TDWGuid copied(empty);
    EXPECT_NE(empty, copied);
    TDWGuid assigned;
    assigned = empty;
    EXPECT_EQ(empty, assigned);
    // All four orderings are false with an unset operand, so !(a < b) does not imply a >= b.
    EXPECT_FALSE(empty < copied);
    EXPECT_FALSE(empty > copied);
    EXPECT_FALSE(empty <= copied);
    EXPECT_FALSE(empty >= copied);
}

TEST(TDWGuidTest, CharArraysAndHex)
{
    const TDWGuid guid(CANONICAL, true);
    unsigned int length = 0;
    // The caller owns this array and frees it with delete[]; the length of 36 leaves out the
    // terminator.
    char* text = guid.ToCharArray(length);
    EXPECT_EQ(36U, length);
    EXPECT_STREQ(CANONICAL, text);
    delete[] text;
    char buffer[40];
    // The filler reveals any write past the 36 characters. It also proves the terminator of the
    // later call, since buffer[36] still holds an x before it.
    std::memset(buffer, 'x', sizeof(buffer));
    guid.ToCharArray(buffer, false);
    EXPECT_EQ(0, std::memcmp(CANONICAL, buffer, 36));
    EXPECT_EQ('x', buffer[36]);
    guid.ToCharArray(buffer, length);
    EXPECT_STREQ(CANONICAL, buffer);

    const unsigned char bytes[3] = {0x01, 0xAB, 0xF0};
    // Exactly two characters per byte with no room for a terminator, hence the explicit length
    // when building the strings below.
    char hex[6];
    ToBinaryHex(bytes, 3, hex, false);
    EXPECT_EQ("01ABF0", std::string(hex, 6));
    ToBinaryHex(bytes, 3, hex, true);
    EXPECT_EQ("F0AB01", std::string(hex, 6));
    unsigned int number = 0;
    // The last flag reverses the byte order: the bytes are stored as 78 56 34 12, which a
    // little-endian machine reads as 0x12345678.
    EXPECT_TRUE(FromBinaryHex("12345678", 8, reinterpret_cast<unsigned char*>(&number), true));
    EXPECT_EQ(0x12345678U, number);
    unsigned char back[3];
    EXPECT_TRUE(FromBinaryHex("01abF0", 6, back, false));
    EXPECT_EQ(0, std::memcmp(bytes, back, 3));
    EXPECT_FALSE(FromBinaryHex("01xb", 4, back, false));
}
