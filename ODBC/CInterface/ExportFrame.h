#pragma once

#include "ODBC/CInterface/EventHandlerHelper.h"
#include "ODBC/CInterface/HandleTraits.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

#include <sql.h>

#include <new>

namespace Orvex
{
namespace ODBC
{
// The catch clauses an export has beyond the catch-all: out of memory
// reported as such, and an ErrorException posted unchanged.
enum ExportClauses : unsigned
{
    CATCH_ALL_ONLY = 0,
    CATCH_MEMORY = 1,
    CATCH_ERROR = 2,
    CATCH_MEMORY_AND_ERROR = 3
};

// The one frame of every export that works on one handle.
class ExportFrame
{
public:
    static constexpr const char* CLASS_NAME = "CInterface";

    // Logs the failure and posts it, alone, on the handle's diagnostics when
    // the handle is still known. Never throws.
    template <typename Object>
    static SQLRETURN Report(void* handle, const char* functionName, Support::ErrorException& error)
    {
        try
        {
            Driver* driver = Driver::GetDriver();
            if (nullptr != driver->GetDSILog())
            {
                driver->GetDSILog()->LogError("", CLASS_NAME, functionName, error);
            }
            Object* object = HandleTraits<Object>::Find(*driver, handle);
            if (nullptr != object)
            {
                object->GetDiagManager().Clear();
                object->GetDiagManager().PostError(error);
            }
        }
        catch (...)
        {
        }
        return SQL_ERROR;
    }

    static Support::ILogger* Enter(const char* functionName)
    {
        Support::ILogger* log = Driver::GetDriver()->GetDSILog();
        if ((nullptr != log) && (log->GetLogLevel() > Support::LOG_DEBUG))
        {
            log->LogFunctionEntrance("", CLASS_NAME, functionName);
        }
        return log;
    }

    static SQLRETURN InvalidHandle(Support::ILogger* log, const char* functionName, const char* text)
    {
        if (nullptr != log)
        {
            log->LogError("", CLASS_NAME, functionName, "%s", text);
        }
        return SQL_INVALID_HANDLE;
    }

    // Runs call(object) on the object behind handle with the frame's steps:
    // events, lazy start-up, entrance trace, lookup, catch clauses.
    template <typename Object, unsigned Clauses = CATCH_ALL_ONLY, typename Call>
    static SQLRETURN Run(void* handle, std::int32_t functionId, const char* functionName, Call&& call)
    {
        EventHandlerHelper events(functionId, Driver::s_dsiEventHandler);
        try
        {
            Support::ILogger* log = Enter(functionName);
            Object* object = HandleTraits<Object>::Find(Driver::s_driver, handle);
            if (nullptr == object)
            {
                return InvalidHandle(log, functionName, HandleTraits<Object>::INVALID_TEXT);
            }
            events.Raise(HandleTraits<Object>::EVENT, HandleTraits<Object>::Counterpart(*object));
            return call(*object);
        }
        catch (Support::ErrorException& error)
        {
            if (0 != (Clauses & CATCH_ERROR))
            {
                return Report<Object>(handle, functionName, error);
            }
            return ReportGeneral<Object>(handle, functionName);
        }
        catch (std::bad_alloc&)
        {
            if (0 != (Clauses & CATCH_MEMORY))
            {
                Support::ErrorException error(Support::DIAG_HY001, Support::ODBC_COMPONENT_ID, "MemAllocErr");
                return Report<Object>(handle, functionName, error);
            }
            return ReportGeneral<Object>(handle, functionName);
        }
        catch (...)
        {
            return ReportGeneral<Object>(handle, functionName);
        }
    }

    template <typename Object>
    static SQLRETURN ReportGeneral(void* handle, const char* functionName)
    {
        try
        {
            Support::ErrorException error(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "GenErr");
            return Report<Object>(handle, functionName, error);
        }
        catch (...)
        {
            return SQL_ERROR;
        }
    }

    // Posts error alone on the object's diagnostics and answers SQL_ERROR:
    // the answer to arguments refused before the object is called.
    template <typename Object>
    static SQLRETURN Refuse(Object& object, Support::ErrorException error)
    {
        object.GetDiagManager().Clear();
        object.GetDiagManager().PostError(error);
        return SQL_ERROR;
    }

    ExportFrame() = delete;
};
}
}

// The linkage of the driver's entry points; the version script keeps them
// the only names the library shows.
#define ORVEX_EXPORT extern "C" __attribute__((visibility("default")))
