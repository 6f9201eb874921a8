#pragma once

#include "ODBC/Statement/StatementState.h"
#include "ODBC/Statement/NeedDataSource.h"

namespace Orvex
{
namespace ODBC
{
// The data-at-execution group (S8 to S10).
class StatementStateNeedData : public StatementState
{
public:
    std::unique_ptr<StatementState> SQLCancel() override;
    // Cursor attributes HY011, all others HY010.
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

    NeedDataSource GetSource() const { return m_source; }

protected:
    StatementStateNeedData(Statement* statement, int stateNumber, NeedDataSource source) :
        StatementState(statement, stateNumber), m_source(source)
    {
    }

    // The state before data at execution was entered.
    std::unique_ptr<StatementState> MakeNewLeaveNeedDataState();

    // After a failure: the executor is cancelled and the statement leaves.
    StatementStateResult Leave(const char* className, const char* functionName);

private:
    NeedDataSource m_source;
};
}
}
