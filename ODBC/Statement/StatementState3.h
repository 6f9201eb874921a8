#pragma once

#include "ODBC/Statement/StatementStatePrepared.h"

namespace Orvex
{
namespace ODBC
{
// S3: prepared, a result set expected.
class StatementState3 : public StatementStatePrepared
{
public:
    explicit StatementState3(Statement* statement);

    StatementStateResult SQLExecute() override;
};
}
}
