/*
 * Passes on the first piece of data for the named parameter and moves to S10.
 */
#include "ODBC/Statement/StatementState9.h"

#include "ODBC/Statement/QueryExecutor.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementState10.h"

using namespace Orvex::ODBC;

StatementStateResult StatementState9::SQLPutData(SQLPOINTER data, SQLLEN length)
{
    try
    {
        m_statement->GetQueryManager()->GetQueryExecutor()->PutData(data, length);
    }
    catch (...)
    {
        return Leave("StatementState9", "SQLPutData");
    }
    // Built only after PutData succeeded; a failure goes through Leave instead.
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState10(m_statement, GetSource())), SQL_SUCCESS};
}
