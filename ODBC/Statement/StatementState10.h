/*
 * Declares the state between the first piece sent for a parameter and the SQLParamData call that
 * moves on.
 */
#pragma once

#include "ODBC/Statement/StatementStateNeedData.h"

namespace Orvex
{
namespace ODBC
{
// S10: data is being sent.
class StatementState10 : public StatementStateNeedData
{
public:
    // The source decides how the exchange ends.
    StatementState10(Statement* statement, NeedDataSource source) : StatementStateNeedData(statement, 10, source) {}

    StatementStateResult SQLParamData(SQLPOINTER* value) override;
    StatementStateResult SQLPutData(SQLPOINTER data, SQLLEN length) override;
};
}
}
