/*
 * Checks what a statement reports about its result and parameters: column count, column
 * description, row count, parameter description and column attributes. Tests first prepare or
 * execute a scripted query, whose QueryScript kind decides whether it yields a result set or only
 * a row count, then make the describing call and compare its outputs or the SQLSTATE that State()
 * returns. The same call can succeed or fail with different SQLSTATEs depending on whether the
 * statement is fresh, prepared or executed, so that first step is part of each expectation.
 */
#include "ODBC/Fakes/StatementCallFixture.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "ODBC/Statement/QueryManager.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
using StatementDescriptionFixture = StatementCallFixture;

// The scripted result set has one integer column named n, which the expected values in this test
// rely on.
TEST_F(StatementDescriptionFixture, AnExecutedResultSetDescribesItsColumn)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
    // Outputs start at -1 where 0 is a plausible answer, so that a value the call never wrote is
    // not mistaken for a result.
    SQLSMALLINT count = -1;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(&count));
    EXPECT_EQ(1, count);

    SQLWCHAR name[8] = {};
    SQLSMALLINT nameLength = -1;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = -1;
    SQLSMALLINT nullable = -1;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLDescribeColW(1, name, 8, &nameLength, &type, &size, &digits, &nullable));
    EXPECT_EQ(1, nameLength);
    EXPECT_EQ(static_cast<SQLWCHAR>('n'), name[0]);
    EXPECT_EQ(SQL_INTEGER, type);
    // For SQL_INTEGER the column size is its precision in decimal digits, 10, not its width of 4
    // bytes.
    EXPECT_EQ(10u, size);
    EXPECT_EQ(0, digits);

    // Every output may be left out.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(nullptr));

    // Both sides of the valid range are tried: column 2 lies past the only column, and column 0 is
    // the bookmark column, which is refused here too.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeColW(2, name, 8, &nameLength, &type, &size, &digits, &nullable));
    EXPECT_EQ("07009", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeColW(0, name, 8, &nameLength, &type, &size, &digits, &nullable));
    EXPECT_EQ("07009", State());

    // A result set does not know how many rows it has.
    SQLLEN rows = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLRowCount(&rows));
    EXPECT_EQ(-1, rows);
}

TEST_F(StatementDescriptionFixture, ARowCountResultHasNoColumnsAndItsCount)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::ROW_COUNT));
    SQLSMALLINT count = -1;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(&count));
    EXPECT_EQ(0, count);
    SQLLEN rows = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLRowCount(&rows));
    EXPECT_EQ(1, rows);
    // After an execution without columns the state is 24000; the same call on a statement that is
    // only prepared gives 07005, as CallsOutsideTheirStatesAreRefused shows.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("24000", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeParam(1, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("HY010", State());
}

TEST_F(StatementDescriptionFixture, ATruncatedColumnNameWarns)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
    // One character has room for the terminator alone, so even the one-letter name is cut. The
    // length output still reports the full name, 1, which lets a caller size a second attempt.
    SQLWCHAR name[1] = {};
    SQLSMALLINT nameLength = -1;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLDescribeColW(1, name, 1, &nameLength, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("01004", State());
    EXPECT_EQ(1, nameLength);
}

TEST_F(StatementDescriptionFixture, CallsOutsideTheirStatesAreRefused)
{
    // Nothing has been prepared yet, so all three calls are sequence errors.
    SQLSMALLINT count = 0;
    SQLLEN rows = 0;
    EXPECT_EQ(SQL_ERROR, m_statement->SQLNumResultCols(&count));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLNumParams(&count));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLRowCount(&rows));
    EXPECT_EQ("HY010", State());

    // Preparing is not enough for SQLRowCount, which needs an execution. SQLDescribeColW is now in
    // sequence but finds a statement that yields no columns, so its state changes to 07005.
    ASSERT_EQ(SQL_SUCCESS, Prepare(QueryScript::ROW_COUNT));
    EXPECT_EQ(SQL_ERROR, m_statement->SQLRowCount(&rows));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("07005", State());
}

// One bound parameter and its description: digits goes into the binding, expectedDigits must come
// back from SQLDescribeParam.
struct ParameterDescriptionCase
{
    const char* name;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    SQLSMALLINT digits;
    SQLSMALLINT expectedDigits;
};

class ParameterDescriptions : public StatementCallFixture, public ::testing::WithParamInterface<ParameterDescriptionCase>
{
};

TEST_P(ParameterDescriptions, DescribeWhatWasBound)
{
    const ParameterDescriptionCase& c = GetParam();
    // Set before Prepare so that the prepared query already has its two parameters when they are
    // counted.
    Script().parameters = 2;
    ASSERT_EQ(SQL_SUCCESS, Prepare(QueryScript::ROW_COUNT));
    SQLSMALLINT count = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLNumParams(&count));
    EXPECT_EQ(2, count);

    // Only the second parameter is bound. Describing it must work while the first is still
    // unbound, and must pick the record by its number.
    ASSERT_EQ("", BindParameter(2, SQL_C_CHAR, c.sqlType, c.columnSize, c.digits, 10));
    SQLSMALLINT type = 0;
    SQLSMALLINT digits = -1;
    SQLSMALLINT nullable = -1;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLDescribeParam(2, &type, nullptr, &digits, &nullable));
    EXPECT_EQ(c.sqlType, type);
    EXPECT_EQ(c.expectedDigits, digits);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLDescribeParam(2, nullptr, nullptr, nullptr, nullptr));
}

// The digits are the scale for a decimal and the fractional seconds precision for timestamps and
// second intervals, so these come back as bound. A varchar has neither: its 5 is dropped and 0 is
// reported.
INSTANTIATE_TEST_SUITE_P(
    StatementDescription,
    ParameterDescriptions,
    ::testing::Values(
        ParameterDescriptionCase{"DecimalScale", SQL_DECIMAL, 18, 4, 4},
        ParameterDescriptionCase{"TimestampPrecision", SQL_TYPE_TIMESTAMP, 23, 3, 3},
        ParameterDescriptionCase{"IntervalSecondPrecision", SQL_INTERVAL_SECOND, 0, 2, 2},
        ParameterDescriptionCase{"VarcharHasNoDigits", SQL_VARCHAR, 100, 5, 0}),
    [](const ::testing::TestParamInfo<ParameterDescriptionCase>& info) { return info.param.name; });
}

namespace
{
class ColumnAttributes : public StatementCallFixture
{
protected:
    // "" on success, else the SQLSTATE.
    std::string Numeric(SQLUSMALLINT column, SQLUSMALLINT field, SQLLEN& value, SQLSMALLINT* length = nullptr)
    {
        // Without a character buffer only the numeric output can be filled. Any code but
        // SQL_SUCCESS gives the SQLSTATE, so a mere warning also fails a comparison with "".
        SQLRETURN code = m_statement->SQLColAttributeW(column, field, nullptr, 0, length, &value);
        return (SQL_SUCCESS == code) ? std::string() : State();
    }
};

TEST_F(ColumnAttributes, NumbersAndStringsOfAnExecutedResultSet)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
    SQLLEN value = 0;
    ASSERT_EQ("", Numeric(1, SQL_DESC_COUNT, value));
    EXPECT_EQ(1, value);
    ASSERT_EQ("", Numeric(1, SQL_DESC_CONCISE_TYPE, value));
    EXPECT_EQ(SQL_INTEGER, value);
    // Length and octet length differ for an integer: 10 decimal digits against 4 bytes of storage.
    ASSERT_EQ("", Numeric(1, SQL_DESC_LENGTH, value));
    EXPECT_EQ(10, value);
    ASSERT_EQ("", Numeric(1, SQL_DESC_OCTET_LENGTH, value));
    EXPECT_EQ(4, value);

    SQLWCHAR name[4] = {};
    SQLSMALLINT length = 0;
    // The buffer size here is in bytes, unlike SQLDescribeColW, which counts characters. The
    // returned length is in bytes too, so the single letter gives sizeof(SQLWCHAR) and not 1.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLColAttributeW(1, SQL_DESC_NAME, name, sizeof(name), &length, nullptr));
    EXPECT_EQ(static_cast<SQLWCHAR>('n'), name[0]);
    EXPECT_EQ(static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), length);
}

struct RejectedFieldCase
{
    const char* name;
    SQLUSMALLINT column;
    SQLUSMALLINT field;
    const char* state;
};

// Inherits Numeric() from ColumnAttributes, so a case passes when the call's SQLSTATE equals the
// expected one.
class RejectedFields : public ColumnAttributes, public ::testing::WithParamInterface<RejectedFieldCase>
{
};

TEST_P(RejectedFields, AreRefused)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
    SQLLEN value = 0;
    EXPECT_EQ(GetParam().state, Numeric(GetParam().column, GetParam().field, value));
}

// The HY091 cases name column 1, which exists, so the field alone causes the refusal. The last
// case turns this round: a valid field on column 2 of a one-column result gives 07009.
INSTANTIATE_TEST_SUITE_P(
    StatementDescription,
    RejectedFields,
    ::testing::Values(
        RejectedFieldCase{"ArrayStatusPointer", 1, SQL_DESC_ARRAY_STATUS_PTR, "HY091"},
        RejectedFieldCase{"AllocType", 1, SQL_DESC_ALLOC_TYPE, "HY091"},
        RejectedFieldCase{"DataPointer", 1, SQL_DESC_DATA_PTR, "HY091"},
        RejectedFieldCase{"NoFieldAtAll", 1, 7, "HY091"},
        RejectedFieldCase{"ArraySizeIsNoRowField", 1, SQL_DESC_ARRAY_SIZE, "HY091"},
        RejectedFieldCase{"ColumnBeyondTheResult", 2, SQL_DESC_CONCISE_TYPE, "07009"}),
    [](const ::testing::TestParamInfo<RejectedFieldCase>& info) { return info.param.name; });

TEST_F(ColumnAttributes, NumbersReportPrecisionOrDisplaySizeForTheirLengths)
{
    // The types must be in the script before the execution that builds the columns: column 1
    // becomes the double, column 2 the decimal.
    Script().columnTypes = {SQL_DOUBLE, SQL_DECIMAL};
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
    // The decimal's own octet length differs from its display size, so that
    // only the substitution gives the display size.
    m_statement->GetQueryManager()->GetCurrentResult()->GetSelectColumns()->GetColumn(1)->GetMetadata()->SetOctetLength(
        100);
    SQLLEN length = 0;
    SQLLEN expected = 0;
    ASSERT_EQ("", Numeric(1, SQL_DESC_PRECISION, expected));
    ASSERT_EQ("", Numeric(2, SQL_DESC_DISPLAY_SIZE, length));
    // Guards the setup: if the display size were 100 as well, the last comparison would pass
    // without any substitution.
    ASSERT_NE(100, length);
    SQLULEN describedSize = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, &describedSize, nullptr, nullptr));
    // Describing the column keeps its length; only the attribute call substitutes.
    EXPECT_NE(static_cast<SQLULEN>(expected), describedSize);
    // For the double, the length is answered with the precision instead of the column's own
    // length.
    ASSERT_EQ("", Numeric(1, SQL_DESC_LENGTH, length));
    ASSERT_EQ("", Numeric(1, SQL_DESC_PRECISION, expected));
    EXPECT_EQ(expected, length);
    // For the decimal, the octet length is answered with the display size instead of the 100 set
    // above.
    ASSERT_EQ("", Numeric(2, SQL_DESC_OCTET_LENGTH, length));
    ASSERT_EQ("", Numeric(2, SQL_DESC_DISPLAY_SIZE, expected));
    EXPECT_EQ(expected, length);
}

TEST_F(ColumnAttributes, APreparedRowCountAnswersOnlyTheCount)
{
    ASSERT_EQ(SQL_SUCCESS, Prepare(QueryScript::ROW_COUNT));
    SQLLEN value = -1;
    SQLSMALLINT length = 0;
    // The column count is known without any columns, so it is answered with 0 after a mere
    // Prepare, while a field of column 1 fails with 07005.
    ASSERT_EQ("", Numeric(1, SQL_DESC_COUNT, value, &length));
    EXPECT_EQ(0, value);
    EXPECT_EQ(static_cast<SQLSMALLINT>(sizeof(SQLLEN)), length);
    EXPECT_EQ("07005", Numeric(1, SQL_DESC_CONCISE_TYPE, value));
}
}

namespace
{
using ColumnAttributeLengths = StatementCallFixture;

// A numeric field reports the width of an SQLLEN, whatever its own width; and
// without a numeric pointer nothing is read, so a field the row descriptor
// lacks passes too.
TEST_F(ColumnAttributeLengths, NumericFieldsReportTheWidthOfAnSQLLEN)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
    for (const SQLUSMALLINT field : {SQL_DESC_CONCISE_TYPE, SQL_DESC_CASE_SENSITIVE, SQL_DESC_LENGTH, SQL_DESC_OCTET_LENGTH})
    {
        SQLLEN value = 0;
        SQLSMALLINT length = 0;
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLColAttributeW(1, field, nullptr, 0, &length, &value)) << field;
        EXPECT_EQ(static_cast<SQLSMALLINT>(sizeof(SQLLEN)), length) << field;
    }
    SQLSMALLINT length = 0;
    // RejectedFields gets HY091 for this same field when it passes a numeric pointer; here the
    // pointer is null and the call succeeds.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLColAttributeW(1, SQL_DESC_ARRAY_SIZE, nullptr, 0, &length, nullptr));
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLColAttributeW(1, SQL_DESC_LENGTH, nullptr, 0, nullptr, nullptr));
}
}
