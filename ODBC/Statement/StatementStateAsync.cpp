/*
 * Refuses attribute changes during asynchronous execution, judging by the attribute alone.
 */
#include "ODBC/Statement/StatementStateAsync.h"

#include "Support/ErrorException.h"

using namespace Orvex::ODBC;

void StatementStateAsync::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER, SQLINTEGER)
{
    RefuseAttributeWhileExecuting(attribute);
}
