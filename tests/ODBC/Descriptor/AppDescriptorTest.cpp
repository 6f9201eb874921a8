/*
 * Sets and reads fields of application descriptors and checks how fields, record count and
 * bindings depend on each other, and which SQLSTATE a refused call leaves. Set, Get and State from
 * the fixture are the usual path; SQLSetDescRec is called directly where several fields must
 * change together. Later tests look at what execution needs from a bound descriptor: the address
 * of a given row, the next data-at-execution value, and records without gaps. There the bind
 * offset has to be refreshed before positions are computed. The last test covers the notice that a
 * freed explicit descriptor gives its listeners.
 */
#include "ODBC/Descriptor/IDescriptorListener.h"
#include "ODBC/Fakes/DescriptorFixture.h"
#include "Support/ErrorException.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
class AppDescriptorTest : public DescriptorFixture
{
};

TEST_F(AppDescriptorTest, TypeFieldsFollowEachOther)
{
    // SQL_DATETIME names only a family of types, so it is refused until the record has an interval
    // code. With the code set first, type and code together give the concise type.
    EXPECT_EQ(SQL_ERROR, Set(*m_ard, 1, SQL_DESC_TYPE, SQL_DATETIME));
    EXPECT_EQ("HY021", State(*m_ard));
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ard, 1, SQL_DESC_DATETIME_INTERVAL_CODE, SQL_CODE_TIMESTAMP));
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ard, 1, SQL_DESC_TYPE, SQL_DATETIME));
    EXPECT_EQ(SQL_C_TYPE_TIMESTAMP, Get<SQLSMALLINT>(*m_ard, 1, SQL_DESC_CONCISE_TYPE));

    // The other direction: one concise type fills in both the verbose type and the code.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ard, 2, SQL_DESC_CONCISE_TYPE, SQL_C_INTERVAL_DAY_TO_SECOND));
    EXPECT_EQ(SQL_INTERVAL, Get<SQLSMALLINT>(*m_ard, 2, SQL_DESC_TYPE));
    EXPECT_EQ(SQL_CODE_DAY_TO_SECOND, Get<SQLSMALLINT>(*m_ard, 2, SQL_DESC_DATETIME_INTERVAL_CODE));

    // An SQL type that is no C type.
    EXPECT_EQ(SQL_ERROR, Set(*m_ard, 2, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR));
    EXPECT_EQ("HY021", State(*m_ard));
}

TEST_F(AppDescriptorTest, CountGrowsAndShrinksTheRecordList)
{
    // Raising the count creates the records, each with the default C type.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_apd, 0, SQL_DESC_COUNT, 3));
    for (SQLSMALLINT recNo = 1; recNo <= 3; ++recNo)
    {
        EXPECT_EQ(SQL_C_DEFAULT, Get<SQLSMALLINT>(*m_apd, recNo, SQL_DESC_CONCISE_TYPE));
    }
    SQLSMALLINT type = 0;
    // Reading beyond the count is no error: the call answers SQL_NO_DATA and leaves no diagnostic
    // record.
    EXPECT_EQ(SQL_NO_DATA, m_apd->SQLGetDescFieldW(4, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr));
    EXPECT_TRUE(Records(m_apd->GetDiagManager()).empty());

    ASSERT_EQ(SQL_SUCCESS, Set(*m_apd, 3, SQL_DESC_CONCISE_TYPE, SQL_C_LONG));
    // Lowering the count destroys the records above it, including record 3, which had just been
    // given a type.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_apd, 0, SQL_DESC_COUNT, 1));
    EXPECT_EQ(SQL_NO_DATA, m_apd->SQLGetDescFieldW(2, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr));
    EXPECT_FALSE(m_apd->DynamicHasRecord(3));

    // Setting a field beyond the list grows it.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_apd, 5, SQL_DESC_CONCISE_TYPE, SQL_C_LONG));
    EXPECT_EQ(5, Get<SQLSMALLINT>(*m_apd, 0, SQL_DESC_COUNT));
    // None of the records left below 5 has had a field set, and the count drops to 0 rather than
    // to 4.
    m_apd->DropRecord(5);
    EXPECT_EQ(0, Get<SQLSMALLINT>(*m_apd, 0, SQL_DESC_COUNT));
}

TEST_F(AppDescriptorTest, ARecordCreatedInsideACutListRaisesTheCount)
{
    // Unbinding 2 and then 3 leaves slots 0 to 2 with the count at 1; binding 2
    // again must count it, or a fetch would never deliver that column.
    for (Descriptor* descriptor : {static_cast<Descriptor*>(m_ard.get()), static_cast<Descriptor*>(m_ipd.get())})
    {
        // The row descriptor takes C types and the parameter implementation descriptor takes SQL
        // types.
        const SQLSMALLINT type = (descriptor == m_ard.get()) ? SQL_C_LONG : SQL_INTEGER;
        for (SQLSMALLINT recNo = 1; recNo <= 3; ++recNo)
        {
            ASSERT_EQ(SQL_SUCCESS, Set(*descriptor, recNo, SQL_DESC_CONCISE_TYPE, type));
        }
        // The order matters: dropping 2 first leaves a gap, so dropping 3 has to take the count
        // past that gap down to 1.
        descriptor->DropRecord(2);
        descriptor->DropRecord(3);
        ASSERT_EQ(1, Get<SQLSMALLINT>(*descriptor, 0, SQL_DESC_COUNT));
        ASSERT_EQ(SQL_SUCCESS, Set(*descriptor, 2, SQL_DESC_CONCISE_TYPE, type));
        EXPECT_EQ(2, Get<SQLSMALLINT>(*descriptor, 0, SQL_DESC_COUNT)) << "descriptor " << descriptor->GetHandle();
        EXPECT_EQ(type, Get<SQLSMALLINT>(*descriptor, 2, SQL_DESC_CONCISE_TYPE));
    }
}

TEST_F(AppDescriptorTest, NegativeCountAndOctetLengthAreRefused)
{
    // Also creates records up to 2, which is the count that the refused call below must leave in
    // place.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ard, 2, SQL_DESC_OCTET_LENGTH, 8));
    EXPECT_EQ(SQL_ERROR, Set(*m_ard, 0, SQL_DESC_COUNT, -1));
    EXPECT_EQ("07009", State(*m_ard));
    EXPECT_EQ(2, Get<SQLSMALLINT>(*m_ard, 0, SQL_DESC_COUNT));
    // Record 0 is not part of the count, so it is checked separately that the refused count did
    // not remove it.
    EXPECT_EQ(SQL_SUCCESS, Set(*m_ard, 0, SQL_DESC_CONCISE_TYPE, SQL_C_LONG)) << "the bookmark record is still there";

    EXPECT_EQ(SQL_ERROR, Set(*m_ard, 2, SQL_DESC_OCTET_LENGTH, -5));
    EXPECT_EQ("HY090", State(*m_ard));
    EXPECT_EQ(8, Get<SQLLEN>(*m_ard, 2, SQL_DESC_OCTET_LENGTH));

    // The same length through SQLSetDescRec, refused before the record changes.
    SQLINTEGER value = 0;
    // The fourth argument is the length. Besides the old length, the data pointer is checked,
    // since a call that bound first and validated later would leave it set.
    EXPECT_EQ(SQL_ERROR, m_ard->SQLSetDescRec(2, SQL_C_CHAR, 0, -5, 0, 0, &value, nullptr, nullptr));
    EXPECT_EQ("HY090", State(*m_ard));
    EXPECT_EQ(8, Get<SQLLEN>(*m_ard, 2, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(nullptr, Get<SQLPOINTER>(*m_ard, 2, SQL_DESC_DATA_PTR));
}

TEST_F(AppDescriptorTest, RecordNumbers)
{
    SQLSMALLINT type = 0;
    EXPECT_EQ(SQL_ERROR, m_ard->SQLGetDescFieldW(-1, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr));
    EXPECT_EQ("07009", State(*m_ard));
    // Only the row descriptor has a bookmark record.
    EXPECT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(0, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr));
    EXPECT_EQ(SQL_ERROR, m_apd->SQLGetDescFieldW(0, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr));
    EXPECT_EQ("07009", State(*m_apd));
    // On a parameter descriptor, setting a field of record 0 is accepted although reading it is
    // refused, and it does not raise the count. SQLSetDescRec refuses record 0 outright.
    EXPECT_EQ(SQL_SUCCESS, Set(*m_apd, 0, SQL_DESC_CONCISE_TYPE, SQL_C_LONG));
    EXPECT_EQ(0, Get<SQLSMALLINT>(*m_apd, 0, SQL_DESC_COUNT));
    EXPECT_EQ(SQL_ERROR, m_apd->SQLSetDescRec(0, SQL_C_LONG, 0, 4, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ("07009", State(*m_apd));
}

TEST_F(AppDescriptorTest, RetypingUnbindsTheDataPointer)
{
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescRec(1, SQL_C_LONG, 0, 4, 0, 0, &value, &indicator, &indicator));
    EXPECT_EQ(static_cast<SQLPOINTER>(&value), Get<SQLPOINTER>(*m_ard, 1, SQL_DESC_DATA_PTR));
    // The buffer was described for the old type, so a new type clears the data pointer and a later
    // fetch cannot write through it. The indicator pointer does not depend on the type and stays.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_CHAR));
    EXPECT_EQ(nullptr, Get<SQLPOINTER>(*m_ard, 1, SQL_DESC_DATA_PTR));
    EXPECT_EQ(static_cast<SQLPOINTER>(&indicator), Get<SQLPOINTER>(*m_ard, 1, SQL_DESC_INDICATOR_PTR));
}

TEST_F(AppDescriptorTest, ConsistencyCheckKeepsTheFieldsSetBeforeIt)
{
    char buffer[32];
    // The -1 is the precision. The type is stored before the check fails and is not rolled back,
    // but the buffer is not bound.
    EXPECT_EQ(SQL_ERROR, m_ard->SQLSetDescRec(1, SQL_C_NUMERIC, 0, 19, -1, 0, buffer, nullptr, nullptr));
    EXPECT_EQ("HY104", State(*m_ard));
    EXPECT_EQ(SQL_C_NUMERIC, Get<SQLSMALLINT>(*m_ard, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(nullptr, Get<SQLPOINTER>(*m_ard, 1, SQL_DESC_DATA_PTR));

    // The third argument is the datetime code, and 7 is not accepted as one.
    EXPECT_EQ(SQL_ERROR, m_ard->SQLSetDescRec(2, SQL_DATETIME, 7, 0, 0, 0, buffer, nullptr, nullptr));
    EXPECT_EQ("HY021", State(*m_ard));
}

struct PositionCase
{
    const char* name;
    // 0 binds by column; any other value is the size in bytes of one row structure.
    SQLULEN bindType;
    // Added to data, length and indicator addresses alike.
    SQLLEN bindOffset;
    SQLSMALLINT cType;
    SQLLEN bufferLength;
    // Counted from 1, so row 1 lies at the bind offset itself.
    SQLULEN row;
    // Expected distance in bytes from the start of the bound array; indicatorOffset is the same
    // for the indicator array.
    SQLLEN dataOffset;
    SQLLEN indicatorOffset;
    // The datetime or interval code when the type is SQL_DATETIME or SQL_INTERVAL.
    SQLSMALLINT subType = 0;
};

class AppDescriptorPositionTest : public DescriptorFixture, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P(AppDescriptorPositionTest, RecordLandsOnItsRow)
{
    const PositionCase& c = GetParam();
    // Large enough for the greatest expected offset, 1064 bytes, in both arrays, so the pointer
    // differences stay within one array.
    static char data[4096];
    static SQLLEN indicators[512];
    SQLLEN bindOffset = c.bindOffset;
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescRec(1, c.cType, c.subType, c.bufferLength, 0, 0, data, indicators, indicators))
        << State(*m_ard);
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ard, 0, SQL_DESC_BIND_TYPE, static_cast<std::intptr_t>(c.bindType)));
    // The descriptor gets the address of the offset, not its value, so the variable has to live as
    // long as the positioning below.
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(0, SQL_DESC_BIND_OFFSET_PTR, &bindOffset, 0));
    // Has to run after the offset pointer is set and before PositionRecord, which works with the
    // offset taken here.
    m_ard->UpdateCurrentBindOffset();
    AppDescriptorRecord* record = m_ard->FindOrCreateRecord(1);
    m_ard->PositionRecord(*record, c.row);
    EXPECT_EQ(c.dataOffset, static_cast<char*>(record->GetDataAddress()) - data);
    EXPECT_EQ(c.indicatorOffset, reinterpret_cast<char*>(record->GetIndicatorAddress()) - reinterpret_cast<char*>(indicators));
    // Same figure as for the indicator, because one array was bound for both.
    EXPECT_EQ(c.indicatorOffset, reinterpret_cast<char*>(record->GetOctetLengthAddress()) - reinterpret_cast<char*>(indicators));
}

// Column-wise indicators step by this width. Using sizeof keeps the expected offsets right on
// 32-bit and 64-bit builds.
const SQLLEN L = sizeof(SQLLEN);

// Row-wise, data and indicator both step by the row size: 1000 + 1 * 64 = 1064. Column-wise, data
// step by the element length: 2 * 21 = 42 for row 3 of a 21-byte char column. A bind offset of 8
// puts row 2 of a long column at 8 + 4 = 12 and its indicator at 8 + L.
INSTANTIATE_TEST_SUITE_P(
    Binding,
    AppDescriptorPositionTest,
    ::testing::Values(
        PositionCase{"RowWise64Offset1000Row1", 64, 1000, SQL_C_LONG, 4, 1, 1000, 1000},
        PositionCase{"RowWise64Offset1000Row2", 64, 1000, SQL_C_LONG, 4, 2, 1064, 1064},
        PositionCase{"ColumnLongRow1", 0, 0, SQL_C_LONG, 4, 1, 0, 0},
        PositionCase{"ColumnLongRow3", 0, 0, SQL_C_LONG, 4, 3, 8, 2 * L},
        PositionCase{"ColumnChar21Row3", 0, 0, SQL_C_CHAR, 21, 3, 42, 2 * L},
        PositionCase{"ColumnGuidBufferLength0Row3", 0, 0, SQL_C_GUID, 0, 3, 2 * 16, 2 * L},
        PositionCase{"ColumnLongOffset8Row2", 0, 8, SQL_C_LONG, 4, 2, 12, 8 + L},
        // Fixed-length C types step by their own size, whatever length was named.
        PositionCase{"ColumnNumericLength0Row2", 0, 0, SQL_C_NUMERIC, 0, 2, sizeof(SQL_NUMERIC_STRUCT), L},
        PositionCase{"ColumnTimestampLength0Row2", 0, 0, SQL_DATETIME, 0, 2, sizeof(SQL_TIMESTAMP_STRUCT), L, SQL_CODE_TIMESTAMP},
        PositionCase{"ColumnIntervalLength0Row2", 0, 0, SQL_INTERVAL, 0, 2, sizeof(SQL_INTERVAL_STRUCT), L, SQL_CODE_DAY},
        PositionCase{"ColumnBitLength0Row3", 0, 0, SQL_C_BIT, 0, 3, 2, 2 * L}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

TEST_F(AppDescriptorTest, DataAtExecutionSearchSkipsNullAndIgnoredSets)
{
    // Two parameters over three sets, bound column-wise; set 2 is ignored.
    char data[2][3][10];
    // Indexed by parameter, then by set. Both SQL_DATA_AT_EXEC and the SQL_LEN_DATA_AT_EXEC form
    // ask for data at execution.
    SQLLEN lengths[2][3] = {{SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, 5}, {SQL_LEN_DATA_AT_EXEC(0), 0, SQL_DATA_AT_EXEC}};
    // Parameter 1 is null in set 1, which outweighs its data-at-execution length. Set 2 is
    // ignored, so only parameter 2 in sets 1 and 3 is left to find.
    SQLLEN indicators[2][3] = {{SQL_NULL_DATA, 0, 0}, {0, 0, 0}};
    SQLUSMALLINT operations[3] = {SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED};
    for (SQLSMALLINT parameter = 0; parameter < 2; ++parameter)
    {
        ASSERT_EQ(SQL_SUCCESS,
                  m_apd->SQLSetDescRec(parameter + 1, SQL_C_CHAR, 0, 10, 0, 0, data[parameter], lengths[parameter], indicators[parameter]));
    }
    ASSERT_EQ(SQL_SUCCESS, Set(*m_apd, 0, SQL_DESC_ARRAY_SIZE, 3));
    ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, operations, 0));
    m_apd->UpdateCurrentBindOffset();

    std::pair<SQLULEN, SQLUSMALLINT> position;
    // True starts the search from the beginning, false goes on after the position found last. The
    // pair holds the set first and then the parameter, both counted from 1.
    ASSERT_TRUE(m_apd->FindNextNeedDataAtExecParamValue(true, position));
    EXPECT_EQ(std::make_pair(SQLULEN(1), SQLUSMALLINT(2)), position);
    ASSERT_TRUE(m_apd->FindNextNeedDataAtExecParamValue(false, position));
    EXPECT_EQ(std::make_pair(SQLULEN(3), SQLUSMALLINT(2)), position);
    EXPECT_FALSE(m_apd->FindNextNeedDataAtExecParamValue(false, position));
}

TEST_F(AppDescriptorTest, ParametersMustBeBoundWithoutGaps)
{
    SQLINTEGER value = 0;
    ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescRec(1, SQL_C_LONG, 0, 4, 0, 0, &value, nullptr, nullptr));
    ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescRec(3, SQL_C_LONG, 0, 4, 0, 0, &value, nullptr, nullptr));
    // Looks only as far as the given number: record 1 alone is enough here, while a check up to 3
    // meets the unbound record 2.
    m_apd->CheckSequentialRecords(1);
    try
    {
        m_apd->CheckSequentialRecords(3);
        FAIL() << "records 1 and 3 only";
    }
    catch (Orvex::Support::ErrorException& error)
    {
        EXPECT_EQ(Orvex::Support::DIAG_07002, error.GetStateKey());
    }
}

// Notes each notice and unregisters itself from within the callback. The descriptor must therefore
// cope with its listener list changing while it is going through it.
class RecordingListener : public IDescriptorListener
{
public:
    explicit RecordingListener(Descriptor* watched) : m_watched(watched) {}

    void DropDescriptor(Descriptor* descriptor) override
    {
        m_dropped.push_back(descriptor);
        m_watched->UnregisterListener(this);
    }

    // Not owned; it is used only inside the callback, while the descriptor is still being
    // destroyed.
    Descriptor* m_watched;
    std::vector<Descriptor*> m_dropped;
};

TEST_F(AppDescriptorTest, FreedExplicitDescriptorTellsEveryListener)
{
    RecordingListener first(m_explicit.get());
    RecordingListener second(m_explicit.get());
    m_explicit->RegisterListener(&first);
    m_explicit->RegisterListener(&second);
    // Kept only to compare addresses; it must not be dereferenced after the reset.
    Descriptor* freed = m_explicit.get();
    m_explicit.reset();
    EXPECT_EQ(std::vector<Descriptor*>{freed}, first.m_dropped);
    EXPECT_EQ(std::vector<Descriptor*>{freed}, second.m_dropped);
    EXPECT_FALSE(m_ard->IsExplicit());
    // Registering is refused on a descriptor that is not explicit.
    EXPECT_THROW(m_ard->RegisterListener(&first), Orvex::Support::ErrorException);
}
}
