/*
 * Copies descriptors with SQLCopyDesc, called on the target with the source as argument, and
 * checks which fields arrive and which pairs are refused. Copies between application descriptors
 * carry the header, the records and the bound addresses. Across kinds, each field must also be
 * valid for the target, so some pairs fail with a state left on the target. The fixture's
 * descriptors keep their contents within a test, so the steps of the long test depend on their
 * order.
 */
#include "ODBC/Fakes/DescriptorFixture.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
class DescriptorCopyTest : public DescriptorFixture
{
protected:
    // Gives the columns lengths of 10, 20 and 30 and separate buffers, so a record copied to the
    // wrong place is noticed. Length and indicator share one variable per column.
    void BindThreeColumns(AppDescriptor& descriptor)
    {
        for (SQLSMALLINT recNo = 1; recNo <= 3; ++recNo)
        {
            ASSERT_EQ(SQL_SUCCESS,
                      descriptor.SQLSetDescRec(recNo, SQL_C_CHAR, 0, 10 * recNo, 0, 0, m_data[recNo], &m_lengths[recNo], &m_lengths[recNo]));
        }
    }

    // Indexed by record number, so element 0 stays unused. 32 bytes are enough for the longest
    // column, 30.
    char m_data[4][32] = {};
    SQLLEN m_lengths[4] = {};
};

TEST_F(DescriptorCopyTest, RowDescriptorIntoExplicitDescriptor)
{
    BindThreeColumns(*m_ard);
    // A header field, set to show that the copy takes more than the records.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ard, 0, SQL_DESC_ARRAY_SIZE, 7));
    ASSERT_EQ(SQL_SUCCESS, m_explicit->SQLCopyDesc(m_ard.get())) << State(*m_explicit);
    EXPECT_EQ(3, Get<SQLSMALLINT>(*m_explicit, 0, SQL_DESC_COUNT));
    EXPECT_EQ(SQLULEN(7), Get<SQLULEN>(*m_explicit, 0, SQL_DESC_ARRAY_SIZE));
    for (SQLSMALLINT recNo = 1; recNo <= 3; ++recNo)
    {
        EXPECT_EQ(SQL_C_CHAR, Get<SQLSMALLINT>(*m_explicit, recNo, SQL_DESC_CONCISE_TYPE));
        EXPECT_EQ(10 * recNo, Get<SQLLEN>(*m_explicit, recNo, SQL_DESC_OCTET_LENGTH));
        // The addresses are copied, not the buffers: afterwards both descriptors point to the same
        // memory.
        EXPECT_EQ(static_cast<SQLPOINTER>(m_data[recNo]), Get<SQLPOINTER>(*m_explicit, recNo, SQL_DESC_DATA_PTR));
        EXPECT_EQ(static_cast<SQLPOINTER>(&m_lengths[recNo]), Get<SQLPOINTER>(*m_explicit, recNo, SQL_DESC_INDICATOR_PTR));
    }
}

TEST_F(DescriptorCopyTest, OntoItselfChangesNothing)
{
    BindThreeColumns(*m_ard);
    // A copy that cleared its target before reading the source would lose the records here.
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLCopyDesc(m_ard.get()));
    EXPECT_EQ(3, Get<SQLSMALLINT>(*m_ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(static_cast<SQLPOINTER>(m_data[2]), Get<SQLPOINTER>(*m_ard, 2, SQL_DESC_DATA_PTR));
    EXPECT_EQ(20, Get<SQLLEN>(*m_ard, 2, SQL_DESC_OCTET_LENGTH));

    // The row implementation descriptor is no copy target, not even of itself.
    EXPECT_EQ(SQL_ERROR, m_ird->SQLCopyDesc(m_ird.get()));
    EXPECT_EQ("HY016", State(*m_ird));
}

TEST_F(DescriptorCopyTest, AcrossKinds)
{
    SQLINTEGER value = 0;
    ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescRec(1, SQL_C_LONG, 0, 4, 0, 0, &value, nullptr, nullptr));
    // An application descriptor has no SQL_DESC_UNSIGNED for the parameter record.
    EXPECT_EQ(SQL_ERROR, m_ipd->SQLCopyDesc(m_apd.get()));
    EXPECT_EQ("HY091", State(*m_ipd));
    // SQL_C_LONG and SQL_INTEGER have the same value, so this figure fits either type.
    EXPECT_EQ(SQL_INTEGER, Get<SQLSMALLINT>(*m_ipd, 1, SQL_DESC_CONCISE_TYPE));

    // The row implementation descriptor is refused as a target whatever the source is.
    EXPECT_EQ(SQL_ERROR, m_ird->SQLCopyDesc(m_apd.get()));
    EXPECT_EQ("HY016", State(*m_ird));

    // SQL_VARCHAR is valid for a parameter but is no C type, so the row descriptor refuses it when
    // it is copied.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR));
    EXPECT_EQ(SQL_ERROR, m_ard->SQLCopyDesc(m_ipd.get()));
    EXPECT_EQ("HY021", State(*m_ard));

    // A result column described as SQL_INTEGER becomes an SQL_C_LONG record.
    Orvex::DSI::DSIResultSetColumns columns;
    columns.AddColumn(Column(SQL_INTEGER, 0, "n"));
    m_ird->PopulateRecords(&columns);
    ASSERT_EQ(SQL_SUCCESS, m_explicit->SQLCopyDesc(m_ird.get())) << State(*m_explicit);
    EXPECT_EQ(1, Get<SQLSMALLINT>(*m_explicit, 0, SQL_DESC_COUNT));
    EXPECT_EQ(SQL_C_LONG, Get<SQLSMALLINT>(*m_explicit, 1, SQL_DESC_CONCISE_TYPE));
    // The columns are local to this test while m_ird belongs to the fixture and outlives them, so
    // it is given null before they go.
    m_ird->PopulateRecords(nullptr);

    // Parameter records with every field go to another parameter descriptor's kind fields.
    ImplParamDescriptor target(AsPointer(0x66), nullptr, nullptr, m_connection);
    std::vector<SQLWCHAR> name = Wide("p1");
    // SQL_NTS makes the call look for a terminator, so the text from Wide has to end with one.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(1, SQL_DESC_NAME, name.data(), SQL_NTS));
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 1, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_OUTPUT));
    ASSERT_EQ(SQL_SUCCESS, target.SQLCopyDesc(m_ipd.get())) << State(target);
    EXPECT_EQ(SQL_PARAM_OUTPUT, Get<SQLSMALLINT>(target, 1, SQL_DESC_PARAMETER_TYPE));
    SQLWCHAR out[8];
    SQLINTEGER length = 0;
    ASSERT_EQ(SQL_SUCCESS, target.SQLGetDescFieldW(1, SQL_DESC_NAME, out, sizeof(out), &length));
    // The length comes back in bytes, so it is halved to count characters: 4 bytes for "p1" give
    // 2.
    EXPECT_EQ("p1", Narrow(out, length / 2));
}
}
