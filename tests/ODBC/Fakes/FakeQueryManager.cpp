/*
 * Runs queries by script instead of against data. Install clears the script and registers makers;
 * the data engine's Prepare supplies an executor, which a maker wraps in a query manager that is
 * also the statement's ODBC executor. Managers, engines and results read the same global script,
 * mostly at the moment of the call, so a test can change it between steps.
 */
#include "ODBC/Fakes/FakeQueryManager.h"

#include "ODBC/Fakes/FakeDescriptorColumns.h"

#include <sqlext.h>

using namespace Orvex::ODBC::Test;

QueryScript& Orvex::ODBC::Test::Script()
{
    static QueryScript script;
    return script;
}

FakeResult::FakeResult(QueryScript::Kind kind) : m_kind(kind)
{
    // Only a result set gets columns; for other kinds GetSelectColumns returns null.
    if (QueryScript::RESULT_SET == kind)
    {
        m_columns.reset(new DSI::DSIResultSetColumns());
        for (SQLSMALLINT type : Script().columnTypes)
        {
            m_columns->AddColumn(MakeColumn(type, 0, "n"));
        }
    }
}

Orvex::DSI::DSIResultType FakeResult::GetResultType()
{
    return (QueryScript::RESULT_SET == m_kind) ? DSI::RESULT_RESULT_SET : DSI::RESULT_ROW_COUNT;
}

Orvex::DSI::IQueryExecutor* FakeDataEngine::Prepare(const Support::orvex_wstring&)
{
    // Failure is tried before the executor hook, so when both are set and the first throws, no
    // executor is made.
    if (Script().prepareFails)
    {
        Script().prepareFails();
    }
    if (Script().makeExecutor)
    {
        return Script().makeExecutor();
    }
    return new FakeDSIQueryExecutor();
}

Orvex::DSI::IResult* FakeDataEngine::MakeNewMetadataResult(
    DSI::DSIMetadataTableID table,
    const std::vector<Support::Variant>& arguments,
    const Support::orvex_wstring& escape,
    const Support::orvex_wstring& quote,
    bool isMetadataId)
{
    // Only the latest request is kept; each call overwrites the one before.
    Script().metadataTable = static_cast<int>(table);
    Script().metadataArguments = arguments;
    Script().metadataEscape = escape.GetAsUTF8();
    Script().metadataQuote = quote.GetAsUTF8();
    Script().metadataIsId = isMetadataId;
    return new FakeResult(QueryScript::RESULT_SET);
}

// Copies the list of further results, so later script changes affect only managers made
// afterwards. The executor passes into this object's ownership.
FakeQueryManager::FakeQueryManager(Statement* statement, DSI::IQueryExecutor* executor, QueryScript::Kind kind) :
    QueryManager(statement), QueryExecutor(executor, statement), m_executor(executor), m_moreResults(Script().moreResults)
{
    if (QueryScript::NO_RESULT != kind)
    {
        m_result.reset(new FakeResult(kind));
    }
    ++Script().livingManagers;
}

FakeQueryManager::~FakeQueryManager()
{
    --Script().livingManagers;
}

void FakeQueryManager::Install()
{
    // Also zeroes the living counts, so no manager or engine may outlive an Install: one destroyed
    // afterwards would take its count to -1. Script settings must follow this call, or they are
    // lost.
    Script() = QueryScript();
    QueryManager::SetMakers(
        [](Statement* statement, DSI::IQueryExecutor* executor) -> QueryManager* {
            // The prepared kind is read when a manager is made, not when the maker is installed.
            return new FakeQueryManager(statement, executor, Script().prepared);
        },
        [](Statement* statement, int, const std::vector<Support::Variant>&) -> QueryManager* {
            return new FakeQueryManager(statement, new FakeDSIQueryExecutor(), QueryScript::RESULT_SET);
        });
}

SQLRETURN FakeQueryManager::FetchRowset(SQLSMALLINT, SQLLEN, SQLULEN, SQLUSMALLINT*, SQLULEN*)
{
    // One row, then the end.
    ++m_row;
    // After InitializeCursor the first call moves the row to 1 and succeeds; the second makes it 2
    // and reports no data, as do later calls.
    return (1 == m_row) ? SQL_SUCCESS : SQL_NO_DATA;
}

bool FakeQueryManager::MoveToNextResult()
{
    // With one further result scripted, the first call installs it and returns true; the second
    // drops it and returns false, leaving no current result.
    if (m_moreResults.empty())
    {
        m_result.reset();
        return false;
    }
    m_result.reset(new FakeResult(m_moreResults.front()));
    m_moreResults.erase(m_moreResults.begin());
    return true;
}

bool FakeQueryManager::FindNextNeedDataParam()
{
    // Reset loads the count from the script. With two parameters waiting, the calls answer true,
    // true, then false.
    if (0 == m_pendingParameters)
    {
        return false;
    }
    --m_pendingParameters;
    return true;
}

SQLRETURN FakeQueryManager::Execute()
{
    ++Script().executions;
    // Runs while the previous result is still current. If the hook throws, that result stays,
    // though the execution has been counted.
    if (Script().duringExecute)
    {
        Script().duringExecute();
    }
    m_result.reset((QueryScript::NO_RESULT == Script().executed) ? nullptr : new FakeResult(Script().executed));
    return SQL_SUCCESS;
}

void FakeQueryManager::PutData(SQLPOINTER, SQLLEN)
{
    if (Script().duringPutData)
    {
        Script().duringPutData();
    }
}
