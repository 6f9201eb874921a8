#pragma once

namespace Orvex
{
namespace Support
{
class ILogger;
}
namespace ODBC
{
class DiagManager;

// Turns the exception being handled into a diagnostic record: an
// ErrorException as it is, an allocation failure as HY001 "MemAllocErr",
// anything else as HY000 "GenErr". A failure while posting or logging is
// swallowed, so the caller's SQL_ERROR always stands.
class ErrorPoster
{
public:
    // Only from inside a catch block. With a null manager it only logs.
    static void PostCurrent(
        DiagManager* diagManager,
        Support::ILogger* log,
        const char* className,
        const char* functionName);

    ErrorPoster() = delete;
};
}
}
