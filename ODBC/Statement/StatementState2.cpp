/*
 * Executes a prepared statement that should give no result set, moving to S4, or to S8 when
 * parameter data must come first.
 */
#include "ODBC/Statement/StatementState2.h"

#include "ODBC/Statement/StatementState4.h"
#include "ODBC/Statement/StatementState8.h"

using namespace Orvex::ODBC;

StatementState2::StatementState2(Statement* statement) : StatementStatePrepared(statement, 2) {}

StatementStateResult StatementState2::SQLExecute()
{
    const SQLRETURN code = DoExecute();
    if (SQL_NEED_DATA == code)
    {
        // The source travels through S8 to S10 and tells them how the execution began.
        return StatementStateResult{
            std::unique_ptr<StatementState>(new StatementState8(m_statement, NEED_DATA_PREPARED_NO_RESULT_SET)), code};
    }
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState4(m_statement)), code};
}
