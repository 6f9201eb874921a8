/*
 * Connects the cursor handling of the base class to the results of one DSI executor, which it asks
 * anew on each call instead of keeping a result pointer.
 */
#include "ODBC/Statement/SQLQueryManager.h"

#include "DSI/IQueryExecutor.h"
#include "DSI/IResults.h"
#include "ODBC/Statement/QueryExecutor.h"

using namespace Orvex::ODBC;

// m_executor is initialized first, so it already owns the executor and frees it if making the
// QueryExecutor throws.
SQLQueryManager::SQLQueryManager(DSI::IQueryExecutor* executor, Statement* statement)
    : QueryManager(statement), m_executor(executor), m_queryExecutor(new QueryExecutor(executor, statement))
{
}

SQLQueryManager::~SQLQueryManager()
{
    // The cursor reads the executor's result, so it goes first.
    CloseCursor();
    m_executor.reset();
}

QueryExecutor* SQLQueryManager::GetQueryExecutor()
{
    return m_queryExecutor.get();
}

Orvex::DSI::IResult* SQLQueryManager::GetCurrentResult()
{
    DSI::IResults* results = m_executor->GetResults();
    return (nullptr == results) ? nullptr : results->GetCurrentResult();
}

bool SQLQueryManager::MoveToNextResult()
{
    // The cursor reads the current result, so it must be gone before Next moves on.
    CloseCursor();
    DSI::IResults* results = m_executor->GetResults();
    return (nullptr != results) && results->Next();
}

SQLUSMALLINT SQLQueryManager::GetNumParams()
{
    return m_executor->GetNumParams();
}

void SQLQueryManager::DoCancelOperation()
{
    m_executor->CancelExecute();
}
