/*
 * Implements what a statement can do after an execution that left no open cursor. New text or a
 * catalog call replaces the old work, SQLExecute repeats a prepared statement, and SQLMoreResults
 * moves on to the next result. Once the work is over, a prepared statement returns to S2 and any
 * other to S1. A null next state means the statement stays as it is.
 */
#include "ODBC/Statement/StatementStateExecuted.h"

#include "DSI/IResult.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementState1.h"
#include "ODBC/Statement/StatementState2.h"
#include "ODBC/Statement/StatementState5.h"
#include "Support/ErrorException.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::ErrorException;

namespace
{
const char* const CLASS_NAME = "StatementStateExecuted";
}

StatementStateResult StatementStateExecuted::SQLPrepareW(SQLWCHAR* text, SQLINTEGER length)
{
    try
    {
        return PrepareAndChoose(text, length);
    }
    catch (ErrorException&)
    {
        // Only an ErrorException leads to the fallback; other exceptions pass through with no new
        // state.
        return FallBackToAllocated(CLASS_NAME, "SQLPrepareW");
    }
}

StatementStateResult StatementStateExecuted::SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length)
{
    return ExecDirectOrFallBack(text, length);
}

StatementStateResult StatementStateExecuted::SQLExecute()
{
    // A statement that was executed directly has nothing prepared to repeat.
    if (!m_statement->GetPreparedBySQLPrepare())
    {
        ThrowSequenceError();
    }
    StatementStateResult result = ExecuteAndChoose();
    // A row count again keeps this state.
    if ((nullptr != result.next) && (4 == result.next->GetStateNumber()))
    {
        // Dropping the new object leaves a null next state and does not touch the return code. A
        // next state of 5 is kept, since a cursor is now open.
        result.next.reset();
    }
    return result;
}

StatementStateResult StatementStateExecuted::ExecuteCatalogFunction(
    int functionId, const std::vector<Support::Variant>& arguments)
{
    return CatalogOrFallBack(functionId, arguments);
}

StatementStateResult StatementStateExecuted::SQLMoreResults()
{
    QueryManager* queryManager = m_statement->GetQueryManager();
    if (nullptr == queryManager)
    {
        throw ODBCInternalException(Support::orvex_wstring(L"InvalidQueryMgr"));
    }
    if (!queryManager->MoveToNextResult())
    {
        // The flag chooses S2 here, where the cursor group chooses S3, because this execution gave
        // no result set.
        if (m_statement->GetPreparedBySQLPrepare())
        {
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState2(m_statement)), SQL_NO_DATA};
        }
        // Building S1 also drops the query manager, so it must not be used afterwards.
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_NO_DATA};
    }
    DSI::IResult* result = queryManager->GetCurrentResult();
    if (nullptr == result)
    {
        throw ODBCInternalException(Support::orvex_wstring(L"InvalidStmtResultType"));
    }
    // Done before the switch, so a result set is described by the time S5 opens its cursor.
    DescribeCurrentResult();
    switch (result->GetResultType())
    {
        case DSI::RESULT_RESULT_SET:
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState5(m_statement)), SQL_SUCCESS};
        case DSI::RESULT_ROW_COUNT:
            // The manager has already moved on, so staying is enough, and a further call reaches
            // the result after this one.
            return StatementStateResult{nullptr, SQL_SUCCESS};
        default:
            throw ODBCInternalException(Support::orvex_wstring(L"InvalidStmtResultType"));
    }
}

std::unique_ptr<StatementState> StatementStateExecuted::SQLFreeStmt(SQLUSMALLINT option)
{
    if (SQL_CLOSE != option)
    {
        return StatementState::SQLFreeStmt(option);
    }
    // There is no cursor to close, so picking the earlier state is all that SQL_CLOSE needs.
    if (m_statement->GetPreparedBySQLPrepare())
    {
        return std::unique_ptr<StatementState>(new StatementState2(m_statement));
    }
    return std::unique_ptr<StatementState>(new StatementState1(m_statement));
}

StatementStateResult StatementStateExecuted::EndTransaction(SQLSMALLINT completionType, bool keep)
{
    switch (GetCursorBehavior(completionType))
    {
        case SQL_CB_DELETE:
            // The preparation goes too, as the S1 constructor clears the flag.
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_SUCCESS};
        case SQL_CB_CLOSE:
            // Takes precedence over the flag: the statement stays executed, prepared or not.
            if (keep)
            {
                return StatementStateResult{nullptr, SQL_SUCCESS};
            }
            if (m_statement->GetPreparedBySQLPrepare())
            {
                return StatementStateResult{std::unique_ptr<StatementState>(new StatementState2(m_statement)), SQL_SUCCESS};
            }
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState1(m_statement)), SQL_SUCCESS};
        // Behaviors that neither delete nor close leave the statement untouched.
        default:
            return StatementStateResult{nullptr, SQL_SUCCESS};
    }
}

void StatementStateExecuted::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength)
{
    // Cursor attributes are refused here too, although no cursor is open; others are set as usual.
    if (IsCursorAttribute(attribute))
    {
        ThrowCursorStateError();
    }
    StatementState::SQLSetStmtAttrW(attribute, value, stringLength);
}
