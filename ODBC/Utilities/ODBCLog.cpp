/*
 * Forwards entrance and failure lines to the logger, doing nothing without one and swallowing
 * whatever the logger throws, so that a failing log cannot change the outcome of the call being
 * logged.
 */
#include "ODBC/Utilities/ODBCLog.h"

#include "Support/ILogger.h"

using namespace Orvex::ODBC;

void ODBCLog::Entrance(Support::ILogger* log, const char* className, const char* functionName)
{
    if (nullptr == log)
    {
        return;
    }
    try
    {
        log->LogFunctionEntrance("Orvex::ODBC", className, functionName);
    }
    catch (...)
    {
    }
}

void ODBCLog::LogFailure(
    Support::ILogger* log,
    const char* className,
    const char* functionName,
    const Support::ErrorException& error)
{
    if (nullptr == log)
    {
        return;
    }
    try
    {
        log->LogError("Orvex::ODBC", className, functionName, error);
    }
    catch (...)
    {
    }
}
