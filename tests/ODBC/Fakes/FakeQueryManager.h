#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IDataEngine.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "ODBC/Statement/QueryExecutor.h"
#include "ODBC/Statement/QueryManager.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::ODBC::Test
{
// What the next query managers and their executions do.
struct QueryScript
{
    enum Kind
    {
        NO_RESULT,
        ROW_COUNT,
        RESULT_SET
    };

    // The result a prepare describes and an execution produces.
    Kind prepared = ROW_COUNT;
    Kind executed = ROW_COUNT;
    // Parameters that wait for data at execution, per execution.
    int needDataParameters = 0;
    // The SQL types of a result set's columns, all named "n".
    std::vector<SQLSMALLINT> columnTypes = {SQL_INTEGER};
    // What the prepared statement reports as its parameter count.
    SQLUSMALLINT parameters = 0;
    // Results after the first one.
    std::vector<Kind> moreResults;
    // Describes the prepared statement's parameters when set.
    std::function<void(DSI::IParameterManager*)> populateParameters;
    // Thrown by Prepare of the data engine when set.
    std::function<void()> prepareFails;
    // Makes the executors the data engine's Prepare returns, when set.
    std::function<DSI::IQueryExecutor*()> makeExecutor;
    // Run inside Execute and PutData, before they return.
    std::function<void()> duringExecute;
    std::function<void()> duringPutData;
    int executions = 0;
    int cancels = 0;
    int livingEngines = 0;
    int livingManagers = 0;
    // The last metadata request of a data engine; -1 before any.
    int metadataTable = -1;
    std::vector<Support::Variant> metadataArguments;
    std::string metadataEscape;
    std::string metadataQuote;
    bool metadataIsId = false;
};

// The process's script, reset by Install.
QueryScript& Script();

// A result of a kind; a result set has the script's columns.
class FakeResult : public DSI::IResult
{
public:
    explicit FakeResult(QueryScript::Kind kind);

    void CloseCursor() override {}
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }
    bool RetrieveData(std::uint16_t, Support::SqlData*, std::intptr_t, std::intptr_t) override { return false; }
    void MarkCell(std::uint16_t) override {}
    DSI::DSIResultType GetResultType() override;
    bool HasRowCount() override { return QueryScript::RESULT_SET != m_kind; }
    std::uintptr_t GetRowCount() override { return 1; }
    DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    void SetCursorType(DSI::DSICursorType) override {}
    void SetFetchRowsetSize(std::uintptr_t) override {}
    bool Move(DSI::DSIDirection, std::intptr_t) override { return false; }

private:
    QueryScript::Kind m_kind;
    std::unique_ptr<DSI::DSIResultSetColumns> m_columns;
};

// A DSI executor that only exists to be owned.
class FakeDSIQueryExecutor : public DSI::IQueryExecutor
{
public:
    void CancelExecute() override {}
    void ClearCancel() override {}
    void PopulateParameters(DSI::IParameterManager* manager) override
    {
        if (Script().populateParameters)
        {
            Script().populateParameters(manager);
        }
    }
    void PushParamData(unsigned int, DSI::IParameterSource*) override {}
    void FinalizePushedParamData() override {}
    void Execute(Support::IWarningListener*, DSI::IParameterSetIter*, DSI::IParameterSetIter*, DSI::IParameterSetStatusSet*) override {}
    DSI::IResults* GetResults() override { return nullptr; }
    std::uint16_t GetNumParams() override { return 0; }
};

// A data engine whose prepares make FakeDSIQueryExecutors; counts the living ones.
class FakeDataEngine : public DSI::IDataEngine
{
public:
    FakeDataEngine() { ++Script().livingEngines; }
    ~FakeDataEngine() override { --Script().livingEngines; }

    // Records the request in the script and answers with a result set.
    DSI::IResult* MakeNewMetadataResult(
        DSI::DSIMetadataTableID table,
        const std::vector<Support::Variant>& arguments,
        const Support::orvex_wstring& escape,
        const Support::orvex_wstring& quote,
        bool isMetadataId) override;

    DSI::IQueryExecutor* Prepare(const Support::orvex_wstring&) override;

    void SetDirectExecute() override {}
};

// A query manager and executor that follow the script.
class FakeQueryManager : public QueryManager, public QueryExecutor
{
public:
    // Owns the executor, which must not be null.
    FakeQueryManager(Statement* statement, DSI::IQueryExecutor* executor, QueryScript::Kind kind);
    ~FakeQueryManager() override;

    // Makes these the query managers of SQL statements and catalog calls.
    static void Install();

    QueryExecutor* GetQueryExecutor() override { return this; }
    DSI::IResult* GetCurrentResult() override { return m_result.get(); }
    SQLUSMALLINT GetNumParams() override { return Script().parameters; }
    void InitializeCursor() override { m_row = 0; }
    SQLRETURN FetchRowset(SQLSMALLINT, SQLLEN, SQLULEN, SQLUSMALLINT*, SQLULEN*) override;
    void CloseCursor() override {}
    bool MoveToNextResult() override;
    void CancelOperation() override { ++Script().cancels; }
    SQLULEN GetCursorRow() override { return m_row; }
    bool IsCursorOnValidRow() override { return 1 == m_row; }
    void GetData(SQLUSMALLINT, Support::SqlCData*, SQLLEN*) override {}

    void Reset() override { m_pendingParameters = Script().needDataParameters; }
    void CheckExecuteErrors() override {}
    bool FindNextNeedDataParam() override;
    SQLRETURN Execute() override;
    SQLPOINTER GetNeedDataPtr() override { return &m_parameterBuffer; }
    void PutData(SQLPOINTER, SQLLEN) override;
    void CancelExecute() override { ++Script().cancels; }

protected:
    void DoCancelOperation() override { ++Script().cancels; }

private:
    std::unique_ptr<DSI::IQueryExecutor> m_executor;
    std::unique_ptr<FakeResult> m_result;
    std::vector<QueryScript::Kind> m_moreResults;
    int m_pendingParameters = 0;
    bool m_isFirstParameter = true;
    SQLULEN m_row = 0;
    int m_parameterBuffer = 0;
};
}
