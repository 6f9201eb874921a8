#pragma once

#include "ODBC/Statement/StatementStateNeedData.h"

namespace Orvex
{
namespace ODBC
{
// S9: a parameter was named, no SQLPutData yet.
class StatementState9 : public StatementStateNeedData
{
public:
    StatementState9(Statement* statement, NeedDataSource source) : StatementStateNeedData(statement, 9, source) {}

    StatementStateResult SQLPutData(SQLPOINTER data, SQLLEN length) override;
};
}
}
