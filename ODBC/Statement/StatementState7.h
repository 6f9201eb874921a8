/*
 * Declares the state for later fetches on the SQLExtendedFetch path.
 */
#pragma once

#include "ODBC/Statement/StatementStateCursor.h"

namespace Orvex
{
namespace ODBC
{
// S7: positioned by SQLExtendedFetch.
class StatementState7 : public StatementStateCursor
{
public:
    // Leaves the cursor as the first fetch positioned it.
    explicit StatementState7(Statement* statement) : StatementStateCursor(statement, 7) {}

    StatementStateResult SQLExtendedFetch(
        SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus) override;
};
}
}
