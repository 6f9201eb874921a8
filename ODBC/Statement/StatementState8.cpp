/*
 * Answers the first SQLParamData call by naming the parameter that needs data, then moves to S9.
 */
#include "ODBC/Statement/StatementState8.h"

#include "ODBC/Statement/QueryExecutor.h"
#include "ODBC/Statement/QueryManager.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementState9.h"

using namespace Orvex::ODBC;

StatementStateResult StatementState8::SQLParamData(SQLPOINTER* value)
{
    try
    {
        // Reads the current parameter without searching; S10 searches for the later ones.
        SQLPOINTER data = m_statement->GetQueryManager()->GetQueryExecutor()->GetNeedDataPtr();
        // A null target is allowed, and the state still advances.
        if (nullptr != value)
        {
            *value = data;
        }
    }
    catch (...)
    {
        return Leave("StatementState8", "SQLParamData");
    }
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState9(m_statement, GetSource())), SQL_NEED_DATA};
}
