#include "ODBC/Statement/StatementStateAllocated.h"

#include "ODBC/Statement/Statement.h"

using namespace Orvex::ODBC;

StatementStateAllocated::StatementStateAllocated(Statement* statement, int stateNumber) :
    StatementState(statement, stateNumber)
{
    // S1 never holds a prepared statement or a result.
    statement->SetPreparedBySQLPrepare(false);
    statement->ReplaceQueryManager(nullptr);
}
