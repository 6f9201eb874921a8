#pragma once

#include "Support/Variant.h"

#include <sql.h>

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
// the current result, its cursor and the executor. The states use only this
// interface; the makers are installed by the code that implements it.
class QueryManager
{
public:
    typedef QueryManager* (*SQLMaker)(Statement* statement, DSI::IQueryExecutor* executor);
    typedef QueryManager* (*CatalogMaker)(Statement* statement, int functionId, const std::vector<Support::Variant>& arguments);

    virtual ~QueryManager() = default;

    // A new manager over a prepared executor, which it owns; HYC00
    // "FuncNotSupported" while no maker is installed.
    static QueryManager* MakeSQLQueryManager(Statement* statement, DSI::IQueryExecutor* executor);

    // A new manager over a catalog function's result; HYC00 "FuncNotSupported"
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

    // Opens the forward-only cursor on the current result.
    virtual void InitializeCursor() = 0;

    virtual SQLRETURN FetchRowset(
        SQLSMALLINT orientation, SQLLEN offset, SQLULEN rowsetSize, SQLUSMALLINT* rowStatus, SQLULEN* rowsFetched) = 0;

    // Also marks the ARD's bound columns as modified.
    virtual void CloseCursor() = 0;

    // False when there is no further result.
    virtual bool MoveToNextResult() = 0;

    // May run on another thread while a call of the statement runs.
    virtual void CancelOperation() = 0;

    virtual SQLULEN GetCursorRow() = 0;

    virtual bool IsCursorOnValidRow() = 0;

    // NoDataException at the end of the column's data.
    virtual void GetData(SQLUSMALLINT column, Support::SqlCData* target, SQLLEN* lengthOrIndicator) = 0;
};
}
}
