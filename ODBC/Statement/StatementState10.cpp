/*
 * Handles the stage in which parameter data arrives in pieces. SQLPutData hands a piece to the
 * executor and stays here. SQLParamData names the next parameter and returns to S9, or, when none
 * is left, ends the exchange according to the source that was carried along from S8.
 */
#include "ODBC/Statement/StatementState10.h"

#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Statement/QueryExecutor.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementState4.h"
#include "ODBC/Statement/StatementState5.h"
#include "ODBC/Statement/StatementState6.h"
#include "ODBC/Statement/StatementState7.h"
#include "ODBC/Statement/StatementState9.h"
#include "Support/CriticalSectionLock.h"

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;

StatementStateResult StatementState10::SQLPutData(SQLPOINTER data, SQLLEN length)
{
    try
    {
        m_statement->GetQueryManager()->GetQueryExecutor()->PutData(data, length);
    }
    catch (...)
    {
        // Runs inside the handler, while the exception is still current.
        return Leave("StatementState10", "SQLPutData");
    }
    // A null next state keeps S10, so more pieces can follow.
    return StatementStateResult{nullptr, SQL_SUCCESS};
}

StatementStateResult StatementState10::SQLParamData(SQLPOINTER* value)
{
    try
    {
        // Both parameter descriptors stay locked until return, so the search and the execution run
        // under the same locks.
        CriticalSectionLock apdLock(m_statement->GetCurrentAPD()->GetCriticalSection());
        CriticalSectionLock ipdLock(m_statement->GetIPD()->GetCriticalSection());
        QueryExecutor* executor = m_statement->GetQueryManager()->GetQueryExecutor();
        if (executor->FindNextNeedDataParam())
        {
            if (nullptr != value)
            {
                *value = executor->GetNeedDataPtr();
            }
            // The new parameter has no data yet, hence S9 again.
            return StatementStateResult{
                std::unique_ptr<StatementState>(new StatementState9(m_statement, GetSource())), SQL_NEED_DATA};
        }
        switch (GetSource())
        {
            // Positioned sources do not execute the statement here; the other sources fall through
            // to the execution below.
            case NEED_DATA_POSITIONED_S7:
            case NEED_DATA_POSITIONED_S5:
            case NEED_DATA_POSITIONED_S6:
                return StatementStateResult{MakeNewLeaveNeedDataState(), SQL_SUCCESS};
            default:
                break;
        }
        // Cleared before executing, so earlier records do not mix with those of the execution.
        m_statement->GetDiagManager().Clear();
        const SQLRETURN code = ExecuteAndDescribe(executor);
        // The execution's own result decides, so a result set it made can be fetched.
        if (HasResultSet())
        {
            return StatementStateResult{std::unique_ptr<StatementState>(new StatementState5(m_statement)), code};
        }
        return StatementStateResult{std::unique_ptr<StatementState>(new StatementState4(m_statement)), code};
    }
    catch (...)
    {
        return Leave("StatementState10", "SQLParamData");
    }
}
