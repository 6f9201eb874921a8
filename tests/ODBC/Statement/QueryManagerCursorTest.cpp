/*
 * Runs a query manager that has nothing but a cursor over a scripted result, and follows that
 * cursor from opening to closing. The first FetchRowset opens it and writes through the
 * statement's current ARD, while GetData reads a column that has no binding. Row queries and
 * GetData are valid only between a fetch and CloseCursor, and throw outside that span. A manager
 * without a result cannot open a cursor at all.
 */
#include "ODBC/Fakes/CursorFixture.h"
#include "ODBC/Fakes/CursorOnlyQueryManager.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/StatementAttributes.h"

#include <gtest/gtest.h>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
using QueryManagerCursorTest = CursorFixture;

TEST_F(QueryManagerCursorTest, FetchOpensTheCursorOverTheStatementBindings)
{
    ScriptedResult& result = MakeResult({SQL_INTEGER, SQL_VARCHAR}, {10, 20});
    result.AddRow({ScriptedResult::Fixed<SQLINTEGER>(41), ScriptedResult::Cell("forty-one")});
    result.AddRow({ScriptedResult::Fixed<SQLINTEGER>(42), ScriptedResult::Cell("forty-two")});
    CursorOnlyQueryManager manager(m_statement.get(), &result);
    AppDescriptor* ard = m_statement->GetCurrentARD();
    SQLINTEGER value = 0;
    SQLLEN ind = 0;
    SQLSMALLINT type = SQL_C_SLONG;
    ard->SetField(1, SQL_DESC_CONCISE_TYPE, &type, 0);
    ard->SetField(1, SQL_DESC_DATA_PTR, &value, 0);
    ard->SetField(1, SQL_DESC_INDICATOR_PTR, &ind, 0);

    EXPECT_FALSE(manager.IsCursorOnValidRow());
    EXPECT_THROW(manager.GetCursorRow(), Orvex::Support::ErrorException);
    SQLULEN fetched = 0;
    ASSERT_EQ(SQL_SUCCESS, manager.FetchRowset(SQL_FETCH_NEXT, 0, 1, nullptr, &fetched));
    EXPECT_EQ(41, value);
    EXPECT_EQ(1u, fetched);
    EXPECT_TRUE(manager.IsCursorOnValidRow());
    EXPECT_EQ(1u, manager.GetCursorRow());
    // Column 2 has no binding, so its text comes from the current row through GetData; "forty-one"
    // takes nine characters and a terminator, which fits in 16.
    char text[16];
    SQLLEN length = 0;
    Orvex::Support::SqlCData target(SQL_C_CHAR);
    target.SetDataBuffer(text);
    target.GetMetadata().SetOctetLength(sizeof(text));
    manager.GetData(2, &target, &length);
    EXPECT_EQ("forty-one", std::string(text));

    manager.CloseCursor();
    EXPECT_EQ(1, result.closed);
    // Closing also flags the ARD's bound columns as modified, although no field was set since the
    // fetch.
    EXPECT_TRUE(ard->HasModifiedBoundColumns());
    EXPECT_FALSE(manager.IsCursorOnValidRow());
    EXPECT_THROW(manager.GetData(2, &target, &length), Orvex::Support::ErrorException);

    manager.CancelOperation();
    EXPECT_EQ(1, manager.cancels);
}

TEST_F(QueryManagerCursorTest, NoCursorWithoutAResult)
{
    CursorOnlyQueryManager manager(m_statement.get(), nullptr);
    try
    {
        manager.InitializeCursor();
        FAIL() << "a cursor opened on nothing";
    }
    catch (Orvex::Support::ErrorException& error)
    {
        // The state key alone would match any general error, so the message key is compared as
        // well.
        EXPECT_EQ(Orvex::Support::DIAG_HY000, error.GetStateKey());
        EXPECT_EQ(Orvex::Support::orvex_wstring(L"NoMoreDataToFetch"), error.GetMessageKeyOrText());
    }
}
}
