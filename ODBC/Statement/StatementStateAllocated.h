#pragma once

#include "ODBC/Statement/StatementState.h"

namespace Orvex
{
namespace ODBC
{
// The allocated group (S1): nothing prepared, no result.
class StatementStateAllocated : public StatementState
{
public:
    StatementStateAllocated(Statement* statement, int stateNumber);
};
}
}
