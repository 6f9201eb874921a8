/*
 * Checks conversions that keep the type and merely copy the value, for fixed-size and for
 * variable-length data. For variable-length data the target decides the outcome: an application
 * buffer receives what fits and reports truncation, an owned holder grows to the whole value, and
 * an attached holder throws because its length cannot be changed. The binary cases add no
 * terminator, so lengths are plain byte counts.
 */
#include "Support/TypedDataWrapper/Conversions/ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/IdentFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlVarLengthAttachedType.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWGuid.h"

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

class IdentCvtTest : public ConversionFixture
{
protected:
    // The caller owns the returned metadata and must keep it alive while holders built from its
    // raw pointer are in use; the tests declare it first so that it is destroyed last.
    static std::unique_ptr<SqlTypeMetadata> Metadata(short code,
                                                     TDWBufferOwnership ownership = TDW_BUFFER_OWNED)
    {
        return std::unique_ptr<SqlTypeMetadata>(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(code, false,
                                                                                            ownership));
    }
};

// The converted length is the size of the target type: 4 for an integer, 6 for the three 16-bit
// fields of DATE_STRUCT, and 20 for TDWGuid.
TEST_F(IdentCvtTest, FixedValuesAreCopiedWithTheirSize)
{
    IdentFixedLenCvt<SQLINTEGER> ints;
    const FixedOutcome<SQLINTEGER> i = SqlToC<SQLINTEGER>(ints, -123456, SQL_C_SLONG);
    EXPECT_EQ("ok", i.result);
    EXPECT_EQ(-123456, i.value);
    EXPECT_EQ(4u, i.convertedLength);

    IdentFixedLenCvt<TDWDate> dates;
    const FixedOutcome<DATE_STRUCT> d = SqlToC<DATE_STRUCT>(dates, TDWDate(2014, 2, 28), SQL_C_TYPE_DATE);
    EXPECT_EQ(2014, d.value.year);
    EXPECT_EQ(2, d.value.month);
    EXPECT_EQ(28, d.value.day);
    EXPECT_EQ(6u, d.convertedLength);

    IdentFixedLenCvt<TDWGuid> guids;
    const unsigned char data4[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const FixedOutcome<TDWGuid> g = SqlToSql<TDWGuid>(guids, TDWGuid(7, 8, 9, data4));
    EXPECT_TRUE(g.value.m_isSet);
    EXPECT_EQ(7u, g.value.m_data1);
    EXPECT_EQ(8, g.value.m_data4[7]);
    EXPECT_EQ(20u, g.convertedLength);
}

// Here capacity is the bound size in bytes, and copied is the smaller of that and the value's
// size.
struct VarCase
{
    std::string value;
    SQLULEN capacity;
    const char* result;
    SQLULEN copied;
};

// Ten bytes fit a capacity of exactly 10, since no room is needed for a terminator. At capacity 0
// a non-empty value counts as truncated, but an empty one succeeds.
TEST_F(IdentCvtTest, IntoAnApplicationBufferAtMostItsLengthIsCopied)
{
    const VarCase cases[] = {
        {"0123456789", 10, "ok", 10},
        {"0123456789", 64, "ok", 10},
        {"0123456789", 9, "StrRightTrunc", 9},
        {"0123456789", 0, "StrRightTrunc", 0},
        {"", 0, "ok", 0},
    };
    std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_VARBINARY);
    IdentVarLenCvt converter;
    for (const VarCase& c : cases)
    {
        SqlVarLengthOwnedType source(metadata.get());
        // The length is set before the copy so that the holder has room for the bytes by the time
        // GetBuffer is used.
        source.SetLength(static_cast<unsigned int>(c.value.size()));
        std::memcpy(source.GetBuffer(), c.value.data(), c.value.size());
        SqlCData target(SQL_C_BINARY);
        std::string buffer(c.capacity + 4, '#');
        Bind(target, &buffer[0], c.capacity);
        EXPECT_EQ(c.result, Describe(Result(converter.Convert(source, target)))) << c.capacity;
        // The two lengths differ on truncation: with 10 bytes and capacity 9, the converted length
        // stays 10 while the data length is 9.
        EXPECT_EQ(c.value.size(), target.GetConvertedLength()) << c.capacity;
        EXPECT_EQ(c.copied, target.GetDataLength()) << c.capacity;
        // Compares the whole buffer, including four filler bytes past the capacity. For capacity
        // 64 that means 10 copied bytes followed by 58 untouched ones, so neither padding nor an
        // overrun would go unnoticed.
        EXPECT_EQ(c.value.substr(0, c.copied) + std::string(c.capacity + 4 - c.copied, '#'), buffer)
            << c.capacity;
    }
}

// The metadata is given no length here, and all 1000 bytes still arrive: the holder takes its size
// from the source.
TEST_F(IdentCvtTest, IntoAnOwnedHolderTheWholeValueIsCopied)
{
    std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_VARBINARY);
    const std::string value(1000, 'x');
    SqlCData source(SQL_C_BINARY);
    // The cast only removes const for the call; the source bytes are meant to be read, not
    // changed.
    source.SetDataBuffer(const_cast<char*>(value.data()));
    source.SetDataLength(value.size());
    SqlVarLengthOwnedType target(metadata.get());
    IdentVarLenCvt converter;
    EXPECT_EQ(nullptr, Result(converter.Convert(source, target)));
    EXPECT_EQ(1000u, target.GetLength());
    EXPECT_EQ(1000u, target.GetConvertedLength());
    EXPECT_EQ(value, std::string(static_cast<char*>(target.GetBuffer()), 1000));

    // The holder just filled now serves as the source, which covers copying from one SQL holder to
    // another with the same converter.
    SqlVarLengthOwnedType copy(metadata.get());
    EXPECT_EQ(nullptr, Result(converter.Convert(target, copy)));
    EXPECT_EQ(value, std::string(static_cast<char*>(copy.GetBuffer()), copy.GetLength()));
}

// The refusal comes as an exception, not as a returned result like truncation, so callers cannot
// detect it by looking at the result. The metadata is created as attached to match the holder's
// kind.
TEST_F(IdentCvtTest, AnAttachedTargetRefusesTheNewLength)
{
    std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_VARBINARY, TDW_BUFFER_ATTACHED);
    SqlVarLengthAttachedType target(metadata.get());
    char bytes[4] = {'a', 'b', 'c', 'd'};
    SqlCData source(SQL_C_BINARY);
    source.SetDataBuffer(bytes);
    source.SetDataLength(4);
    IdentVarLenCvt converter;
    EXPECT_THROW(converter.Convert(source, target), InvalidOperationException);
}

} // namespace
} // namespace Support
} // namespace Orvex
