/*
 * Checks integers rendered as decimal text, narrow and encoded wide, into C buffers and into SQL
 * targets. Two sweep templates convert one value at each capacity around the point where it starts
 * to fit and compare the outcome with a hand-written text; the test cases supply converter types
 * and values, many of them at the limits of their type. Narrow and wide conversions expect
 * different lengths on failure, so the two sweeps are not interchangeable. SQL targets are tested
 * apart, because there the whole text is expected without a capacity being given.
 */
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/NumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToWCharCvt.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <limits>
#include <string>

namespace Orvex
{
namespace Support
{
namespace
{

using namespace ConversionTest;

class NumToCharTest : public ConversionFixture
{
protected:
    // The unique_ptr takes ownership of the raw pointer from the factory. Callers hand get() to a
    // target, so they declare the metadata first and it is destroyed after that target.
    static std::unique_ptr<SqlTypeMetadata> Metadata(short code)
    {
        return std::unique_ptr<SqlTypeMetadata>(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                code, false, TDW_BUFFER_OWNED));
    }
};

const EncodingType ENCODINGS[] = {ENC_UTF_8,    ENC_UTF_16LE, ENC_UTF_16BE,
                                  ENC_UTF_32LE, ENC_UTF_32BE, ENC_LATIN1};

// Every capacity from 0 to two bytes past the text and its NUL, in every
// encoding: the text either fits whole with its NUL or nothing is written.
template <typename T, typename Wide> void SweepWide(T value, const std::string& text)
{
    Wide converter;
    for (const EncodingType encoding : ENCODINGS)
    {
        // Digits and the minus sign take one code unit in each listed encoding, so sizes in bytes
        // are characters times unit. For "123" in UTF-32 the unit is 4 and needed is 16:
        // capacities 0 to 18 are tried, and 16 is the first to succeed.
        const unsigned int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        const SQLULEN needed = unit * (text.size() + 1);
        for (SQLULEN capacity = 0; capacity <= needed + 2; ++capacity)
        {
            const TextOutcome outcome = SqlToCText(converter, value, capacity, encoding);
            const std::string where =
                text + " enc " + std::to_string(encoding) + " cap " + std::to_string(capacity);
            // Both lengths are expected even when the text does not fit: the converted length
            // leaves out the NUL, the data length includes it.
            EXPECT_EQ(text.size() * unit, outcome.convertedLength) << where;
            EXPECT_EQ(needed, outcome.dataLength) << where;
            if (capacity >= needed)
            {
                EXPECT_EQ("ok", outcome.result) << where;
                EXPECT_EQ(Encode(text, encoding) + std::string(unit, '\0'), outcome.bytes.substr(0, needed))
                    << where;
            }
            else
            {
                EXPECT_EQ("NumericValOutOfRange", outcome.result) << where;
                // The returned bytes run four past the capacity and must all still be the fill
                // character, which rules out both a partial text and a write beyond the buffer.
                EXPECT_EQ(std::string(capacity + 4, '#'), outcome.bytes) << where;
            }
        }
    }
}

template <typename T, typename Narrow> void SweepNarrow(T value, const std::string& text)
{
    Narrow converter;
    for (SQLULEN capacity = 0; capacity <= text.size() + 3; ++capacity)
    {
        const TextOutcome outcome = SqlToCText(converter, value, capacity, ENC_UTF_8);
        const std::string where = text + " cap " + std::to_string(capacity);
        // The NUL takes one byte, so the capacity must exceed the text length: "-128" fails at 4
        // and fits at 5.
        if (capacity > text.size())
        {
            EXPECT_EQ("ok", outcome.result) << where;
            EXPECT_EQ(text + '\0', outcome.bytes.substr(0, text.size() + 1)) << where;
            EXPECT_EQ(text.size(), outcome.convertedLength) << where;
        }
        else
        {
            EXPECT_EQ("NumericValOutOfRange", outcome.result) << where;
            // Unlike in the wide sweep, a failure reports the capacity as the converted length,
            // and the bytes are searched for a NUL instead of being compared with the fill.
            EXPECT_EQ(capacity, outcome.convertedLength) << where;
            EXPECT_EQ(std::string::npos, outcome.bytes.find('\0')) << where;
        }
        EXPECT_EQ(12345u, outcome.dataLength) << where;
    }
}

TEST_F(NumToCharTest, SignedTextsFitWholeOrFailAtEveryCapacity)
{
    SweepNarrow<signed char, NumToCharCvt<signed char>>(-128, "-128");
    SweepNarrow<short, NumToCharCvt<short>>(0, "0");
    SweepNarrow<SQLINTEGER, NumToCharCvt<SQLINTEGER>>(-5, "-5");
    SweepNarrow<long long, NumToCharCvt<long long>>(std::numeric_limits<long long>::min(),
                                                    "-9223372036854775808");
    SweepWide<SQLINTEGER, NumToWCharCvt<SQLINTEGER>>(-2147483647 - 1, "-2147483648");
    SweepWide<signed char, NumToWCharCvt<signed char>>(7, "7");
}

TEST_F(NumToCharTest, UnsignedTextsFitWholeOrFailAtEveryCapacity)
{
    SweepNarrow<unsigned char, UNumToCharCvt<unsigned char>>(255, "255");
    SweepNarrow<unsigned long long, UNumToCharCvt<unsigned long long>>(
        std::numeric_limits<unsigned long long>::max(), "18446744073709551615");
    SweepWide<unsigned short, UNumToWCharCvt<unsigned short>>(123, "123");
    SweepWide<unsigned long long, UNumToWCharCvt<unsigned long long>>(
        std::numeric_limits<unsigned long long>::max(), "18446744073709551615");
}

TEST_F(NumToCharTest, AnSqlTargetAlwaysReceivesTheWholeText)
{
    std::unique_ptr<SqlTypeMetadata> narrow = Metadata(SQL_VARCHAR);
    narrow->SetEncoding(ENC_UTF_8);
    NumToCharCvt<long long> toChar;
    FixedValue<long long> source(-1234567890123LL);
    SqlVarLengthOwnedType target(narrow.get());
    EXPECT_EQ(nullptr, Result(toChar.Convert(source, target)));
    // The length counts 14 characters and the NUL, the converted length just the characters. The
    // expected string takes 15 bytes of the literal and so includes its terminator.
    EXPECT_EQ(15u, target.GetLength());
    EXPECT_EQ(14u, target.GetConvertedLength());
    EXPECT_EQ(std::string("-1234567890123", 15), std::string(static_cast<char*>(target.GetBuffer()), 15));

    std::unique_ptr<SqlTypeMetadata> wide = Metadata(SQL_WVARCHAR);
    wide->SetEncoding(ENC_UTF_16BE);
    UNumToWCharCvt<unsigned int> toWChar;
    SQLUINTEGER parameter = 4294967295u;
    SqlCData cSource(SQL_C_ULONG);
    cSource.SetDataBuffer(&parameter);
    SqlVarLengthOwnedType wideTarget(wide.get());
    EXPECT_EQ(nullptr, Result(toWChar.Convert(cSource, wideTarget)));
    // Ten digits of two bytes each make 20, and the two-byte NUL brings the length to 22.
    EXPECT_EQ(22u, wideTarget.GetLength());
    EXPECT_EQ(20u, wideTarget.GetConvertedLength());
    EXPECT_EQ(Encode("4294967295", ENC_UTF_16BE) + std::string(2, '\0'),
              std::string(static_cast<char*>(wideTarget.GetBuffer()), 22));
}

TEST_F(NumToCharTest, AbsentBufferFailsWithoutWriting)
{
    NumToCharCvt<short> converter;
    FixedValue<short> source(5);
    SqlCData target(SQL_C_CHAR);
    // A capacity of 10 would hold "5" and its NUL, so the failure comes from the null pointer
    // alone.
    Bind(target, nullptr, 10);
    EXPECT_EQ("NumericValOutOfRange", Describe(Result(converter.Convert(source, target))));
    EXPECT_EQ(0u, target.GetConvertedLength());
}

} // namespace
} // namespace Support
} // namespace Orvex
