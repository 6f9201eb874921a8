/*
 * Continues fetching with SQLExtendedFetch, returning a null next state to stay in S7.
 */
#include "ODBC/Statement/StatementState7.h"

using namespace Orvex::ODBC;

StatementStateResult StatementState7::SQLExtendedFetch(
    SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus)
{
    return StatementStateResult{nullptr, DoExtendedFetch(orientation, offset, rowCount, rowStatus)};
}
