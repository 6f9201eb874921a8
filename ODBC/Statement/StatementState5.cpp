/*
 * Opens the cursor on a new result and serves its first fetch. That fetch picks the path: SQLFetch
 * and SQLFetchScroll lead to S6, SQLExtendedFetch to S7, and those states serve the fetches that
 * follow.
 */
#include "ODBC/Statement/StatementState5.h"

#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementState6.h"
#include "ODBC/Statement/StatementState7.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

StatementState5::StatementState5(Statement* statement) : StatementStateCursor(statement, 5)
{
    QueryManager* queryManager = statement->GetQueryManager();
    // A missing manager and a missing result fail alike, before the cursor is touched.
    if ((nullptr == queryManager) || (nullptr == queryManager->GetCurrentResult()))
    {
        throw ODBCInternalException(Support::orvex_wstring(L"NoAvailableResultSet"));
    }
    queryManager->InitializeCursor();
}

StatementStateResult StatementState5::SQLFetch()
{
    // SQL_FETCH_NEXT ignores the offset, so 0 is just a filler.
    return SQLFetchScroll(SQL_FETCH_NEXT, 0);
}

StatementStateResult StatementState5::SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset)
{
    // The cursor is positioned whatever the fetch returns.
    const SQLRETURN code = DoFetchScroll(orientation, offset);
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState6(m_statement)), code};
}

StatementStateResult StatementState5::SQLExtendedFetch(
    SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus)
{
    const SQLRETURN code = DoExtendedFetch(orientation, offset, rowCount, rowStatus);
    // Even SQL_NO_DATA moves to S7; an exception from the fetch leaves before the new state is
    // built.
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState7(m_statement)), code};
}
