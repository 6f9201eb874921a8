/*
 * Gives the states of an executed statement one shared set of answers to prepare, execute,
 * catalog, more-results, free and transaction-end calls, so that a concrete state adds only what
 * differs.
 */
#pragma once

#include "ODBC/Statement/StatementState.h"

namespace Orvex
{
namespace ODBC
{
// The executed group (S4).
class StatementStateExecuted : public StatementState
{
public:
    StatementStateResult SQLPrepareW(SQLWCHAR* text, SQLINTEGER length) override;
    StatementStateResult SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length) override;
    StatementStateResult SQLExecute() override;
    StatementStateResult ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments) override;
    StatementStateResult SQLMoreResults() override;
    // Hands back a next state alone, with no return code beside it, unlike the calls that return a
    // StatementStateResult.
    std::unique_ptr<StatementState> SQLFreeStmt(SQLUSMALLINT option) override;
    StatementStateResult EndTransaction(SQLSMALLINT completionType, bool keep) override;
    // Cursor attributes are refused with 24000.
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

protected:
    StatementStateExecuted(Statement* statement, int stateNumber) : StatementState(statement, stateNumber) {}
};
}
}
