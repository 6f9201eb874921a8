/*
 * Binds columns and parameters through the statement calls and reads the outcome back from the
 * descriptor fields. A column goes into the ARD, while a parameter is split: its C side goes into
 * the APD and its SQL side into the IPD. The tables pair bad arguments with the expected SQLSTATE
 * and check that an earlier binding survives the refusal. Two cases stand apart: a column beyond
 * the prepared result loses its old binding, and no binding is accepted while data at execution is
 * pending.
 */
#include "ODBC/Fakes/StatementCallFixture.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
using StatementBindingFixture = StatementCallFixture;

TEST_F(StatementBindingFixture, BindColWritesTheFiveFieldsAndANullTargetUnbinds)
{
    ASSERT_EQ("", BindCol(2, SQL_C_CHAR, m_buffer, sizeof(m_buffer)));
    EXPECT_EQ(SQL_C_CHAR, Field<SQLSMALLINT>(ARD(), 2, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(static_cast<SQLLEN>(sizeof(m_buffer)), Field<SQLLEN>(ARD(), 2, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(static_cast<SQLPOINTER>(m_buffer), Field<SQLPOINTER>(ARD(), 2, SQL_DESC_DATA_PTR));
    // The single indicator argument fills both the length pointer and the indicator pointer.
    EXPECT_EQ(&m_indicator, Field<SQLLEN*>(ARD(), 2, SQL_DESC_OCTET_LENGTH_PTR));
    EXPECT_EQ(&m_indicator, Field<SQLLEN*>(ARD(), 2, SQL_DESC_INDICATOR_PTR));
    // The count is the highest bound column number and not the number of bindings: column 2 alone
    // gives 2, and unbinding it brings the count to 0, since column 1 was never bound.
    EXPECT_EQ(2, Count(ARD()));

    ASSERT_EQ("", BindCol(2, SQL_C_CHAR, nullptr, 0));
    EXPECT_EQ(0, Count(ARD()));
}

// One refused SQLBindCol call: hasTarget chooses between the fixture's buffer and a null pointer,
// and state is the SQLSTATE it must give.
struct BindColErrorCase
{
    const char* name;
    SQLUSMALLINT column;
    SQLSMALLINT type;
    bool hasTarget;
    SQLLEN length;
    const char* state;
};

class BindColErrors : public StatementBindingFixture, public ::testing::WithParamInterface<BindColErrorCase>
{
};

TEST_P(BindColErrors, RefuseTheBindingAndLeaveAnEarlierOneOfAnotherColumn)
{
    const BindColErrorCase& c = GetParam();
    // A known binding of column 1 comes first, so that damage done by the refused call would show.
    ASSERT_EQ("", BindCol(1, SQL_C_SLONG, m_buffer, 4));
    EXPECT_EQ(c.state, BindCol(c.column, c.type, c.hasTarget ? m_buffer : nullptr, c.length));
    EXPECT_EQ(SQL_C_SLONG, Field<SQLSMALLINT>(ARD(), 1, SQL_DESC_CONCISE_TYPE));
}

// An unknown C type is refused even with a null target, so the type is checked before the call is
// taken as an unbind. The last row aims at column 1 itself, whose existing type must survive the
// negative length.
INSTANTIATE_TEST_SUITE_P(
    StatementBinding,
    BindColErrors,
    ::testing::Values(
        BindColErrorCase{"BookmarkColumn", 0, SQL_C_CHAR, true, 10, "HYC00"},
        BindColErrorCase{"UnknownCType", 2, 12345, true, 10, "HYC00"},
        BindColErrorCase{"UnknownCTypeWithNullTarget", 2, 12345, false, 0, "HYC00"},
        BindColErrorCase{"NegativeBufferLength", 2, SQL_C_CHAR, true, -1, "HY090"},
        BindColErrorCase{"NegativeBufferLengthOfTheBoundColumn", 1, SQL_C_CHAR, true, -10, "HY090"}),
    [](const ::testing::TestParamInfo<BindColErrorCase>& info) { return info.param.name; });

TEST_F(StatementBindingFixture, BindColBeyondTheResultsColumnsFailsAndUnbindsThatColumn)
{
    // Before a prepare any column number is allowed.
    ASSERT_EQ("", BindCol(3, SQL_C_CHAR, m_buffer, 8));
    PrepareResultSet();
    EXPECT_EQ("07009", BindCol(3, SQL_C_CHAR, m_buffer, 8));
    // The failed call has also removed the binding made before the prepare, unlike the refusals in
    // the table above, which leave the descriptor as it was.
    EXPECT_EQ(0, Count(ARD()));
    EXPECT_EQ("", BindCol(1, SQL_C_CHAR, m_buffer, 8));
}

// One parameter binding and the single IPD field to look at afterwards; digits is the decimal
// digits argument.
struct ParameterFieldCase
{
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    SQLSMALLINT digits;
    SQLSMALLINT field;
    SQLLEN expected;
};

class ParameterFields : public StatementBindingFixture, public ::testing::WithParamInterface<ParameterFieldCase>
{
};

TEST_P(ParameterFields, TheSqlTypeDecidesWhichImplementationFieldsAreWritten)
{
    const ParameterFieldCase& c = GetParam();
    ASSERT_EQ("", BindParameter(1, c.cType, c.sqlType, c.columnSize, c.digits, sizeof(m_buffer)));
    EXPECT_EQ(c.sqlType, Field<SQLSMALLINT>(IPD(), 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_PARAM_INPUT, Field<SQLSMALLINT>(IPD(), 1, SQL_DESC_PARAMETER_TYPE));
    // The length field is a SQLULEN while the other fields in the table are 16 bits wide, so each
    // has to be read at its own width. The row with 100000 would not fit in the narrow type.
    if (SQL_DESC_LENGTH == c.field)
    {
        EXPECT_EQ(static_cast<SQLULEN>(c.expected), Field<SQLULEN>(IPD(), 1, c.field));
    }
    else
    {
        EXPECT_EQ(c.expected, Field<SQLSMALLINT>(IPD(), 1, c.field));
    }
    EXPECT_EQ(c.cType, Field<SQLSMALLINT>(APD(), 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(static_cast<SQLLEN>(sizeof(m_buffer)), Field<SQLLEN>(APD(), 1, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(static_cast<SQLPOINTER>(m_buffer), Field<SQLPOINTER>(APD(), 1, SQL_DESC_DATA_PTR));
    EXPECT_EQ(&m_indicator, Field<SQLLEN*>(APD(), 1, SQL_DESC_INDICATOR_PTR));
}

// The SQL type decides which argument feeds the precision: DECIMAL with size 18 and digits 4 gets
// precision 18 and scale 4, but a timestamp with size 23 and digits 3 gets precision 3. The
// unsigned flag is set for the C types ULONG and TINYINT and stays false for SLONG.
INSTANTIATE_TEST_SUITE_P(
    StatementBinding,
    ParameterFields,
    ::testing::Values(
        ParameterFieldCase{"VarcharLength", SQL_C_CHAR, SQL_VARCHAR, 100, 7, SQL_DESC_LENGTH, 100},
        ParameterFieldCase{"LongVarcharLengthBeyond16Bits", SQL_C_CHAR, SQL_LONGVARCHAR, 100000, 0, SQL_DESC_LENGTH, 100000},
        ParameterFieldCase{"DecimalPrecision", SQL_C_CHAR, SQL_DECIMAL, 18, 4, SQL_DESC_PRECISION, 18},
        ParameterFieldCase{"DecimalScale", SQL_C_CHAR, SQL_DECIMAL, 18, 4, SQL_DESC_SCALE, 4},
        ParameterFieldCase{"LargestPrecision", SQL_C_CHAR, SQL_NUMERIC, 32767, 0, SQL_DESC_PRECISION, 32767},
        ParameterFieldCase{"TimestampPrecisionFromDigits", SQL_C_CHAR, SQL_TYPE_TIMESTAMP, 23, 3, SQL_DESC_PRECISION, 3},
        ParameterFieldCase{"UnsignedLong", SQL_C_ULONG, SQL_INTEGER, 0, 0, SQL_DESC_UNSIGNED, SQL_TRUE},
        ParameterFieldCase{"TinyIntCountsUnsigned", SQL_C_TINYINT, SQL_TINYINT, 0, 0, SQL_DESC_UNSIGNED, SQL_TRUE},
        ParameterFieldCase{"SignedLongToBigint", SQL_C_SLONG, SQL_BIGINT, 0, 0, SQL_DESC_UNSIGNED, SQL_FALSE}),
    [](const ::testing::TestParamInfo<ParameterFieldCase>& info) { return info.param.name; });

// One refused SQLBindParameter call. The digits are not listed, since the test passes 2 for each
// row.
struct ParameterErrorCase
{
    const char* name;
    SQLUSMALLINT parameter;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    SQLLEN length;
    const char* state;
};

class ParameterErrors : public StatementBindingFixture, public ::testing::WithParamInterface<ParameterErrorCase>
{
};

TEST_P(ParameterErrors, LeaveTheEarlierBindingWhole)
{
    const ParameterErrorCase& c = GetParam();
    // The first binding differs from the refused ones in size, digits or length, so a partial
    // overwrite becomes visible: a scale written too early would read 2 instead of 4.
    ASSERT_EQ("", BindParameter(1, SQL_C_CHAR, SQL_DECIMAL, 18, 4, 20));
    EXPECT_EQ(c.state, BindParameter(c.parameter, c.cType, c.sqlType, c.columnSize, 2, c.length));
    // A refused binding of parameter 2 must not leave an empty second record behind, in either
    // descriptor.
    EXPECT_EQ(1, Count(APD()));
    EXPECT_EQ(1, Count(IPD()));
    EXPECT_EQ(SQL_C_CHAR, Field<SQLSMALLINT>(APD(), 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(20, Field<SQLLEN>(APD(), 1, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(&m_indicator, Field<SQLLEN*>(APD(), 1, SQL_DESC_OCTET_LENGTH_PTR));
    EXPECT_EQ(SQL_DECIMAL, Field<SQLSMALLINT>(IPD(), 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(18, Field<SQLSMALLINT>(IPD(), 1, SQL_DESC_PRECISION));
    EXPECT_EQ(4, Field<SQLSMALLINT>(IPD(), 1, SQL_DESC_SCALE));
}

// The precision field has 16 bits and its largest value is 32767, so 32768 is the first size
// refused. 65536 + 18 would become a harmless-looking 18 if it were narrowed first, which is why
// the range has to be checked on the full SQLULEN.
INSTANTIATE_TEST_SUITE_P(
    StatementBinding,
    ParameterErrors,
    ::testing::Values(
        ParameterErrorCase{"UnknownCType", 1, 12345, SQL_INTEGER, 0, 4, "HY003"},
        ParameterErrorCase{"UnknownSqlType", 1, SQL_C_CHAR, 12345, 0, 4, "HY004"},
        ParameterErrorCase{"NoConversionFromDateToInteger", 1, SQL_C_TYPE_DATE, SQL_INTEGER, 0, 6, "07006"},
        ParameterErrorCase{"NoConversionFromGuidToDouble", 2, SQL_C_GUID, SQL_DOUBLE, 0, 16, "07006"},
        ParameterErrorCase{"NegativeBufferLength", 1, SQL_C_CHAR, SQL_VARCHAR, 10, -3, "HY090"},
        ParameterErrorCase{"BookmarkParameter", 0, SQL_C_CHAR, SQL_VARCHAR, 10, 4, "07009"},
        ParameterErrorCase{"DecimalSizeBeyondPrecision", 1, SQL_C_CHAR, SQL_DECIMAL, 40000, 4, "HY104"},
        ParameterErrorCase{"FloatSizeBeyondPrecision", 1, SQL_C_DOUBLE, SQL_FLOAT, 65536 + 18, 8, "HY104"},
        ParameterErrorCase{"SecondParameterOfTooLargeSize", 2, SQL_C_CHAR, SQL_NUMERIC, 32768, 4, "HY104"}),
    [](const ::testing::TestParamInfo<ParameterErrorCase>& info) { return info.param.name; });

TEST_F(StatementBindingFixture, BindingIsRefusedWhileDataAtExecutionIsPending)
{
    // The script makes the execution stop for one parameter, which leaves the statement waiting
    // for data when the bindings are tried.
    Script().prepared = QueryScript::ROW_COUNT;
    Script().executed = QueryScript::ROW_COUNT;
    Script().needDataParameters = 1;
    std::vector<SQLWCHAR> text = Wide("INSERT");
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecDirectW(text.data(), SQL_NTS));
    EXPECT_EQ("HY010", BindCol(1, SQL_C_CHAR, m_buffer, 8));
    EXPECT_EQ("HY010", BindParameter(1, SQL_C_CHAR, SQL_VARCHAR, 10, 0, 8));
    // HY010 is raised before any descriptor is touched, so both counts are still zero.
    EXPECT_EQ(0, Count(ARD()));
    EXPECT_EQ(0, Count(APD()));
}
}
