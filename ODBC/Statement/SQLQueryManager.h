#pragma once

#include "ODBC/Statement/QueryManager.h"

#include <memory>

namespace Orvex
{
namespace DSI
{
class IQueryExecutor;
}
namespace ODBC
{
class QueryExecutor;
class Statement;

// The query manager of a prepared or directly executed statement: it owns
// the DSI executor the data engine made and the ODBC executor around it.
class SQLQueryManager : public QueryManager
{
public:
    // Takes the DSI executor, also when the construction fails.
    SQLQueryManager(DSI::IQueryExecutor* executor, Statement* statement);

    ~SQLQueryManager() override;

    QueryExecutor* GetQueryExecutor() override;

    DSI::IResult* GetCurrentResult() override;

    // Closes an open cursor first.
    bool MoveToNextResult() override;

    SQLUSMALLINT GetNumParams() override;

protected:
    // Only the data source is asked to stop: this may run on another thread
    // while the statement's own call still uses the executor's state, which
    // that thread resets itself.
    void DoCancelOperation() override;

private:
    std::unique_ptr<DSI::IQueryExecutor> m_executor;
    std::unique_ptr<QueryExecutor> m_queryExecutor;
};
} // namespace ODBC
} // namespace Orvex
