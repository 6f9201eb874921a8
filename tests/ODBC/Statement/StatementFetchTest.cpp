/*
 * Runs fetching, piecewise reading and closing through a real statement whose result is a scripted
 * one-row table with an integer and a string column. SetUp skips prepare and execute: it installs
 * a query manager over the result, fills the row descriptor from its columns and moves the
 * statement to StatementState5. The order of the calls in the test matters, since each depends on
 * the cursor position left by the one before.
 */
#include "ODBC/Descriptor/ImplRowDescriptor.h"
#include "ODBC/Fakes/CursorOnlyQueryManager.h"
#include "ODBC/Fakes/ScriptedResult.h"
#include "ODBC/Fakes/StatementCallFixture.h"
#include "ODBC/Statement/StatementState5.h"

#include <gtest/gtest.h>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
// A statement standing in the cursor state over the scripted result, as an
// execution leaves it.
class StatementFetchTest : public StatementCallFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, because the steps below use the statement the base fixture provides.
        StatementCallFixture::SetUp();
        m_result.reset(new ScriptedResult({SQL_INTEGER, SQL_VARCHAR}, {10, 20}));
        m_result->AddRow({ScriptedResult::Fixed<SQLINTEGER>(7), ScriptedResult::Cell("0123456789")});
        m_statement->ReplaceQueryManager(new CursorOnlyQueryManager(m_statement.get(), m_result.get()));
        m_statement->GetIRD()->PopulateRecords(m_result->GetSelectColumns());
        m_statement->TransitionState(std::unique_ptr<StatementState>(new StatementState5(m_statement.get())));
    }

    void TearDown() override
    {
        StatementCallFixture::TearDown();
        // Released last, since the query manager was handed a plain pointer to this result.
        m_result.reset();
    }

    std::unique_ptr<ScriptedResult> m_result;
};

// Through the statement: a bound column, SQLGetData of ten bytes into four
// (3, 3, 3, 1, then SQL_NO_DATA), the row number, and the end of the result.
TEST_F(StatementFetchTest, BoundColumnAndPiecewiseGetData)
{
    SQLINTEGER number = 0;
    ASSERT_EQ("", BindCol(1, SQL_C_SLONG, &number, 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    EXPECT_EQ(7, number);
    SQLULEN row = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &row, 0, nullptr));
    EXPECT_EQ(1u, row);

    std::string assembled;
    std::vector<SQLLEN> lengths;
    for (;;)
    {
        // Four bytes hold three characters and a terminator, so the pieces are 012, 345, 678 and
        // 9.
        char buffer[4];
        SQLLEN ind = 0;
        const SQLRETURN code = m_statement->SQLGetData(2, SQL_C_CHAR, buffer, sizeof(buffer), &ind);
        if (SQL_NO_DATA == code)
        {
            break;
        }
        // Ends the loop with a failure if SQL_NO_DATA never comes.
        ASSERT_LT(lengths.size(), 5u);
        EXPECT_EQ((SQL_NO_TOTAL == ind) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS, code);
        EXPECT_EQ((SQL_NO_TOTAL == ind) ? "01004" : "", State());
        lengths.push_back(ind);
        assembled += buffer;
    }
    EXPECT_EQ("0123456789", assembled);
    EXPECT_EQ((std::vector<SQLLEN>{SQL_NO_TOTAL, SQL_NO_TOTAL, SQL_NO_TOTAL, 1}), lengths);

    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLFetch());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    // Closing must reach the result exactly once and leave the row descriptor without records.
    EXPECT_EQ(1, m_result->closed);
    EXPECT_EQ(0, m_statement->GetIRD()->GetHeader().GetCount());
}
}
