#pragma once

#include <sql.h>

namespace Orvex
{
namespace ODBC
{
// The execution side of a query manager as the statement states use it: the
// ODBC layer's wrapper around the DSI query executor.
class QueryExecutor
{
public:
    virtual ~QueryExecutor() = default;

    // Before an execution: forgets the previous one's data-at-execution state.
    virtual void Reset() = 0;

    // Throws when the bound parameters cannot be converted.
    virtual void CheckExecuteErrors() = 0;

    // True when a parameter still waits for data at execution.
    virtual bool FindNextNeedDataParam() = 0;

    // SQL_SUCCESS or SQL_NO_DATA; throws on errors.
    virtual SQLRETURN Execute() = 0;

    // The application's data pointer of the parameter that needs data.
    virtual SQLPOINTER GetNeedDataPtr() = 0;

    virtual void PutData(SQLPOINTER data, SQLLEN length) = 0;

    virtual void CancelExecute() = 0;
};
}
}
