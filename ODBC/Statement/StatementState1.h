/*
 * Declares the state of a statement without work, overriding the three calls that can give it
 * some.
 */
#pragma once

#include "ODBC/Statement/StatementStateAllocated.h"

namespace Orvex
{
namespace ODBC
{
// S1: allocated.
class StatementState1 : public StatementStateAllocated
{
public:
    // The base constructor also clears the prepared flag and drops the query manager.
    explicit StatementState1(Statement* statement);

    StatementStateResult SQLPrepareW(SQLWCHAR* text, SQLINTEGER length) override;
    StatementStateResult SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length) override;
    StatementStateResult ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments) override;
};
}
}
