#pragma once

#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <sql.h>

#include <vector>

namespace Orvex
{
namespace ODBC
{
class Connection;
class DiagManager;

// The statement object behind a statement handle, as the connection and its
// states use it. Only this interface exists so far: statement objects are
// made through the creator installed with SetCreator, and without one,
// allocating a statement fails with "FuncNotSupported".
class Statement
{
public:
    typedef Statement* (*Creator)(void* handle, Connection* connection);

    virtual ~Statement() = default;

    // A new statement owned by the caller.
    static Statement* Create(void* handle, Connection* connection);

    static void SetCreator(Creator creator);

    // The handle the statement was made with.
    virtual void* GetHandle() = 0;

    virtual DiagManager& GetDiagManager() = 0;

    virtual Connection* GetParentConnection() = 0;

    virtual bool HasCursor() = 0;

    virtual Support::orvex_wstring GetCursorName() = 0;

    virtual void SetCursorName(const Support::orvex_wstring& name) = 0;

    // A transaction of the connection ended (SQL_COMMIT or SQL_ROLLBACK).
    virtual void EndTransaction(SQLSMALLINT completionType, bool keep) = 0;

    virtual SQLRETURN SQLPrepareW(SQLWCHAR* text, SQLINTEGER length) = 0;

    virtual SQLRETURN SQLExecute() = 0;

    virtual SQLRETURN SQLExecDirectW(SQLWCHAR* text, SQLINTEGER length) = 0;

    virtual SQLRETURN SQLMoreResults() = 0;

    // May run on another thread while a call of the statement runs.
    virtual SQLRETURN SQLCancel() = 0;

    virtual SQLRETURN SQLCloseCursor() = 0;

    virtual SQLRETURN SQLFreeStmt(SQLUSMALLINT option) = 0;

    virtual SQLRETURN ExecuteCatalogFunction(int functionId, const std::vector<Support::Variant>& arguments) = 0;
};
}
}
