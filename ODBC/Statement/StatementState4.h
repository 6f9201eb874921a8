/*
 * Declares the executed state without a cursor, whose behaviour comes from the executed group.
 */
#pragma once

#include "ODBC/Statement/StatementStateExecuted.h"

namespace Orvex
{
namespace ODBC
{
// S4: executed, no result set.
class StatementState4 : public StatementStateExecuted
{
public:
    explicit StatementState4(Statement* statement) : StatementStateExecuted(statement, 4) {}
};
}
}
