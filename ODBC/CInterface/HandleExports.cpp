// Handle allocation and release, transactions and environment attributes.
#include "ODBC/CInterface/ExportFrame.h"
#include "Support/Platform.h"

#include <string>

using namespace Orvex::ODBC;

namespace
{
// The environment could not be made: there is no handle to post on, so the
// reason goes to standard error.
SQLRETURN EnvironmentNotAllocated(const std::string& reason)
{
    // Joining the strings allocates and can throw, for instance when memory is already short; the
    // fallback then prints a fixed text without the reason.
    try
    {
        Orvex::Support::Platform::LogToStdErr("[ODBC] Failed to allocate environment handle: " + reason);
    }
    catch (...)
    {
        Orvex::Support::Platform::LogToStdErr("[ODBC] Unknown error.");
    }
    return SQL_ERROR;
}

// Finds the object a handle-type argument names and runs call on it in the
// frame; an unknown handle type is SQL_ERROR.
template <unsigned Clauses, typename EnvCall, typename DbcCall, typename StmtCall, typename DescCall>
SQLRETURN ByHandleType(
    SQLSMALLINT handleType,
    void* handle,
    std::int32_t functionId,
    const char* name,
    EnvCall&& onEnvironment,
    DbcCall&& onConnection,
    StmtCall&& onStatement,
    DescCall&& onDescriptor)
{
    // The type argument selects the class under which Run looks the handle up, so a handle of
    // another kind is meant to fail that lookup and not reach the wrong callback.
    switch (handleType)
    {
    case SQL_HANDLE_ENV:
        return ExportFrame::Run<Environment, Clauses>(handle, functionId, name, onEnvironment);
    case SQL_HANDLE_DBC:
        return ExportFrame::Run<Connection, Clauses>(handle, functionId, name, onConnection);
    case SQL_HANDLE_STMT:
        return ExportFrame::Run<Statement, Clauses>(handle, functionId, name, onStatement);
    case SQL_HANDLE_DESC:
        return ExportFrame::Run<Descriptor, Clauses>(handle, functionId, name, onDescriptor);
    default:
    {
        // Run is not entered for an unknown type, so this object exists only to raise the
        // returning event when the scope ends.
        EventHandlerHelper events(functionId, Driver::s_dsiEventHandler);
        return SQL_ERROR;
    }
    }
}
}

ORVEX_EXPORT SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle, SQLHANDLE* OutputHandle)
{
    Driver* driver = Driver::GetDriver();
    // Both start-up checks write to standard error because the driver's log cannot be relied on
    // yet. They return before an EventHandlerHelper exists, so these failures raise no event.
    if (!driver->IsInitialized())
    {
        Orvex::Support::Platform::LogToStdErr("[ODBC] Failed to initialize Driver.");
        return SQL_ERROR;
    }
    if (nullptr == driver->GetDSILog())
    {
        Orvex::Support::Platform::LogToStdErr(
            "[ODBC] Failed to initialize IDriver log, check that a non-null log is being return for your IDriver instance.");
        return SQL_ERROR;
    }
    SQLRETURN rc = SQL_ERROR;
    switch (HandleType)
    {
    case SQL_HANDLE_ENV:
    {
        // An environment has no parent handle to look up, so Run does not fit and its steps are
        // written out here. Only the returning event is raised.
        EventHandlerHelper events(SQL_API_SQLALLOCHANDLE, Driver::s_dsiEventHandler);
        try
        {
            Orvex::Support::ILogger* log = ExportFrame::Enter("SQLAllocHandle");
            // A new environment has no owner, so the input handle must be null; another value
            // answers SQL_INVALID_HANDLE before anything is created.
            if (nullptr != InputHandle)
            {
                return ExportFrame::InvalidHandle(log, "SQLAllocHandle", "Invalid non-null handle.");
            }
            return driver->CreateEnvironment(OutputHandle);
        }
        catch (Orvex::Support::ErrorException& error)
        {
            // Passes on the exception's own text, while anything else that is thrown is reported
            // as GenErr.
            return EnvironmentNotAllocated(error.GetMessageKeyOrText().GetAsUTF8());
        }
        catch (...)
        {
            return EnvironmentNotAllocated("GenErr");
        }
    }
    case SQL_HANDLE_DBC:
        // A connection is allocated by its environment, so InputHandle is looked up as one. An
        // exception is posted there as the general HY000 error, because the default clauses catch
        // everything alike.
        rc = ExportFrame::Run<Environment>(InputHandle, SQL_API_SQLALLOCHANDLE, "SQLAllocHandle", [&](Environment& e) {
            return e.SQLAllocHandle(HandleType, InputHandle, OutputHandle);
        });
        break;
    case SQL_HANDLE_STMT:
    case SQL_HANDLE_DESC:
        // Statements and descriptors share this case since both are allocated by a connection;
        // HandleType tells it which one to make.
        rc = ExportFrame::Run<Connection>(InputHandle, SQL_API_SQLALLOCHANDLE, "SQLAllocHandle", [&](Connection& c) {
            return c.SQLAllocHandle(HandleType, InputHandle, OutputHandle);
        });
        break;
    default:
    {
        // No owner is asked: an unknown kind leaves no record anywhere.
        EventHandlerHelper events(SQL_API_SQLALLOCHANDLE, Driver::s_dsiEventHandler);
        return SQL_ERROR;
    }
    }
    // A refused allocation must not leave the caller a stale handle value.
    if ((SQL_ERROR == rc) && (nullptr != OutputHandle))
    {
        *OutputHandle = nullptr;
    }
    return rc;
}

ORVEX_EXPORT SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle)
{
    // Environments go directly to the driver, which holds them. A failure here is neither logged
    // nor posted and shows only as SQL_ERROR.
    if (SQL_HANDLE_ENV == HandleType)
    {
        EventHandlerHelper events(SQL_API_SQLFREEHANDLE, Driver::s_dsiEventHandler);
        try
        {
            ExportFrame::Enter("SQLFreeHandle");
            return Driver::s_driver.FreeEnvironment(Handle);
        }
        catch (...)
        {
            return SQL_ERROR;
        }
    }
    // Each object is released through its parent: a connection by its environment, a statement or
    // descriptor by its connection. The callbacks must not touch their argument after that call,
    // as the object may be gone. On an exception, Report looks the handle up again and does not
    // reuse the reference.
    return ByHandleType<CATCH_ALL_ONLY>(
        HandleType,
        Handle,
        SQL_API_SQLFREEHANDLE,
        "SQLFreeHandle",
        [](Environment&) { return SQL_INVALID_HANDLE; },
        [&](Connection& c) { return c.GetParentEnvironment()->SQLFreeHandle(HandleType, Handle); },
        [&](Statement& s) { return s.GetParentConnection()->SQLFreeHandle(HandleType, Handle); },
        [&](Descriptor& d) { return d.GetParentConnection()->SQLFreeHandle(HandleType, Handle); });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLEndTran(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT CompletionType)
{
    if (SQL_HANDLE_ENV == HandleType)
    {
        // The environment's own method is called here, and the connection's below, so how far the
        // transaction reaches follows from the handle type.
        return ExportFrame::Run<Environment>(Handle, SQL_API_SQLENDTRAN, "SQLEndTran", [&](Environment& e) {
            return e.SQLEndTran(HandleType, Handle, CompletionType);
        });
    }
    if (SQL_HANDLE_DBC == HandleType)
    {
        return ExportFrame::Run<Connection>(Handle, SQL_API_SQLENDTRAN, "SQLEndTran", [&](Connection& c) {
            return c.SQLEndTran(HandleType, Handle, CompletionType);
        });
    }
    // Only environments and connections end transactions: any other kind
    // must not reach a connection, even when the handle is one.
    EventHandlerHelper events(SQL_API_SQLENDTRAN, Driver::s_dsiEventHandler);
    // Enter and the log call may throw; the catch gives the same SQL_INVALID_HANDLE, so the answer
    // does not depend on logging.
    try
    {
        return ExportFrame::InvalidHandle(ExportFrame::Enter("SQLEndTran"), "SQLEndTran", "Invalid handle.");
    }
    catch (...)
    {
        return SQL_INVALID_HANDLE;
    }
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER StringLength)
{
    // Value and StringLength pass through unread; checking them against the attribute is left to
    // the environment.
    return ExportFrame::Run<Environment>(EnvironmentHandle, SQL_API_SQLSETENVATTR, "SQLSetEnvAttr", [&](Environment& e) {
        return e.SQLSetEnvAttr(Attribute, Value, StringLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetEnvAttr(
    SQLHENV EnvironmentHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER BufferLength, SQLINTEGER* StringLength)
{
    // There is no narrowing step as in the diagnostic exports: the buffer and both lengths reach
    // the environment unchanged.
    return ExportFrame::Run<Environment>(EnvironmentHandle, SQL_API_SQLGETENVATTR, "SQLGetEnvAttr", [&](Environment& e) {
        return e.SQLGetEnvAttr(Attribute, Value, BufferLength, StringLength);
    });
}
