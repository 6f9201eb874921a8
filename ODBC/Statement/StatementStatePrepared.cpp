/*
 * Implements what the two prepared states share: preparing or executing anew, running a catalog
 * function, ending a transaction and setting attributes. New text and catalog calls go to
 * inherited helpers that choose the next state, while a failed prepare falls back to the allocated
 * state unless the call's own arguments were wrong.
 */
#include "ODBC/Statement/StatementStatePrepared.h"

#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementState1.h"
#include "Support/ErrorException.h"

using namespace Orvex::ODBC;
using Orvex::Support::ErrorException;

namespace
{
const char* const CLASS_NAME = "StatementStatePrepared";
}

// Building a prepared state is what sets the flag, so coming back here from another state, such as
// after a cancelled data-at-execution call, sets it again.
StatementStatePrepared::StatementStatePrepared(Statement* statement, int stateNumber) : StatementState(statement, stateNumber)
{
    statement->SetPreparedBySQLPrepare(true);
}

StatementStateResult StatementStatePrepared::SQLPrepareW(SQLWCHAR* text, SQLINTEGER length)
{
    try
    {
        return PrepareAndChoose(text, length);
    }
    catch (ErrorException& error)
    {
        // A statement text or length the call itself got wrong keeps the prepared statement.
        if ((Support::DIAG_HY009 == error.GetStateKey()) || (Support::DIAG_HY090 == error.GetStateKey()))
        {
            throw;
        }
        // Called inside the handler, so the caught exception is still the current one while the
        // helper runs.
        return FallBackToAllocated(CLASS_NAME, "SQLPrepareW");
    }
}

StatementStateResult StatementStatePrepared::SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length)
{
    return ExecDirectOrFallBack(text, length);
}

StatementStateResult StatementStatePrepared::ExecuteCatalogFunction(
    int functionId, const std::vector<Support::Variant>& arguments)
{
    return CatalogOrFallBack(functionId, arguments);
}

// A null state keeps the prepared statement; only delete behaviour for this completion type sends
// it to S1.
StatementStateResult StatementStatePrepared::EndTransaction(SQLSMALLINT completionType, bool)
{
    if (SQL_CB_DELETE == GetCursorBehavior(completionType))
    {
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_SUCCESS};
    }
    return StatementStateResult{nullptr, SQL_SUCCESS};
}

void StatementStatePrepared::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    if (IsCursorAttribute(attribute))
    {
        throw ErrorException(Support::DIAG_HY011, Support::ODBC_COMPONENT_ID, "AttrCantBeSetNow");
    }
    StatementState::SQLSetStmtAttrW(attribute, value, stringLength);
}
