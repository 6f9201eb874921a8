/*
 * Tests how SQL values are stored, from the choice of a holder to the way its buffer behaves. A
 * type code becomes metadata, the factory turns the metadata into a holder, and the tests then
 * look at the holder's class, buffer, length and errors. Fixed-size values must live inside the
 * holder, while character and binary data use a buffer that the holder either owns or merely
 * points at. The last two tests cover SqlCData, which is re-typed in place, and the pool that
 * reuses such objects. The typed data singletons must exist before a test asks for metadata.
 */
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlVarLengthAttachedType.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::ExpectSupportError;
using TypedDataTest::Utf8;

// The holder sizes of the value layouts.
static_assert(sizeof(TDWDate) == 6, "TDWDate");
// These sizes return as the expected lengths in the FixedCase table below, for example 16 for a
// timestamp, so a change of layout has to be carried into both places.
static_assert(sizeof(TDWTime) == 12, "TDWTime");
static_assert(sizeof(TDWTimestamp) == 16, "TDWTimestamp");
static_assert(sizeof(TDWSingleFieldInterval) == 8, "TDWSingleFieldInterval");
static_assert(sizeof(TDWDayHourInterval) == 12, "TDWDayHourInterval");
static_assert(sizeof(TDWDayMinuteInterval) == 16, "TDWDayMinuteInterval");
static_assert(sizeof(TDWDaySecondInterval) == 24, "TDWDaySecondInterval");
static_assert(sizeof(TDWHourMinuteInterval) == 12, "TDWHourMinuteInterval");
static_assert(sizeof(TDWHourSecondInterval) == 20, "TDWHourSecondInterval");
static_assert(sizeof(TDWMinuteSecondInterval) == 16, "TDWMinuteSecondInterval");
static_assert(sizeof(TDWSecondInterval) == 12, "TDWSecondInterval");
static_assert(sizeof(TDWYearMonthInterval) == 12, "TDWYearMonthInterval");
static_assert(sizeof(TDWGuid) == 20, "TDWGuid");
static_assert(sizeof(TDWExactNumericType) == 38, "TDWExactNumericType");

class SqlDataTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. Metadata() dereferences the factory singleton
    // without a check, so the singletons have to be set up here.
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    // The caller owns the result. Keep it alive longer than the holder made from it, because the
    // holder hands back this same address from GetMetadata(). The tests declare the metadata
    // first, so it is destroyed last.
    static std::unique_ptr<SqlTypeMetadata> Metadata(
        short code, bool isUnsigned = false, TDWBufferOwnership ownership = TDW_BUFFER_OWNED)
    {
        return std::unique_ptr<SqlTypeMetadata>(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                code, isUnsigned, ownership));
    }

    static std::unique_ptr<SqlData> Holder(SqlTypeMetadata& metadata)
    {
        return std::unique_ptr<SqlData>(m_factory.CreateNewSqlData(&metadata));
    }

    static SqlDataFactory m_factory;
};

SqlDataFactory SqlDataTest::m_factory;

// True if the holder is the fixed-length class for exactly T and its value lies within the object
// itself. The buffer must start after the object's first byte and end no later than the object
// does, so a value allocated separately on the heap would fail the address checks.
template <typename T>
bool HoldsInline(SqlData& holder)
{
    return nullptr != dynamic_cast<SqlFixedLengthType<T>*>(&holder) &&
           sizeof(T) == holder.GetLength() &&
           static_cast<void*>(&holder) < holder.GetBuffer() &&
           static_cast<char*>(holder.GetBuffer()) + sizeof(T) <=
               reinterpret_cast<char*>(&holder) + sizeof(SqlFixedLengthType<T>);
}

// One row of the fixed-size table. The type is kept as a plain number, so renumbering the
// enumeration fails the test even if its names stay the same.
struct FixedCase
{
    short code;
    bool isUnsigned;
    int tdwType;
    unsigned int length;
    std::function<bool(SqlData&)> holdsType;
};

TEST_F(SqlDataTest, EveryFixedSizeTypeHoldsItsValueInline)
{
    // Several codes may share a type: SQL_DATE and SQL_TYPE_DATE both give 61. The reverse also
    // occurs, as SQL_FLOAT and SQL_DOUBLE keep the separate types 59 and 60 although both are held
    // as a double. The unsigned flag matters for the integer rows, where SQL_INTEGER gives 54 or
    // 55.
    const FixedCase cases[] = {
        { SQL_BIT, false, 44, 1, HoldsInline<unsigned char> },
        { SQL_TINYINT, true, 51, 1, HoldsInline<unsigned char> },
        { SQL_TINYINT, false, 50, 1, HoldsInline<signed char> },
        { SQL_SMALLINT, false, 52, 2, HoldsInline<short> },
        { SQL_SMALLINT, true, 53, 2, HoldsInline<unsigned short> },
        { SQL_INTEGER, false, 54, 4, HoldsInline<int> },
        { SQL_INTEGER, true, 55, 4, HoldsInline<unsigned int> },
        { SQL_BIGINT, false, 56, 8, HoldsInline<long long> },
        { SQL_BIGINT, true, 57, 8, HoldsInline<unsigned long long> },
        { SQL_NUMERIC, false, 48, 38, HoldsInline<TDWExactNumericType> },
        { SQL_DECIMAL, false, 49, 38, HoldsInline<TDWExactNumericType> },
        { SQL_REAL, false, 58, 4, HoldsInline<float> },
        { SQL_FLOAT, false, 59, 8, HoldsInline<double> },
        { SQL_DOUBLE, false, 60, 8, HoldsInline<double> },
        { SQL_TYPE_DATE, false, 61, 6, HoldsInline<TDWDate> },
        { SQL_DATE, false, 61, 6, HoldsInline<TDWDate> },
        { SQL_TYPE_TIME, false, 62, 12, HoldsInline<TDWTime> },
        { SQL_TYPE_TIMESTAMP, false, 63, 16, HoldsInline<TDWTimestamp> },
        { SQL_INTERVAL_DAY, false, 64, 8, HoldsInline<TDWSingleFieldInterval> },
        { SQL_INTERVAL_HOUR, false, 68, 8, HoldsInline<TDWSingleFieldInterval> },
        { SQL_INTERVAL_MINUTE, false, 71, 8, HoldsInline<TDWSingleFieldInterval> },
        { SQL_INTERVAL_MONTH, false, 73, 8, HoldsInline<TDWSingleFieldInterval> },
        { SQL_INTERVAL_YEAR, false, 75, 8, HoldsInline<TDWSingleFieldInterval> },
        { SQL_INTERVAL_DAY_TO_HOUR, false, 65, 12, HoldsInline<TDWDayHourInterval> },
        { SQL_INTERVAL_DAY_TO_MINUTE, false, 66, 16, HoldsInline<TDWDayMinuteInterval> },
        { SQL_INTERVAL_DAY_TO_SECOND, false, 67, 24, HoldsInline<TDWDaySecondInterval> },
        { SQL_INTERVAL_HOUR_TO_MINUTE, false, 69, 12, HoldsInline<TDWHourMinuteInterval> },
        { SQL_INTERVAL_HOUR_TO_SECOND, false, 70, 20, HoldsInline<TDWHourSecondInterval> },
        { SQL_INTERVAL_MINUTE_TO_SECOND, false, 72, 16, HoldsInline<TDWMinuteSecondInterval> },
        { SQL_INTERVAL_SECOND, false, 74, 12, HoldsInline<TDWSecondInterval> },
        { SQL_INTERVAL_YEAR_TO_MONTH, false, 76, 12, HoldsInline<TDWYearMonthInterval> },
        { SQL_GUID, false, 77, 20, HoldsInline<TDWGuid> },
    };
    for (const FixedCase& c : cases)
    {
        SCOPED_TRACE(c.tdwType);
        std::unique_ptr<SqlTypeMetadata> metadata = Metadata(c.code, c.isUnsigned);
        // Stops the test on a wrong type, since the factory's choice of holder depends on it and
        // the later checks would only repeat the failure.
        ASSERT_EQ(c.tdwType, metadata->GetTDWType());
        std::unique_ptr<SqlData> holder = Holder(*metadata);
        EXPECT_TRUE(c.holdsType(*holder));
        EXPECT_EQ(c.length, holder->GetLength());
        EXPECT_EQ(metadata.get(), holder->GetMetadata());
        EXPECT_FALSE(holder->IsNull());
        EXPECT_EQ(0u, holder->GetConvertedLength());
        // For SQL_INTEGER this asks for 7 bytes, and the length must still read 4 afterwards.
        holder->SetLength(c.length + 3);
        EXPECT_EQ(c.length, holder->GetLength()) << "a fixed holder ignores the length";
    }
}

TEST_F(SqlDataTest, FixedHoldersStartAtTheDefaultValue)
{
    // The buffer is read before anything is written to it, so the holder has to initialise its
    // value on construction instead of leaving the memory as it was.
    std::unique_ptr<SqlTypeMetadata> integer = Metadata(SQL_INTEGER);
    std::unique_ptr<SqlData> holder = Holder(*integer);
    EXPECT_EQ(0, *static_cast<int*>(holder->GetBuffer()));
    std::unique_ptr<SqlTypeMetadata> timestamp = Metadata(SQL_TYPE_TIMESTAMP);
    std::unique_ptr<SqlData> stamp = Holder(*timestamp);
    EXPECT_TRUE(*static_cast<TDWTimestamp*>(stamp->GetBuffer()) == TDWTimestamp());
}

TEST_F(SqlDataTest, CharacterAndBinaryTypesFollowTheOwnership)
{
    for (short code : { SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR,
                        SQL_WLONGVARCHAR, SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY })
    {
        SCOPED_TRACE(code);
        // The same code is used twice and only the ownership differs, so a difference in the
        // holder's class can come from nothing else.
        std::unique_ptr<SqlTypeMetadata> owned = Metadata(code, false, TDW_BUFFER_OWNED);
        std::unique_ptr<SqlTypeMetadata> attached = Metadata(code, false, TDW_BUFFER_ATTACHED);
        std::unique_ptr<SqlData> ownedHolder = Holder(*owned);
        std::unique_ptr<SqlData> attachedHolder = Holder(*attached);
        EXPECT_NE(nullptr, dynamic_cast<SqlVarLengthOwnedType*>(ownedHolder.get()));
        EXPECT_NE(nullptr, dynamic_cast<SqlVarLengthAttachedType*>(attachedHolder.get()));
        EXPECT_EQ(0u, ownedHolder->GetLength());
    }
    // Any ownership other than owned counts as attached.
    std::unique_ptr<SqlTypeMetadata> other = Metadata(SQL_VARCHAR);
    other->SetBufferOwnership(static_cast<TDWBufferOwnership>(7));
    // The temporary holder lives until the end of the full expression, so the raw pointer is still
    // valid while the cast is evaluated.
    EXPECT_NE(nullptr, dynamic_cast<SqlVarLengthAttachedType*>(Holder(*other).get()));
}

TEST_F(SqlDataTest, TypesThatAreNoSqlTypesAreRejected)
{
    // Code 0 has no SQL type and gets type number 78, which the factory refuses. The error carries
    // the number as its parameter, not a name.
    std::unique_ptr<SqlTypeMetadata> untyped = Metadata(0);
    ExpectSupportError(Caught([&] { Holder(*untyped); }), "SQLTDWTypeNotSupported", { "78" });
    // Starts from valid metadata and then overwrites the type with a C type, number 13. The
    // factory must therefore look at the current type and not at the code the metadata was created
    // from.
    std::unique_ptr<SqlTypeMetadata> cType = Metadata(SQL_INTEGER);
    cType->SetTDWType(TDW_SQL_C_SLONG);
    ExpectSupportError(Caught([&] { Holder(*cType); }), "SQLTDWTypeNotSupported", { "13" });
}

// A factory whose hook makes every holder.
class HookedDataFactory : public SqlDataFactory
{
protected:
    // The new holder belongs to the caller of CreateNewSqlData, who has to delete it.
    SqlData* CreateNewCustomSqlData(SqlTypeMetadata* metadata) override
    {
        return new SqlFixedLengthType<double>(metadata);
    }
};

TEST_F(SqlDataTest, HookComesFirst)
{
    HookedDataFactory factory;
    // The plain factory throws for code 0, so getting a holder here proves that the hook is asked
    // before the type is judged.
    std::unique_ptr<SqlTypeMetadata> untyped = Metadata(0);
    std::unique_ptr<SqlData> holder(factory.CreateNewSqlData(untyped.get()));
    EXPECT_NE(nullptr, dynamic_cast<SqlFixedLengthType<double>*>(holder.get()));
}

// A length to set and the capacity expected right after it.
struct GrowthStep
{
    unsigned int length;
    unsigned int capacity;
};

// The steps run in order on a single holder, so each one starts from the capacity left by the step
// before.
struct GrowthCase
{
    const char* name;
    short code;
    SQLULEN declaredLength;
    unsigned int initialCapacity;
    std::vector<GrowthStep> steps;
};

TEST_F(SqlDataTest, OwnedBuffersGrowGeometricallyThenExactly)
{
    // Below 65536 bytes the capacity doubles until the length fits: 256 becomes 512 for 300, and
    // 100 doubles ten times to 102400 for 65535. From 65536 on the buffer gets exactly the
    // requested size. A shorter length never shrinks it, so 600 after 70000 keeps 70000. The
    // starting capacity follows the declared length in the small cases but is 256 for a declared
    // 1000.
    const GrowthCase cases[] = {
        { "varchar 1000", SQL_VARCHAR, 1000, 256,
          { { 300, 512 }, { 100, 512 }, { 70000, 70000 }, { 600, 70000 } } },
        { "wchar 0", SQL_WCHAR, 0, 0, { { 5, 8 }, { 8, 8 }, { 9, 16 } } },
        { "capacity 100 to 65535", SQL_VARBINARY, 100, 100, { { 65535, 102400 } } },
        { "capacity 100 to 65536", SQL_VARBINARY, 100, 100, { { 65536, 65536 } } },
        { "zero length", SQL_CHAR, 50, 50, { { 0, 50 } } },
    };
    for (const GrowthCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SqlTypeMetadata> metadata = Metadata(c.code);
        // Has to come before the holder is constructed, because the initial capacity is checked
        // straight after construction and derives from this length.
        metadata->SetLengthOrIntervalPrecision(c.declaredLength);
        SqlVarLengthOwnedType holder(metadata.get());
        EXPECT_EQ(c.initialCapacity, holder.GetCapacity());
        EXPECT_EQ(0u, holder.GetLength());
        for (const GrowthStep& step : c.steps)
        {
            holder.SetLength(step.length);
            EXPECT_EQ(step.length, holder.GetLength());
            EXPECT_EQ(step.capacity, holder.GetCapacity());
            // The whole length is writable.
            if (step.length > 0)
            {
                static_cast<unsigned char*>(holder.GetBuffer())[step.length - 1] = 0x5A;
            }
        }
    }
}

TEST_F(SqlDataTest, AttachedHoldersPointAtForeignBytes)
{
    // An attached holder starts with no buffer and length 0 until AttachBuffer supplies both.
    std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_VARCHAR, false, TDW_BUFFER_ATTACHED);
    std::unique_ptr<SqlData> holder = Holder(*metadata);
    EXPECT_EQ(nullptr, holder->GetBuffer());
    EXPECT_EQ(0u, holder->GetLength());
    unsigned char bytes[10] = { 'a', 'b' };
    holder->AttachBuffer(bytes, 10);
    // The addresses are equal, so the bytes are not copied. They remain the property of the caller
    // and must stay valid for as long as the holder is read.
    EXPECT_EQ(bytes, holder->GetBuffer());
    EXPECT_EQ(10u, holder->GetLength());

    // The call is made twice on purpose. Caught returns the error by value as an ErrorException,
    // which loses the derived class, so the second call checks the exception type.
    const std::optional<ErrorException> error = Caught([&] { holder->SetLength(5); });
    EXPECT_THROW(holder->SetLength(5), InvalidOperationException);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ("InvalidOperation", Utf8(error->GetMessageKeyOrText()));
    // The indexed reads below need these entries, so a wrong count ends the test here.
    ASSERT_EQ(3u, error->GetMessageParams().size());
    EXPECT_EQ("SetLength", Utf8(error->GetMessageParams()[0]));
    EXPECT_EQ("TypedDataWrapper/SqlVarLengthAttachedType", Utf8(error->GetMessageParams()[1]));
    // The refused call must leave the attached length as it was.
    EXPECT_EQ(10u, holder->GetLength());
}

TEST_F(SqlDataTest, OnlyAttachedHoldersAttachAndNoHolderIsAssignable)
{
    // The path parameter tells which class refused. A fixed holder reports the base class SqlData,
    // while the owned holder reports its own class.
    struct Refusal { short code; TDWBufferOwnership ownership; const char* function; const char* path; };
    for (const Refusal& r : { Refusal{ SQL_INTEGER, TDW_BUFFER_OWNED, "AttachBuffer", "TypedDataWrapper/SqlData" },
                              Refusal{ SQL_VARCHAR, TDW_BUFFER_OWNED, "AttachBuffer", "TypedDataWrapper/SqlVarLengthOwnedType" } })
    {
        std::unique_ptr<SqlTypeMetadata> metadata = Metadata(r.code, false, r.ownership);
        std::unique_ptr<SqlData> holder = Holder(*metadata);
        unsigned char bytes[4] = {};
        const std::optional<ErrorException> error = Caught([&] { holder->AttachBuffer(bytes, 4); });
        ASSERT_TRUE(error.has_value()) << r.path;
        EXPECT_EQ(r.function, Utf8(error->GetMessageParams()[0]));
        EXPECT_EQ(r.path, Utf8(error->GetMessageParams()[1]));
        // A refusal must also not take over the foreign pointer.
        EXPECT_NE(static_cast<void*>(bytes), holder->GetBuffer());
    }
    std::unique_ptr<SqlTypeMetadata> metadata = Metadata(SQL_INTEGER);
    std::unique_ptr<SqlData> first = Holder(*metadata);
    std::unique_ptr<SqlData> second = Holder(*metadata);
    // Assignment through the base class compiles and is refused only at run time, even between two
    // holders of the same type.
    const std::optional<ErrorException> error = Caught([&] { *first = *second; });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ("operator=", Utf8(error->GetMessageParams()[0]));
    EXPECT_EQ("TypedDataWrapper/SqlData", Utf8(error->GetMessageParams()[1]));
}

TEST_F(SqlDataTest, CDataIsRetypedWithItsFieldsCleared)
{
    SqlCData data(SQL_C_SLONG);
    EXPECT_EQ(TDW_SQL_C_SLONG, data.GetMetadata().GetTDWType());
    EXPECT_EQ(nullptr, data.GetDataBuffer());
    EXPECT_EQ(0u, data.GetDataLength());
    int value = 0;
    // Every field gets a value other than its initial one, so the checks after SetSqlCType can
    // tell a reset from a field that was never touched.
    data.SetDataBuffer(&value);
    data.SetDataLength(4);
    data.SetBindOffset(16);
    data.SetConvertedLength(4);
    data.SetNull(true);
    data.SetSqlCType(SQL_C_CHAR);
    EXPECT_EQ(TDW_SQL_C_CHAR, data.GetMetadata().GetTDWType());
    EXPECT_EQ(nullptr, data.GetDataBuffer());
    EXPECT_EQ(0u, data.GetBindOffset());
    EXPECT_EQ(0u, data.GetConvertedLength());
    EXPECT_FALSE(data.IsNull());
    EXPECT_EQ(4u, data.GetDataLength()) << "the data length stays";
    data.SetDataBuffer(&value);
    data.DetachBuffer();
    EXPECT_EQ(nullptr, data.GetDataBuffer());
    // Code 3 is SQL_DECIMAL, which has no C type of its own, so the constructor rejects it.
    EXPECT_THROW(SqlCData(3), InvalidArgumentException);
}

TEST_F(SqlDataTest, PoolHandsOutTheLastReleasedObjectRetyped)
{
    SqlCDataPool pool;
    AutoPtr<SqlCData> first = pool.Get(SQL_C_LONG);
    ASSERT_FALSE(first.IsNull());
    // Remembered now because Release empties the AutoPtr that is passed to it. Comparing addresses
    // later shows whether the object was reused.
    SqlCData* const address = first.Get();
    int value = 0;
    first->SetDataBuffer(&value);
    first->SetDataLength(12);
    first->SetBindOffset(8);
    first->SetConvertedLength(4);
    first->SetNull(true);
    pool.Release(first);
    EXPECT_TRUE(first.IsNull());

    AutoPtr<SqlCData> again = pool.Get(SQL_C_CHAR);
    EXPECT_EQ(address, again.Get());
    EXPECT_EQ(TDW_SQL_C_CHAR, again->GetMetadata().GetTDWType());
    EXPECT_EQ(nullptr, again->GetDataBuffer());
    EXPECT_EQ(0u, again->GetBindOffset());
    EXPECT_EQ(0u, again->GetConvertedLength());
    // With the arrow this asks the object for its null flag. With the dot, as in first.IsNull(),
    // it asks whether the AutoPtr is empty.
    EXPECT_FALSE(again->IsNull());
    // The length 12 from the previous use survives the pool, so whoever takes an object must set
    // the length before relying on it.
    EXPECT_EQ(12u, again->GetDataLength());

    // Last in, first out.
    AutoPtr<SqlCData> other = pool.Get(SQL_C_DOUBLE);
    SqlCData* const otherAddress = other.Get();
    SqlCData* const againAddress = again.Get();
    // The order matters: again goes in first and other on top of it, so the next Get must return
    // other.
    pool.Release(again);
    pool.Release(other);
    AutoPtr<SqlCData> last = pool.Get(SQL_C_SHORT);
    EXPECT_EQ(otherAddress, last.Get());
    pool.Release(last);

    // A pooled object that cannot be re-typed is gone for good; the one
    // released before it stays.
    EXPECT_THROW(pool.Get(3), InvalidArgumentException);
    AutoPtr<SqlCData> remaining = pool.Get(SQL_C_BIT);
    EXPECT_EQ(againAddress, remaining.Get());
    EXPECT_EQ(TDW_SQL_C_BIT, remaining->GetMetadata().GetTDWType());
    EXPECT_THROW(pool.Get(3), InvalidArgumentException) << "an empty pool constructs and fails";
}

} // namespace
} // namespace Support
} // namespace Orvex
