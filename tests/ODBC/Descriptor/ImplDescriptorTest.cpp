/*
 * Pins down how the parameter and row descriptors answer direct field and record calls. The
 * parameter descriptor is filled through Set, SQLSetDescFieldW or SQLSetDescRec; the row
 * descriptor gets its records from PopulateRecords and refuses writes other than those of two
 * pointers. After a refused call State reads the SQLSTATE, which tells apart a field that cannot
 * be written, a bad value and a bad record number.
 */
#include "ODBC/Fakes/DescriptorFixture.h"
#include "Support/EncodingInfo.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
class ImplDescriptorTest : public DescriptorFixture
{
};

TEST_F(ImplDescriptorTest, ParameterFieldsTheApplicationCannotWrite)
{
    // Creates record 1 first, so the refusals below concern the field, the value or the record
    // number and not a missing record.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescRec(1, SQL_INTEGER, 0, 4, 10, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(SQL_ERROR, Set(*m_ipd, 1, SQL_DESC_NULLABLE, SQL_NO_NULLS));
    EXPECT_EQ("HY091", State(*m_ipd));
    EXPECT_EQ(SQL_NULLABLE, Get<SQLSMALLINT>(*m_ipd, 1, SQL_DESC_NULLABLE));
    EXPECT_EQ(SQL_PARAM_INPUT, Get<SQLSMALLINT>(*m_ipd, 1, SQL_DESC_PARAMETER_TYPE));

    // Here the field is writable but the value is not accepted, hence HY092 and not HY091;
    // SQL_UNNAMED passes at the end.
    EXPECT_EQ(SQL_ERROR, Set(*m_ipd, 1, SQL_DESC_UNNAMED, SQL_NAMED));
    EXPECT_EQ("HY092", State(*m_ipd));
    EXPECT_EQ(SQL_ERROR, Set(*m_ipd, 0, SQL_DESC_UNNAMED, SQL_UNNAMED));
    EXPECT_EQ("07009", State(*m_ipd));
    EXPECT_EQ(SQL_ERROR, Set(*m_ipd, 0, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    EXPECT_EQ("07009", State(*m_ipd));
    EXPECT_EQ(SQL_SUCCESS, Set(*m_ipd, 1, SQL_DESC_UNNAMED, SQL_UNNAMED));
}

TEST_F(ImplDescriptorTest, ParameterTypeKeepsItsDescriptionUntilItChanges)
{
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_DECIMAL));
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 1, SQL_DESC_PRECISION, 12));
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 1, SQL_DESC_SCALE, 3));
    // Writing the type the record already has must not reset its description: 12 and 3 survive.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_DECIMAL));
    EXPECT_EQ(12, Get<SQLSMALLINT>(*m_ipd, 1, SQL_DESC_PRECISION));
    EXPECT_EQ(3, Get<SQLSMALLINT>(*m_ipd, 1, SQL_DESC_SCALE));
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    EXPECT_EQ(SQL_INTEGER, Get<SQLSMALLINT>(*m_ipd, 1, SQL_DESC_CONCISE_TYPE));

    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 2, SQL_DESC_CONCISE_TYPE, SQL_DOUBLE));
    const SQLSMALLINT precision = Get<SQLSMALLINT>(*m_ipd, 2, SQL_DESC_PRECISION);
    // The write reports success yet leaves the precision read above in place; the 5 is ignored.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_ipd, 2, SQL_DESC_PRECISION, 5));
    EXPECT_EQ(precision, Get<SQLSMALLINT>(*m_ipd, 2, SQL_DESC_PRECISION));

    // A C type is no parameter type.
    EXPECT_EQ(SQL_ERROR, Set(*m_ipd, 3, SQL_DESC_CONCISE_TYPE, SQL_C_DEFAULT));
    EXPECT_EQ("HY021", State(*m_ipd));
}

TEST_F(ImplDescriptorTest, ParameterNameAndRecordRoundTrip)
{
    std::vector<SQLWCHAR> name = Wide("amount");
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(1, SQL_DESC_NAME, name.data(), SQL_NTS));
    // Four units hold at most three characters and a terminator, so the six characters of the name
    // are cut; length still reports the full 6.
    SQLWCHAR out[4];
    SQLSMALLINT length = 0;
    SQLSMALLINT type = 0;
    SQLSMALLINT nullable = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              m_ipd->SQLGetDescRecW(1, out, 4, &length, &type, nullptr, nullptr, nullptr, nullptr, &nullable));
    EXPECT_EQ("01004", State(*m_ipd));
    EXPECT_EQ(6, length);
    EXPECT_EQ("am", Narrow(out, 2));
    // Setting only the name creates the record, with its type still SQL_DEFAULT.
    EXPECT_EQ(SQL_DEFAULT, type);
    EXPECT_EQ(SQL_NULLABLE, nullable);
    EXPECT_EQ(SQL_NO_DATA, m_ipd->SQLGetDescRecW(2, out, 4, &length, &type, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(ImplDescriptorTest, RowDescriptorBeforeAndAfterPopulation)
{
    SQLSMALLINT count = 0;
    EXPECT_EQ(SQL_ERROR, m_ird->SQLGetDescFieldW(0, SQL_DESC_COUNT, &count, 0, nullptr));
    EXPECT_EQ("HY007", State(*m_ird));
    EXPECT_EQ(SQL_ERROR, m_ird->SQLGetDescFieldW(1, SQL_DESC_CONCISE_TYPE, &count, 0, nullptr));
    EXPECT_EQ("HY007", State(*m_ird));

    // A null column list counts as populated, but without a result set: the get now yields
    // SQL_NO_DATA and posts no record, instead of failing with HY007.
    m_ird->PopulateRecords(nullptr);
    EXPECT_EQ(SQL_NO_DATA, m_ird->SQLGetDescFieldW(0, SQL_DESC_COUNT, &count, 0, nullptr));
    EXPECT_TRUE(Records(m_ird->GetDiagManager()).empty());
}

TEST_F(ImplDescriptorTest, RowDescriptorReadsTheColumns)
{
    Orvex::DSI::DSIResultSetColumns columns;
    Orvex::DSI::DSIColumn* wide = Column(SQL_WVARCHAR, 10, "c1");
    columns.AddColumn(wide);
    columns.AddColumn(Column(SQL_INTEGER, 0));
    m_ird->PopulateRecords(&columns);

    EXPECT_EQ(2, Get<SQLSMALLINT>(*m_ird, 0, SQL_DESC_COUNT));
    // Octets are characters times the code unit size of the column's own encoding; with two-byte
    // units 10 characters give 20.
    const SQLLEN codeUnit = Orvex::Support::EncodingInfo::GetNumBytesInCodeUnit(wide->GetMetadata()->GetEncoding());
    EXPECT_EQ(10 * codeUnit, Get<SQLLEN>(*m_ird, 1, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(SQL_WVARCHAR, Get<SQLSMALLINT>(*m_ird, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(4, Get<SQLLEN>(*m_ird, 2, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(1, Get<SQLSMALLINT>(*m_ird, 2, SQL_DESC_UNNAMED));

    SQLWCHAR name[8];
    // Starts at -1 so the 0 must come from the call.
    SQLINTEGER nameLength = -1;
    ASSERT_EQ(SQL_SUCCESS, m_ird->SQLGetDescFieldW(2, SQL_DESC_NAME, name, sizeof(name), &nameLength));
    EXPECT_EQ(0, nameLength);
    SQLSMALLINT shortLength = 0;
    SQLSMALLINT type = 0;
    ASSERT_EQ(SQL_SUCCESS, m_ird->SQLGetDescRecW(1, name, 8, &shortLength, &type, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("c1", Narrow(name, shortLength));
    EXPECT_EQ(SQL_WVARCHAR, type);

    SQLSMALLINT value = 0;
    // Past the two columns there is no data, while a record field asked of record 0 is an error.
    EXPECT_EQ(SQL_NO_DATA, m_ird->SQLGetDescFieldW(3, SQL_DESC_CONCISE_TYPE, &value, 0, nullptr));
    EXPECT_EQ(SQL_ERROR, m_ird->SQLGetDescFieldW(0, SQL_DESC_CONCISE_TYPE, &value, 0, nullptr));
    EXPECT_EQ("07009", State(*m_ird));

    // Only the two pointers the fetch fills may be written.
    EXPECT_EQ(SQL_ERROR, Set(*m_ird, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    EXPECT_EQ("HY016", State(*m_ird));
    // An unknown id gives HY016 as well, so here the ban on writing outranks the check of the id.
    EXPECT_EQ(SQL_ERROR, Set(*m_ird, 1, 4242, 0));
    EXPECT_EQ("HY016", State(*m_ird));
    SQLUSMALLINT statuses[4];
    EXPECT_EQ(SQL_SUCCESS, m_ird->SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, statuses, 0));
    EXPECT_EQ(SQL_ERROR, m_ird->SQLSetDescRec(1, SQL_INTEGER, 0, 4, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ("HY016", State(*m_ird));
    m_ird->PopulateRecords(nullptr);
}
}
