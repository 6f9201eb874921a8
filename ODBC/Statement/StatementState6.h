/*
 * Declares the state for later fetches on the SQLFetch path.
 */
#pragma once

#include "ODBC/Statement/StatementStateCursor.h"

namespace Orvex
{
namespace ODBC
{
// S6: positioned by SQLFetch or SQLFetchScroll.
class StatementState6 : public StatementStateCursor
{
public:
    // Unlike S5, it does not initialize the cursor, so the position survives.
    explicit StatementState6(Statement* statement) : StatementStateCursor(statement, 6) {}

    StatementStateResult SQLFetch() override;
    StatementStateResult SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset) override;
};
}
}
