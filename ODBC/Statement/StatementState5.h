#pragma once

#include "ODBC/Statement/StatementStateCursor.h"

namespace Orvex
{
namespace ODBC
{
// S5: cursor opened, nothing fetched. Entering it opens a fresh cursor.
class StatementState5 : public StatementStateCursor
{
public:
    explicit StatementState5(Statement* statement);

    StatementStateResult SQLFetch() override;
    StatementStateResult SQLFetchScroll(SQLSMALLINT orientation, SQLLEN offset) override;
    StatementStateResult SQLExtendedFetch(
        SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus) override;
};
}
}
