/*
 * Handles cancel, attribute and failure calls while a statement waits for data-at-execution
 * values. The source recorded on entry decides which state follows. A cancel from outside a
 * running call and a failure both cancel the executor first and then build the next state through
 * MakeNewLeaveNeedDataState.
 */
#include "ODBC/Statement/StatementStateNeedData.h"

#include "ODBC/Statement/QueryExecutor.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementState1.h"
#include "ODBC/Statement/StatementState2.h"
#include "ODBC/Statement/StatementState3.h"
#include "ODBC/Statement/StatementState5.h"
#include "ODBC/Statement/StatementState6.h"
#include "ODBC/Statement/StatementState7.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "Support/ErrorException.h"

using namespace Orvex::ODBC;

std::unique_ptr<StatementState> StatementStateNeedData::SQLCancel()
{
    QueryManager* queryManager = m_statement->GetQueryManager();
    // Making the state to leave to would already drop the query manager that
    // the running SQLParamData or SQLPutData uses; that call decides. From
    // this other thread only the data source is told: the running call still
    // uses the collected values, and its failure resets them.
    if (m_statement->IsInCancelableFunction())
    {
        if (nullptr != queryManager)
        {
            queryManager->CancelOperation();
        }
        // Null keeps the current state, in which the other thread's call is still running.
        return nullptr;
    }
    if (nullptr != queryManager)
    {
        queryManager->GetQueryExecutor()->CancelExecute();
    }
    return MakeNewLeaveNeedDataState();
}

// The value and its length go unused because the refusal depends on the attribute alone.
void StatementStateNeedData::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER, SQLINTEGER)
{
    RefuseAttributeWhileExecuting(attribute);
}

// A prepared statement goes back to S3 or S2, depending on whether it yields a result set, a
// positioned operation to the cursor state it came from, and any other source to S1 through the
// default branch.
std::unique_ptr<StatementState> StatementStateNeedData::MakeNewLeaveNeedDataState()
{
    switch (m_source)
    {
        case NEED_DATA_PREPARED_RESULT_SET:
            return std::unique_ptr<StatementState>(new StatementState3(m_statement));
        case NEED_DATA_PREPARED_NO_RESULT_SET:
            return std::unique_ptr<StatementState>(new StatementState2(m_statement));
        case NEED_DATA_POSITIONED_S7:
            return std::unique_ptr<StatementState>(new StatementState7(m_statement));
        case NEED_DATA_POSITIONED_S5:
            return std::unique_ptr<StatementState>(new StatementState5(m_statement));
        case NEED_DATA_POSITIONED_S6:
            return std::unique_ptr<StatementState>(new StatementState6(m_statement));
        default:
            return std::unique_ptr<StatementState>(new StatementState1(m_statement));
    }
}

// Must run inside a catch block, because PostCurrent rethrows the exception being handled.
StatementStateResult StatementStateNeedData::Leave(const char* className, const char* functionName)
{
    ErrorPoster::PostCurrent(&m_statement->GetDiagManager(), m_statement->GetLog(), className, functionName);
    QueryManager* queryManager = m_statement->GetQueryManager();
    // Without a manager or an executor there is nothing to cancel; the state change and SQL_ERROR
    // follow either way.
    if ((nullptr != queryManager) && (nullptr != queryManager->GetQueryExecutor()))
    {
        queryManager->GetQueryExecutor()->CancelExecute();
    }
    return StatementStateResult{MakeNewLeaveNeedDataState(), SQL_ERROR};
}
