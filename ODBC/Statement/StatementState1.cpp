/*
 * Turns a prepare, a direct execution or a catalog call on an allocated statement into its next
 * state. Statement text leaves that choice to shared helpers; a catalog call goes straight to S5.
 */
#include "ODBC/Statement/StatementState1.h"

#include "ODBC/Statement/StatementState5.h"

using namespace Orvex::ODBC;

StatementState1::StatementState1(Statement* statement) : StatementStateAllocated(statement, 1) {}

StatementStateResult StatementState1::SQLPrepareW(SQLWCHAR* text, SQLINTEGER length)
{
    return PrepareAndChoose(text, length);
}

StatementStateResult StatementState1::SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length)
{
    return ExecDirectAndChoose(text, length);
}

StatementStateResult StatementState1::ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments)
{
    // Must run first, because the S5 constructor throws unless a current result exists.
    DoExecuteCatalogFunction(functionId, arguments);
    return StatementStateResult{std::unique_ptr<StatementState>(new StatementState5(m_statement)), SQL_SUCCESS};
}
