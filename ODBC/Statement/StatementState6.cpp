/*
 * Continues the fetching begun in S5, returning a null next state so that the statement stays in
 * S6.
 */
#include "ODBC/Statement/StatementState6.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

StatementStateResult StatementState6::SQLFetch()
{
    return StatementStateResult{nullptr, DoFetchScroll(SQL_FETCH_NEXT, 0)};
}

StatementStateResult StatementState6::SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset)
{
    return StatementStateResult{nullptr, DoFetchScroll(orientation, offset)};
}
