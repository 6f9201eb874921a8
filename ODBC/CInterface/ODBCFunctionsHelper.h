#pragma once

#include <sql.h>

namespace Orvex
{
namespace ODBC
{
class Connection;

// The answers of SQLGetFunctions.
class ODBCFunctionsHelper
{
public:
    // The whole call on a connection: HY010 before it is connected, else one
    // of the three answers below by the function identifier.
    static SQLRETURN GetFunctions(Connection& connection, SQLUSMALLINT functionId, SQLUSMALLINT* supported);

    // The 250-word bitmap of SQL_API_ODBC3_ALL_FUNCTIONS.
    static void GetFunctionsODBC3(SQLUSMALLINT* supported);

    // The 100-entry array of SQL_API_ALL_FUNCTIONS.
    static void GetFunctionsODBC2(SQLUSMALLINT* supported);

    static void FunctionIsSupported(SQLUSMALLINT functionId, SQLUSMALLINT* supported, int odbcVersion);

    ODBCFunctionsHelper() = delete;
};
}
}
