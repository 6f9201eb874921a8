/*
 * Declares the state entered when an execution asks for data, keeping the source for the states
 * that follow.
 */
#pragma once

#include "ODBC/Statement/StatementStateNeedData.h"

namespace Orvex
{
namespace ODBC
{
// S8: needs data, SQLParamData not yet called.
class StatementState8 : public StatementStateNeedData
{
public:
    StatementState8(Statement* statement, NeedDataSource source) : StatementStateNeedData(statement, 8, source) {}

    StatementStateResult SQLParamData(SQLPOINTER* value) override;
};
}
}
