#include "ODBC/Fakes/StatementCallFixture.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
using StatementDescriptionFixture = StatementCallFixture;

TEST_F(StatementDescriptionFixture, AnExecutedResultSetDescribesItsColumn)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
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
    EXPECT_EQ(10u, size);
    EXPECT_EQ(0, digits);

    // Every output may be left out.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(nullptr));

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
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("24000", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeParam(1, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("HY010", State());
}

TEST_F(StatementDescriptionFixture, ATruncatedColumnNameWarns)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect(QueryScript::RESULT_SET));
    SQLWCHAR name[1] = {};
    SQLSMALLINT nameLength = -1;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLDescribeColW(1, name, 1, &nameLength, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("01004", State());
    EXPECT_EQ(1, nameLength);
}

TEST_F(StatementDescriptionFixture, CallsOutsideTheirStatesAreRefused)
{
    SQLSMALLINT count = 0;
    SQLLEN rows = 0;
    EXPECT_EQ(SQL_ERROR, m_statement->SQLNumResultCols(&count));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLNumParams(&count));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLRowCount(&rows));
    EXPECT_EQ("HY010", State());

    ASSERT_EQ(SQL_SUCCESS, Prepare(QueryScript::ROW_COUNT));
    EXPECT_EQ(SQL_ERROR, m_statement->SQLRowCount(&rows));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("07005", State());
}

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
    Script().parameters = 2;
    ASSERT_EQ(SQL_SUCCESS, Prepare(QueryScript::ROW_COUNT));
    SQLSMALLINT count = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLNumParams(&count));
    EXPECT_EQ(2, count);

    ASSERT_EQ("", BindParameter(2, SQL_C_CHAR, c.sqlType, c.columnSize, c.digits, 10));
    SQLSMALLINT type = 0;
    SQLSMALLINT digits = -1;
    SQLSMALLINT nullable = -1;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLDescribeParam(2, &type, nullptr, &digits, &nullable));
    EXPECT_EQ(c.sqlType, type);
    EXPECT_EQ(c.expectedDigits, digits);
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLDescribeParam(2, nullptr, nullptr, nullptr, nullptr));
}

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
