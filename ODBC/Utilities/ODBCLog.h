#pragma once

#include "Support/ErrorException.h"

namespace Orvex
{
namespace Support
{
class ILogger;
}
namespace ODBC
{
// The log lines every handle object writes in the namespace "Orvex::ODBC",
// to a log that may not exist yet (null). Logging never throws.
class ODBCLog
{
public:
    static void Entrance(Support::ILogger* log, const char* className, const char* functionName);

    static void LogFailure(
        Support::ILogger* log,
        const char* className,
        const char* functionName,
        const Support::ErrorException& error);

    ODBCLog() = delete;
};
}
}
