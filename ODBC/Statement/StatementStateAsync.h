#pragma once

#include "ODBC/Statement/StatementState.h"

namespace Orvex
{
namespace ODBC
{
// The asynchronous group (S11, S12); no call of this driver enters it.
class StatementStateAsync : public StatementState
{
public:
    // Cursor attributes HY011, all others HY010.
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

protected:
    StatementStateAsync(Statement* statement, int stateNumber) : StatementState(statement, stateNumber) {}
};
}
}
