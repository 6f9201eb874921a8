/*
 * Declares the state for running asynchronous work, adding just its number to the asynchronous
 * group.
 */
#pragma once

#include "ODBC/Statement/StatementStateAsync.h"

namespace Orvex
{
namespace ODBC
{
// S11: asynchronous execution running.
class StatementState11 : public StatementStateAsync
{
public:
    explicit StatementState11(Statement* statement) : StatementStateAsync(statement, 11) {}
};
}
}
