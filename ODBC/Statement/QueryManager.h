#pragma once

#include "ODBC/Cursor/Cursor.h"
#include "Support/Variant.h"

#include <sql.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IQueryExecutor;
class IResult;
class IDataEngine;
}
namespace Support
{
class SqlCData;
}
namespace ODBC
{
class QueryExecutor;
class Statement;

// What a statement holds after a prepare, an execution or a catalog call:
// the current result, the forward-only cursor over it, which the manager
// owns, and the executor. The makers are installed by the code that builds
// the concrete managers.
class QueryManager
{
public:
    typedef QueryManager* (*SQLMaker)(Statement* statement, DSI::IQueryExecutor* executor);
    typedef QueryManager* (*CatalogMaker)(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments);

    // A concrete manager whose cursor reads its own results must close the
    // cursor in its destructor before those results go.
    virtual ~QueryManager();

    // A new manager over a prepared executor, which it owns: the installed
    // maker's, else an SQLQueryManager.
    static QueryManager* MakeSQLQueryManager(Statement* statement, DSI::IQueryExecutor* executor);

    // A new manager over a catalog function's result; a CatalogQueryManager
    // while no maker is installed.
    static QueryManager* MakeCatalogQueryManager(
        Statement* statement, int functionId, const std::vector<Support::Variant>& arguments);

    static void SetMakers(SQLMaker sqlMaker, CatalogMaker catalogMaker);

    // Null for a catalog call's manager.
    virtual QueryExecutor* GetQueryExecutor() = 0;

    // Null when there is none.
    virtual DSI::IResult* GetCurrentResult() = 0;

    // The prepared statement's parameter count; none for a catalog result.
    virtual SQLUSMALLINT GetNumParams() { return 0; }

    // False when there is no further result.
    virtual bool MoveToNextResult() { return false; }

    // The operations below stay virtual only so that the statement's tests
    // can stand in for the whole manager.

    // Opens the forward-only cursor on the current result: "NoMoreDataToFetch"
    // without one, "InvalidCursorType" for another cursor type.
    virtual void InitializeCursor();

    // Opens the cursor on the first call.
    virtual SQLRETURN FetchRowset(
        SQLSMALLINT orientation, SQLLEN offset, SQLULEN rowsetSize, SQLUSMALLINT* rowStatus, SQLULEN* rowsFetched);

    // Marks the ARD's bound columns as modified, so that the next cursor
    // rebuilds its bindings, and deletes the cursor.
    virtual void CloseCursor();

    // May run on another thread while a call of the statement runs.
    virtual void CancelOperation() { DoCancelOperation(); }

    // 24000 off a rowset.
    virtual SQLULEN GetCursorRow();

    virtual bool IsCursorOnValidRow();

    // NoDataException at the end of the column's data.
    virtual void GetData(SQLUSMALLINT column, Support::SqlCData* target, SQLLEN* lengthOrIndicator);

protected:
    explicit QueryManager(Statement* statement) : m_statement(statement) {}

    virtual void DoCancelOperation() = 0;

    Statement* m_statement;

private:
    QueryManager(const QueryManager&) = delete;
    QueryManager& operator=(const QueryManager&) = delete;

    std::unique_ptr<Cursor> m_cursor;
};
}
}
