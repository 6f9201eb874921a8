/*
 * Declares the state for cancelled asynchronous work, adding just its number to the asynchronous
 * group.
 */
#pragma once

#include "ODBC/Statement/StatementStateAsync.h"

namespace Orvex
{
namespace ODBC
{
// S12: asynchronous execution cancelled.
class StatementState12 : public StatementStateAsync
{
public:
    explicit StatementState12(Statement* statement) : StatementStateAsync(statement, 12) {}
};
}
}
