/*
 * A query manager whose current result is lent by the test, leaving cursor behaviour to the base
 * and counting cancels.
 */
#pragma once

#include "DSI/IResult.h"
#include "ODBC/Statement/QueryManager.h"

namespace Orvex::ODBC::Test
{
// Only the base's own cursor handling, over a result the test keeps.
class CursorOnlyQueryManager : public QueryManager
{
public:
    CursorOnlyQueryManager(Statement* statement, DSI::IResult* result) : QueryManager(statement), m_result(result) {}

    // Closing here, not in the base destructor, lets virtual calls still reach this class's
    // GetCurrentResult.
    ~CursorOnlyQueryManager() override { CloseCursor(); }

    QueryExecutor* GetQueryExecutor() override { return nullptr; }
    DSI::IResult* GetCurrentResult() override { return m_result; }

    int cancels = 0;

protected:
    void DoCancelOperation() override { ++cancels; }

private:
    DSI::IResult* m_result;
};
}
