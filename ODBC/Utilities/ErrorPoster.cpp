/*
 * Rethrows the exception the caller is handling, sorts it by type into an ErrorException and sends
 * that to the diagnostics first and the log second.
 */
#include "ODBC/Utilities/ErrorPoster.h"

#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Utilities/ODBCLog.h"

#include <new>

using namespace Orvex::ODBC;
using Orvex::Support::ErrorException;

namespace
{
void Post(DiagManager* diagManager, Orvex::Support::ILogger* log, const char* className, const char* functionName, ErrorException& error)
{
    try
    {
        if (nullptr != diagManager)
        {
            diagManager->PostError(error);
        }
    }
    catch (...)
    {
    }
    // Stands outside the try block, so the log line is attempted even when PostError threw.
    ODBCLog::LogFailure(log, className, functionName, error);
}
}

void ErrorPoster::PostCurrent(
    DiagManager* diagManager,
    Support::ILogger* log,
    const char* className,
    const char* functionName)
{
    try
    {
        // With no exception being handled, this rethrow would end the process through
        // std::terminate.
        throw;
    }
    catch (ErrorException& error)
    {
        Post(diagManager, log, className, functionName, error);
    }
    catch (const std::bad_alloc&)
    {
        ErrorException error(Support::DIAG_HY001, Support::ODBC_COMPONENT_ID, "MemAllocErr");
        Post(diagManager, log, className, functionName, error);
    }
    catch (...)
    {
        ErrorException error(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "GenErr");
        Post(diagManager, log, className, functionName, error);
    }
}
