/*
 * Covers the buffers that hold one segment of an index key. A factory uses the column's type and
 * the caller's ownership request to choose a fixed-width value, a growing byte array or a pointer
 * to the caller's own bytes. Values go in through SetValue and are seen through GetSegment, while
 * Clone yields a buffer independent of the original. The tests take NULL, empty, wrong-length and
 * replaced values along that path.
 */
#include "SQLEngine/DSIExt/DSIExtAttachedKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtFixedLengthKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtVarLengthKeyBuffer.h"

#include "DSI/Metadata/MetadataTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using Orvex::Support::SqlTypeMetadata;
using Orvex::Support::SqlTypeMetadataFactory;

// Sets up the singletons itself, because the tests here have no fixture that does so. The user
// type is applied after creation, so the metadata factory goes by the SQL type alone.
std::unique_ptr<SqlTypeMetadata> Type(short sqlType, bool isUnsigned = false, unsigned short userType = 0)
{
    Orvex::DSI::Test::EnsureCatalogSingletons();
    std::unique_ptr<SqlTypeMetadata> type(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(
        sqlType, isUnsigned, Orvex::Support::TDWBufferOwnership(0)));
    type->SetUserDataType(userType);
    return type;
}

// The length is passed explicitly because key bytes carry no terminator.
std::string Bytes(const DSIExtKeySegment& segment)
{
    return std::string(static_cast<const char*>(segment.m_data), segment.m_length);
}

// Joins the message key and its parameters with "|", for example
// "SQLTypeNotSupported|SQL_GUID|-11". If the call succeeds, the fixed text at the end makes the
// comparison fail readably; exceptions of other types pass through.
template <typename Call>
std::string ErrorOf(Call call)
{
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const auto& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

struct CreateCase
{
    const char* m_name;
    short m_sqlType;
    bool m_isUnsigned;
    unsigned short m_userType;
    // What the caller asks for. m_isOwning is what the buffer reports, and the two differ for
    // fixed-width types.
    bool m_ownRequest;
    // The class made and the length of a fixed value (0 for raw bytes).
    const std::type_info& m_class;
    // Zero skips the store and read-back step, which the decimal case does as well.
    std::uint32_t m_valueLength;
    bool m_isOwning;
};

class KeyBufferCreateTest : public ::testing::TestWithParam<CreateCase>
{
};

TEST_P(KeyBufferCreateTest, ChoosesTheBufferForTheType)
{
    const CreateCase& c = GetParam();
    // The type metadata is a temporary destroyed at the end of this statement, so the buffer has
    // to work without it from then on.
    AutoPtr<DSIExtKeyBuffer> buffer =
        DSIExtKeyBuffer::CreateBuffer(*Type(c.m_sqlType, c.m_isUnsigned, c.m_userType), c.m_ownRequest);
    ASSERT_NE(nullptr, buffer.Get());
    // Applying typeid to the object gives its actual class, not the base class of the pointer.
    EXPECT_EQ(std::string(c.m_class.name()), typeid(*buffer).name());
    EXPECT_EQ(c.m_isOwning, buffer->IsOwning());
    EXPECT_TRUE(buffer->GetSegment().IsNull());
    if (0 != c.m_valueLength)
    {
        // A fixed buffer takes exactly one value of its width.
        std::vector<char> value(c.m_valueLength, 0);
        buffer->SetValue(DSIExtKeySegment(value.data(), c.m_valueLength));
        EXPECT_EQ(c.m_valueLength, buffer->GetSegment().m_length);
    }
}

// The ownership request matters for raw bytes alone: VARCHAR gives a copying buffer for true and
// an attached one for false, while INTEGER owns its value even when asked not to. A non-zero user
// type overrides the SQL type, so SQL_GUID, which is refused by itself, is then held as bytes.
const CreateCase CREATE_CASES[] = {
    {"SignedTinyint", SQL_TINYINT, false, 0, false, typeid(DSIExtFixedLengthKeyBuffer<std::int8_t>), 1, true},
    {"UnsignedTinyintAsBit", SQL_TINYINT, true, 0, false, typeid(DSIExtFixedLengthKeyBuffer<std::uint8_t>), 1, true},
    {"Bit", SQL_BIT, false, 0, true, typeid(DSIExtFixedLengthKeyBuffer<std::uint8_t>), 1, true},
    {"SignedSmallint", SQL_SMALLINT, false, 0, true, typeid(DSIExtFixedLengthKeyBuffer<std::int16_t>), 2, true},
    {"UnsignedSmallint", SQL_SMALLINT, true, 0, true, typeid(DSIExtFixedLengthKeyBuffer<std::uint16_t>), 2, true},
    {"IntegerOwningWhateverAsked", SQL_INTEGER, false, 0, false, typeid(DSIExtFixedLengthKeyBuffer<std::int32_t>), 4,
        true},
    {"UnsignedBigint", SQL_BIGINT, true, 0, true, typeid(DSIExtFixedLengthKeyBuffer<std::uint64_t>), 8, true},
    {"Real", SQL_REAL, false, 0, true, typeid(DSIExtFixedLengthKeyBuffer<float>), 4, true},
    {"Float", SQL_FLOAT, false, 0, true, typeid(DSIExtFixedLengthKeyBuffer<double>), 8, true},
    {"Decimal", SQL_DECIMAL, false, 0, true, typeid(DSIExtFixedLengthKeyBuffer<Orvex::Support::TDWExactNumericType>),
        0, true},
    {"DaySecondInterval", SQL_INTERVAL_DAY_TO_SECOND, false, 0, true,
        typeid(DSIExtFixedLengthKeyBuffer<Orvex::Support::TDWDaySecondInterval>),
        sizeof(Orvex::Support::TDWDaySecondInterval), true},
    {"VarcharCopied", SQL_VARCHAR, false, 0, true, typeid(DSIExtVarLengthKeyBuffer), 0, true},
    {"VarcharAttached", SQL_VARCHAR, false, 0, false, typeid(DSIExtAttachedKeyBuffer), 0, false},
    {"WideLongAttached", SQL_WLONGVARCHAR, false, 0, false, typeid(DSIExtAttachedKeyBuffer), 0, false},
    {"UserTypeOverIntegerIsBytes", SQL_INTEGER, false, 7, true, typeid(DSIExtVarLengthKeyBuffer), 0, true},
    {"UserTypeOverGuidIsBytes", SQL_GUID, false, 7, false, typeid(DSIExtAttachedKeyBuffer), 0, false},
};

INSTANTIATE_TEST_SUITE_P(Types, KeyBufferCreateTest, ::testing::ValuesIn(CREATE_CASES),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.m_name); });

TEST(DSIExtKeyBufferTest, TypesWithoutKeyFormAreRefused)
{
    EXPECT_EQ("SQLTypeNotSupported|SQL_GUID|-11", ErrorOf([] { DSIExtKeyBuffer::CreateBuffer(*Type(SQL_GUID), true); }));
    // For type 0 the 19 characters of the message key and the number are checked separately,
    // leaving the type name between them open.
    EXPECT_EQ("SQLTypeNotSupported", ErrorOf([] { DSIExtKeyBuffer::CreateBuffer(*Type(0), false); }).substr(0, 19));
    EXPECT_NE(std::string::npos, ErrorOf([] { DSIExtKeyBuffer::CreateBuffer(*Type(0), false); }).find("|0"));
}

TEST(DSIExtKeyBufferTest, FixedLengthRefusesAnotherLength)
{
    DSIExtFixedLengthKeyBuffer<std::int32_t> buffer;
    // Eight bytes are too many and two too few for a 4-byte value. The buffer converts neither,
    // and after both refusals it is still NULL.
    const std::int64_t wide = 0x0102030405060708LL;
    const std::int16_t narrow = 9;
    EXPECT_EQ("InvalidArgument", ErrorOf([&] { buffer.SetValue(DSIExtKeySegment(&wide, 8)); }).substr(0, 15));
    EXPECT_EQ("InvalidArgument", ErrorOf([&] { buffer.SetValue(DSIExtKeySegment(&narrow, 2)); }).substr(0, 15));
    EXPECT_TRUE(buffer.GetSegment().IsNull());

    const std::int32_t value = -17;
    buffer.SetValue(DSIExtKeySegment(&value, 4));
    EXPECT_EQ(-17, buffer.GetValue());
    // The segment points into the buffer itself, so it is valid no longer than the buffer is.
    EXPECT_EQ(&buffer.GetValue(), buffer.GetSegment().m_data);
}

TEST(DSIExtKeyBufferTest, FixedLengthNullAndClones)
{
    DSIExtFixedLengthKeyBuffer<std::int32_t> never;
    EXPECT_TRUE(never.Clone()->GetSegment().IsNull());

    const Orvex::Support::TDWDaySecondInterval interval(3, 4, 5, 6, 700, false);
    DSIExtFixedLengthKeyBuffer<Orvex::Support::TDWDaySecondInterval> buffer;
    buffer.SetValue(DSIExtKeySegment(&interval, sizeof(interval)));
    AutoPtr<DSIExtKeyBuffer> clone = buffer.Clone();
    // Points into the clone. It is read again at the end to show that setting the original to NULL
    // does not touch the clone's value.
    const auto* held = static_cast<const Orvex::Support::TDWDaySecondInterval*>(clone->GetSegment().m_data);
    EXPECT_NE(buffer.GetSegment().m_data, clone->GetSegment().m_data);
    EXPECT_EQ(6u, held->Second);
    EXPECT_EQ(700u, held->Fraction);

    // A NULL segment hides the earlier value, which stays in place.
    buffer.SetValue(DSIExtKeySegment());
    EXPECT_TRUE(buffer.GetSegment().IsNull());
    EXPECT_EQ(0u, buffer.GetSegment().m_length);
    EXPECT_EQ(6u, buffer.GetValue().Second);
    // Clone follows the NULL state and does not bring back the hidden value.
    EXPECT_TRUE(buffer.Clone()->GetSegment().IsNull());
    EXPECT_EQ(6u, held->Second);
}

TEST(DSIExtKeyBufferTest, VarLengthReusesItsArray)
{
    DSIExtVarLengthKeyBuffer buffer;
    EXPECT_TRUE(buffer.GetSegment().IsNull());
    buffer.SetValue(DSIExtKeySegment("abcdefghij", 10));
    // Remembered to prove reuse: 3 bytes fit into the capacity of 10, so the address must stay the
    // same while the length drops to 3.
    const void* array = buffer.GetSegment().m_data;
    buffer.SetValue(DSIExtKeySegment("xyz", 3));
    EXPECT_EQ(array, buffer.GetSegment().m_data);
    EXPECT_EQ(10u, buffer.GetCapacity());
    EXPECT_EQ("xyz", Bytes(buffer.GetSegment()));

    AutoPtr<DSIExtKeyBuffer> clone = buffer.Clone();
    EXPECT_EQ(typeid(DSIExtVarLengthKeyBuffer), typeid(*clone));
    // The clone allocates for the 3 bytes in use, not for the original's capacity of 10.
    EXPECT_EQ(3u, static_cast<DSIExtVarLengthKeyBuffer&>(*clone).GetCapacity());
    EXPECT_EQ("xyz", Bytes(clone->GetSegment()));

    // Growing replaces the array; NULL keeps it for later values.
    buffer.SetValue(DSIExtKeySegment("0123456789ABCDEF", 16));
    EXPECT_EQ(16u, buffer.GetCapacity());
    EXPECT_EQ("0123456789ABCDEF", Bytes(buffer.GetSegment()));
    buffer.SetValue(DSIExtKeySegment());
    EXPECT_TRUE(buffer.GetSegment().IsNull());
    EXPECT_EQ(16u, buffer.GetCapacity());
    EXPECT_TRUE(buffer.Clone()->GetSegment().IsNull());
    // The clone has its own array, so neither the growth nor the NULL above affects it.
    EXPECT_EQ("xyz", Bytes(clone->GetSegment()));

    // An empty value is not NULL.
    buffer.SetValue(DSIExtKeySegment("", 0));
    EXPECT_FALSE(buffer.GetSegment().IsNull());
    EXPECT_EQ(0u, buffer.GetSegment().m_length);
    // A fresh buffer has no earlier array to fall back on, yet a value of length zero must still
    // be distinct from NULL, in its clone too.
    DSIExtVarLengthKeyBuffer empty;
    empty.SetValue(DSIExtKeySegment("", 0));
    EXPECT_FALSE(empty.GetSegment().IsNull());
    EXPECT_FALSE(empty.Clone()->GetSegment().IsNull());
}

TEST(DSIExtKeyBufferTest, AttachedPointsAtTheCallersBytesAndClonesToACopy)
{
    char bytes[] = "hello";
    DSIExtAttachedKeyBuffer buffer;
    // Stores the address without copying, so the caller's array has to stay alive and unchanged
    // for as long as the key is needed.
    buffer.SetValue(DSIExtKeySegment(bytes, 5));
    EXPECT_EQ(bytes, buffer.GetSegment().m_data);
    // Cloning is how an attached value is made to last: the result is an owning copy. After the
    // write below, the buffer reads "jello" while the clone keeps "hello".
    AutoPtr<DSIExtKeyBuffer> clone = buffer.Clone();
    EXPECT_EQ(typeid(DSIExtVarLengthKeyBuffer), typeid(*clone));
    EXPECT_TRUE(clone->IsOwning());
    bytes[0] = 'j';
    EXPECT_EQ("jello", Bytes(buffer.GetSegment()));
    EXPECT_EQ("hello", Bytes(clone->GetSegment()));

    // A segment without data is NULL whatever its length says, and the buffer then reports length
    // 0 instead of passing on the 5.
    DSIExtKeySegment nullWithLength;
    nullWithLength.m_length = 5;
    buffer.SetValue(nullWithLength);
    EXPECT_TRUE(buffer.GetSegment().IsNull());
    EXPECT_EQ(0u, buffer.GetSegment().m_length);
    EXPECT_TRUE(buffer.Clone()->GetSegment().IsNull());
}

} // namespace
