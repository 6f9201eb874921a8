#pragma once

#include "ODBC/Statement/StatementState.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex
{
namespace ODBC
{
// The cursor group (S5 to S7): a cursor is open.
class StatementStateCursor : public StatementState
{
public:
    ~StatementStateCursor() override;

    bool HasCursor() const override { return true; }
    StatementStateResult SQLExecute() override;
    std::unique_ptr<StatementState> SQLCloseCursor() override;
    std::unique_ptr<StatementState> SQLFreeStmt(SQLUSMALLINT option) override;
    StatementStateResult SQLMoreResults() override;
    std::unique_ptr<StatementState> SQLCancel() override;
    StatementStateResult EndTransaction(SQLSMALLINT completionType, bool keep) override;
    StatementStateResult SQLGetData(
        SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target, SQLLEN bufferLength, SQLLEN* lengthOrIndicator) override;
    StatementStateResult SQLSetPos(SQLUSMALLINT row, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength) override;
    // Cursor attributes are refused with 24000.
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

protected:
    StatementStateCursor(Statement* statement, int stateNumber);

    // Closes the cursor: S3 for a statement prepared by SQLPrepare, else S1.
    std::unique_ptr<StatementState> CloseCursorState();

    SQLRETURN DoFetchScroll(SQLSMALLINT orientation, SQLLEN offset);

    SQLRETURN DoExtendedFetch(SQLUSMALLINT orientation, SQLLEN offset, SQLULEN* rowCount, SQLUSMALLINT* rowStatus);

private:
    // The target of SQLGetData, from the process's pool.
    Support::AutoPtr<Support::SqlCData> m_getDataTarget;
};
}
}
