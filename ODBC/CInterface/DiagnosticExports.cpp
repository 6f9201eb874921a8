// Diagnostic exports: they read the records of any handle and never post one.
#include "ODBC/CInterface/CInterfaceUtilities.h"
#include "ODBC/CInterface/ExportFrame.h"

#include <cstring>
#include <string>

using namespace Orvex::ODBC;

namespace
{
// Asks the driver for the handle as the kind the caller names instead of casting it, so a wrong
// type cannot reinterpret one object as another. Null stands for both an unknown handle and an
// unknown handle type. The pointer is borrowed from the object and must not be kept after the
// call.
DiagManager* FindDiagManager(SQLSMALLINT handleType, void* handle)
{
    Driver& driver = Driver::s_driver;
    switch (handleType)
    {
    case SQL_HANDLE_ENV:
    {
        Environment* environment = driver.GetEnvironment(handle);
        return (nullptr == environment) ? nullptr : &environment->GetDiagManager();
    }
    case SQL_HANDLE_DBC:
    {
        Connection* connection = driver.GetConnection(handle);
        return (nullptr == connection) ? nullptr : &connection->GetDiagManager();
    }
    case SQL_HANDLE_STMT:
    {
        Statement* statement = driver.GetStatement(handle);
        return (nullptr == statement) ? nullptr : &statement->GetDiagManager();
    }
    case SQL_HANDLE_DESC:
    {
        Descriptor* descriptor = driver.GetDescriptor(handle);
        return (nullptr == descriptor) ? nullptr : &descriptor->GetDiagManager();
    }
    default:
        return nullptr;
    }
}

// The frame of the diagnostic exports: no start event, failures only logged.
template <typename Call>
SQLRETURN RunOnDiagnostics(
    SQLSMALLINT handleType, void* handle, SQLSMALLINT bufferLength, std::int32_t functionId, const char* name, bool reportsMemory,
    Call&& call)
{
    // Declared outside the try block so that its destructor raises the returning event after a
    // catch clause has finished its report, whichever way the function leaves.
    EventHandlerHelper events(functionId, Driver::s_dsiEventHandler);
    try
    {
        Orvex::Support::ILogger* log = ExportFrame::Enter(name);
        // Tested ahead of the lookup, so a length of -1 with an unknown handle answers SQL_ERROR
        // and not SQL_INVALID_HANDLE.
        if (bufferLength < 0)
        {
            return SQL_ERROR;
        }
        DiagManager* diag = FindDiagManager(handleType, handle);
        if (nullptr == diag)
        {
            return ExportFrame::InvalidHandle(log, name, "Invalid handle.");
        }
        // Nothing is cleared here before the call, because the records to be read are the ones an
        // earlier call left on the handle.
        return call(*diag);
    }
    catch (std::bad_alloc&)
    {
        // The narrow exports pass true for reportsMemory and log HY001 here, while the wide ones
        // pass false and log HY000.
        Orvex::Support::ErrorException error(
            reportsMemory ? Orvex::Support::DIAG_HY001 : Orvex::Support::DIAG_HY000, Orvex::Support::ODBC_COMPONENT_ID,
            reportsMemory ? "MemAllocErr" : "GenErr");
        // The null handle keeps Report away from the caller's object, whose records it would
        // otherwise clear and replace with this error.
        return ExportFrame::Report<Environment>(nullptr, name, error);
    }
    catch (...)
    {
        // An ErrorException thrown by call ends here too, so the log shows the general HY000 error
        // and not the original one.
        return ExportFrame::ReportGeneral<Environment>(nullptr, name);
    }
}
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetDiagRecW(
    SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber, SQLWCHAR* Sqlstate, SQLINTEGER* NativeError, SQLWCHAR* MessageText,
    SQLSMALLINT BufferLength, SQLSMALLINT* TextLength)
{
    return RunOnDiagnostics(HandleType, Handle, BufferLength, SQL_API_SQLGETDIAGREC, "SQLGetDiagRecW", false, [&](DiagManager& diag) {
        return diag.SQLGetDiagRecW(RecNumber, Sqlstate, NativeError, MessageText, BufferLength, TextLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetDiagRec(
    SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber, SQLCHAR* Sqlstate, SQLINTEGER* NativeError, SQLCHAR* MessageText,
    SQLSMALLINT BufferLength, SQLSMALLINT* TextLength)
{
    return RunOnDiagnostics(HandleType, Handle, BufferLength, SQL_API_SQLGETDIAGREC, "SQLGetDiagRec", true, [&](DiagManager& diag) {
        // Holds the wide SQLSTATE until it can be narrowed: five characters and a terminator use
        // six of the seven zeroed units.
        CInterfaceUtilities::WideBuffer state(7 * CInterfaceUtilities::WideUnitSize(), 0);
        SQLRETURN rc = CInterfaceUtilities::OutputInCharacters<SQLSMALLINT>(
            nullptr, MessageText, BufferLength, TextLength, false, true, [&](SQLWCHAR* out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                return diag.SQLGetDiagRecW(
                    RecNumber, (nullptr == Sqlstate) ? nullptr : reinterpret_cast<SQLWCHAR*>(state.data()), NativeError, out, capacity,
                    length);
            });
        // Sqlstate is filled only after a successful read; on SQL_NO_DATA or an error the caller's
        // bytes stay as they were.
        if (SQL_SUCCEEDED(rc) && (nullptr != Sqlstate))
        {
            bool truncated = false;
            // Six bytes hold the five characters and a terminator. A count other than five turns
            // the whole call into SQL_ERROR.
            if (5 != CInterfaceUtilities::NarrowOutput(state, Sqlstate, 6, truncated))
            {
                return static_cast<SQLRETURN>(SQL_ERROR);
            }
        }
        return rc;
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetDiagFieldW(
    SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber, SQLSMALLINT DiagIdentifier, SQLPOINTER DiagInfo,
    SQLSMALLINT BufferLength, SQLSMALLINT* StringLength)
{
    return RunOnDiagnostics(HandleType, Handle, BufferLength, SQL_API_SQLGETDIAGFIELD, "SQLGetDiagFieldW", false, [&](DiagManager& diag) {
        return diag.SQLGetDiagFieldW(RecNumber, DiagIdentifier, DiagInfo, BufferLength, StringLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetDiagField(
    SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber, SQLSMALLINT DiagIdentifier, SQLPOINTER DiagInfo,
    SQLSMALLINT BufferLength, SQLSMALLINT* StringLength)
{
    return RunOnDiagnostics(HandleType, Handle, BufferLength, SQL_API_SQLGETDIAGFIELD, "SQLGetDiagField", true, [&](DiagManager& diag) {
        // A field that is not a string needs no narrowing, so the wide implementation works
        // directly on the caller's memory.
        if (!CInterfaceUtilities::IsStringDiagField(DiagIdentifier))
        {
            return diag.SQLGetDiagFieldW(RecNumber, DiagIdentifier, DiagInfo, BufferLength, StringLength);
        }
        return CInterfaceUtilities::OutputInBytes<SQLSMALLINT>(
            nullptr, DiagInfo, BufferLength, StringLength, [&](SQLPOINTER out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                return diag.SQLGetDiagFieldW(RecNumber, DiagIdentifier, out, capacity, length);
            });
    });
}
