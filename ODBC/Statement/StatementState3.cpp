/*
 * Executes a prepared statement that should give a result set, moving to S5, or to S8 when
 * parameter data must come first.
 */
#include "ODBC/Statement/StatementState3.h"

#include "ODBC/Statement/StatementState5.h"
#include "ODBC/Statement/StatementState8.h"

using namespace Orvex::ODBC;

StatementState3::StatementState3(Statement* statement) : StatementStatePrepared(statement, 3) {}

StatementStateResult StatementState3::SQLExecute()
{
    const SQLRETURN code = DoExecute();
    if (SQL_NEED_DATA == code)
    {
        return StatementStateResult{
            std::unique_ptr<StatementState>(new StatementState8(m_statement, NEED_DATA_PREPARED_RESULT_SET)), code};
    }
    // The execution must have left a current result, or this constructor throws.
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState5(m_statement)), code};
}
