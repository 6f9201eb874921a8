#pragma once

#include "ODBC/Statement/StatementStatePrepared.h"

namespace Orvex
{
namespace ODBC
{
// S2: prepared, no result set expected.
class StatementState2 : public StatementStatePrepared
{
public:
    explicit StatementState2(Statement* statement);

    StatementStateResult SQLExecute() override;
};
}
}
