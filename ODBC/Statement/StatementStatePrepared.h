/*
 * Declares the rules shared by both prepared states for replacing, running and losing the prepared
 * statement; a concrete state supplies its number and whatever is not overridden here.
 */
#pragma once

#include "ODBC/Statement/StatementState.h"

namespace Orvex
{
namespace ODBC
{
// The prepared group (S2, S3).
class StatementStatePrepared : public StatementState
{
public:
    StatementStateResult SQLPrepareW(SQLWCHAR* text, SQLINTEGER length) override;
    StatementStateResult SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length) override;
    StatementStateResult ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments) override;
    StatementStateResult EndTransaction(SQLSMALLINT completionType, bool keep) override;
    // Cursor attributes cannot be set now (HY011).
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

protected:
    // Also flags the statement as prepared by SQLPrepare.
    StatementStatePrepared(Statement* statement, int stateNumber);
};
}
}
