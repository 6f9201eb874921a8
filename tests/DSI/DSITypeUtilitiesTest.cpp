/*
 * Checks string output into typed data cells, hex conversion and the default type name lookup. The
 * output tests write into a Holder, which owns a wide character cell with a chosen encoding, and
 * then read back its bytes, length and NULL flag. Offsets and maximum sizes are in bytes of the
 * target encoding, a maximum of -1 asks for the whole rest, and the returned flag tells whether
 * more data follows the piece. Holders are reused between calls on purpose, so that state left by
 * an earlier value would show.
 */
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "DSITestHelpers.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <memory>
#include <random>

namespace {

using namespace Orvex;
using DSI::DSITypeUtilities;
using Orvex::DSI::Test::CatchError;
using Orvex::DSI::Test::KeyOf;
using Orvex::DSI::Test::ParamsOf;
using Support::EncodingType;
using Support::orvex_wstring;

// A character holder whose values are written in the given encoding.
class Holder
{
public:
    // Builds the metadata first, because the encoding has to be set on it before the data object
    // is created from it.
    explicit Holder(EncodingType encoding)
    {
        // Runs for each Holder, so it has to tolerate repeated calls: the random test alone builds
        // 600 holders.
        Support::TypedDataTest::EnsureTypedDataSingletons();
        Support::SqlTypeMetadataFactory factory;
        m_metadata.reset(factory.CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, Support::TDWBufferOwnership(0)));
        m_metadata->SetEncoding(encoding);
        m_data.reset(new Support::SqlVarLengthOwnedType(m_metadata.get()));
    }

    Support::SqlData* Get() { return m_data.get(); }

    // Copies by length rather than up to a zero byte, since UTF-16 and UTF-32 values contain zero
    // bytes.
    std::string Bytes() const
    {
        return std::string(static_cast<const char*>(m_data->GetBuffer()), m_data->GetLength());
    }

private:
    // Declared before m_data, which was given a raw pointer to it. Members are destroyed in
    // reverse order, so the data goes before its metadata.
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    std::unique_ptr<Support::SqlData> m_data;
};

// The text is 12 bytes in UTF-16LE. From offset 0 with a maximum of 5, the piece is cut to 4 bytes
// so that no code unit is split. From offset 1 the same maximum gives all 5 bytes, because byte 6
// is a code unit boundary: the end of the piece in the whole value counts, not its length.
TEST(OutputWVarCharStringData, Utf16PiecesEndOnCodeUnits)
{
    Holder holder(Support::ENC_UTF_16LE);
    const orvex_wstring text(L"abcdef");
    EXPECT_TRUE(DSITypeUtilities::OutputWVarCharStringData(text, holder.Get(), 0, 5));
    EXPECT_EQ(4u, holder.Get()->GetLength());
    EXPECT_TRUE(DSITypeUtilities::OutputWVarCharStringData(text, holder.Get(), 1, 5));
    EXPECT_EQ(5u, holder.Get()->GetLength()) << "the piece ends at byte 6";
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(text, holder.Get(), 4, -1));
    // The explicit length 8 is needed because the literal holds zero bytes; it is the 12 bytes
    // less the offset 4.
    EXPECT_EQ(std::string("c\0d\0e\0f\0", 8), holder.Bytes());
}

TEST(OutputWVarCharStringData, Utf8InOneGoOrInPieces)
{
    Holder holder(Support::ENC_UTF_8);
    const orvex_wstring text(L"0123456789");
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(text, holder.Get(), 0, -1));
    EXPECT_EQ("0123456789", holder.Bytes());
    EXPECT_TRUE(DSITypeUtilities::OutputWVarCharStringData(text, holder.Get(), 0, 4));
    EXPECT_EQ("0123", holder.Bytes());
    EXPECT_TRUE(DSITypeUtilities::OutputWVarCharStringData(text, holder.Get(), 4, 4));
    EXPECT_EQ("4567", holder.Bytes());
    // The text has 10 bytes, so nothing remains at offset 10. The result is an empty value and not
    // NULL, which the last check tells apart.
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(text, holder.Get(), 10, 4));
    EXPECT_EQ("", holder.Bytes()) << "an offset at the end gives an empty value";
    EXPECT_FALSE(holder.Get()->IsNull());
}

TEST(OutputWVarCharStringData, NullInputMarksNullAndValueClearsIt)
{
    Holder holder(Support::ENC_UTF_8);
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(nullptr, holder.Get(), 0, -1));
    EXPECT_TRUE(holder.Get()->IsNull());
    // A default constructed orvex_wstring is a null string, and it marks the cell NULL just as a
    // null pointer does.
    const orvex_wstring nullString;
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(nullString, holder.Get(), 0, -1));
    EXPECT_TRUE(holder.Get()->IsNull());
    DSITypeUtilities::OutputWVarCharStringData(orvex_wstring(L"x"), holder.Get(), 0, -1);
    EXPECT_FALSE(holder.Get()->IsNull());
}

TEST(OutputVarCharStringData, BytesAsTheyAreAndNullFlagCleared)
{
    Holder holder(Support::ENC_UTF_8);
    const std::string text("hello");
    // The cast names the overload that takes a pointer to a string, where null stands for SQL
    // NULL.
    EXPECT_FALSE(DSITypeUtilities::OutputVarCharStringData(static_cast<const std::string*>(nullptr), holder.Get(), 0, -1));
    EXPECT_TRUE(holder.Get()->IsNull());
    // A holder reused after a NULL cell reports the new value, not NULL.
    EXPECT_TRUE(DSITypeUtilities::OutputVarCharStringData(text, holder.Get(), 0, 2));
    EXPECT_FALSE(holder.Get()->IsNull());
    EXPECT_EQ("he", holder.Bytes());
    EXPECT_FALSE(DSITypeUtilities::OutputVarCharStringData(text.c_str(), text.size(), holder.Get(), 2, -1));
    EXPECT_EQ("llo", holder.Bytes());
    // An empty std::string is a value of length 0, unlike the default constructed orvex_wstring
    // above, which gives NULL.
    EXPECT_FALSE(DSITypeUtilities::OutputVarCharStringData(std::string(), holder.Get(), 0, -1));
    EXPECT_FALSE(holder.Get()->IsNull());
    EXPECT_EQ(0u, holder.Get()->GetLength());
    // The null pointer decides here, even though a length of 3 is passed with it.
    EXPECT_FALSE(DSITypeUtilities::OutputVarCharStringData(static_cast<const char*>(nullptr), 3, holder.Get(), 0, -1));
    EXPECT_TRUE(holder.Get()->IsNull());
}

// Random text with ASCII, two- and three-byte UTF-8 characters and surrogate
// pairs, delivered in random piece sizes (1 and 2 included) into each target
// encoding: the pieces must join to the one-shot conversion, every call must
// progress, and only the last call may report no more data.
TEST(OutputWVarCharStringData, RandomPiecesJoinToTheWholeValue)
{
    // A fixed seed makes a failure repeatable with the same library; the failure messages print
    // it.
    const unsigned int seed = 20261218;
    std::mt19937 random(seed);
    const std::vector<std::u32string> alphabet{ U"a", U"Z", U" ", U"\u00e9", U"\u00df", U"\u20ac", U"\u4e2d",
                                                U"\U0001F600", U"\U00010348" };
    for (const EncodingType encoding : { Support::ENC_UTF_8, Support::ENC_UTF_16LE, Support::ENC_UTF_32LE })
    {
        for (int round = 0; round < 200; ++round)
        {
            std::u32string codePoints;
            const int length = std::uniform_int_distribution<int>(0, 40)(random);
            for (int i = 0; i < length; ++i)
            {
                codePoints += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
            }
            std::u16string units;
            for (const char32_t c : codePoints)
            {
                // Characters above 0xFFFF become a surrogate pair. For U+1F600 the rest is 0xF600:
                // its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
                if (c > 0xFFFF)
                {
                    units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                    units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                }
                else
                {
                    units += static_cast<char16_t>(c);
                }
            }
            // The length is in bytes, two for each code unit. The units are passed as they lie in
            // memory, so the little-endian label assumes a little-endian host.
            const orvex_wstring text(
                reinterpret_cast<const unsigned char*>(units.data()),
                static_cast<int>(units.size() * 2),
                Support::ENC_UTF_16LE);
            const std::string whole = text.GetAsAnsiString(encoding);

            Holder holder(encoding);
            std::string joined;
            bool more = true;
            int calls = 0;
            while (more)
            {
                const std::intptr_t maxSize = std::uniform_int_distribution<int>(1, 9)(random);
                // The offset is the number of bytes joined so far, so each call continues where
                // the last piece ended.
                more = DSITypeUtilities::OutputWVarCharStringData(
                    text, holder.Get(), static_cast<std::intptr_t>(joined.size()), maxSize);
                const std::string piece = holder.Bytes();
                ASSERT_LE(piece.size(), static_cast<std::size_t>(maxSize)) << "seed " << seed;
                // Together with the size check this means that a maximum of 1 must deliver exactly
                // one byte while more remains, even where a code unit has four bytes. Only the
                // last piece may be empty, as for a text of length 0.
                ASSERT_TRUE(!more || !piece.empty()) << "no progress; seed " << seed;
                joined += piece;
                // Stops an endless loop. The longest value is 40 characters of 4 bytes, so 160
                // calls that each progress would deliver it, far below this bound.
                ASSERT_LT(++calls, 1000) << "seed " << seed;
            }
            ASSERT_EQ(whole, joined) << "encoding " << encoding << ", round " << round << ", seed " << seed;
        }
    }
}

TEST(HexConversion, BinaryToHexIsUpperCaseWithoutTerminator)
{
    const unsigned char bytes[] = { 0x0A, 0xFF };
    // The fifth character is a guard: two bytes give four digits, and the x must survive because
    // no terminator is written.
    char text[5] = { 'x', 'x', 'x', 'x', 'x' };
    DSITypeUtilities::BinaryToHexString(bytes, 2, text);
    EXPECT_EQ("0AFFx", std::string(text, 5));
}

TEST(HexConversion, HexToBinaryAcceptsLowerCase)
{
    unsigned char bytes[2] = { 0, 0 };
    DSITypeUtilities::HexStringToBinary("0aff", 4, bytes);
    EXPECT_EQ(0x0A, bytes[0]);
    EXPECT_EQ(0xFF, bytes[1]);

    unsigned char all[8];
    char back[16];
    DSITypeUtilities::HexStringToBinary("0123456789abcdef", 16, all);
    DSITypeUtilities::BinaryToHexString(all, 8, back);
    EXPECT_EQ("0123456789ABCDEF", std::string(back, 16));
}

TEST(HexConversion, BadInputThrows)
{
    unsigned char bytes[2] = { 0x11, 0x22 };
    // The pair 7F is converted and stored before the pair 0G fails, so the output is partly
    // written when the exception arrives. The parameter names only the offending character.
    const DSI::DSIException bad = CatchError<DSI::DSIException>([&] { DSITypeUtilities::HexStringToBinary("7F0G", 4, bytes); });
    EXPECT_EQ("DSIHexToBinaryConversionInvalidCharacterError", KeyOf(bad));
    EXPECT_EQ(std::vector<std::string>{ "G" }, ParamsOf(bad));
    EXPECT_EQ(0x7F, bytes[0]) << "bytes before the bad character stay written";

    const DSI::DSIException odd = CatchError<DSI::DSIException>([&] { DSITypeUtilities::HexStringToBinary("abc", 3, bytes); });
    EXPECT_EQ("DSIHexToBinaryConversionOddLengthError", KeyOf(odd));
    EXPECT_TRUE(odd.GetMessageParams().empty());
}

} // namespace

namespace {

TEST(DSITypeUtilities, DefaultTypeNameComesFromTheTypeUtilities)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    orvex_wstring name;
    DSITypeUtilities::GetDefaultTypeName(SQL_INTEGER, name);
    EXPECT_EQ(
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(SQL_INTEGER),
        name);
    // Without this check the comparison above would also pass if both names were empty.
    EXPECT_FALSE(name.IsEmpty());
}

} // namespace
