/*
 * Answers which ODBC functions the driver offers, from constant tables of function identifiers.
 * GetFunctions refuses a connection that is not connected or a null output pointer, then picks the
 * bitmap, the array or the single answer by the identifier it was given. The 2.x-only table joins
 * the array unconditionally, the single answer only for a 2.x application, and the bitmap not at
 * all.
 */
#include "ODBC/CInterface/ODBCFunctionsHelper.h"

#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/CInterface/ExportFrame.h"
#include "ODBC/CInterface/SupportedFunctionTables.h"
#include "Support/AttributeData.h"

#include <algorithm>

using namespace Orvex::ODBC;

namespace
{
template <typename Table>
bool Holds(const Table& table, SQLUSMALLINT functionId)
{
    return std::find(table.begin(), table.end(), functionId) != table.end();
}
}

SQLRETURN ODBCFunctionsHelper::GetFunctions(Connection& connection, SQLUSMALLINT functionId, SQLUSMALLINT* supported)
{
    if (!connection.IsConnected())
    {
        return ExportFrame::Refuse(connection, Support::ErrorException(Support::DIAG_HY010, Support::ODBC_COMPONENT_ID, "FuncSeqErr"));
    }
    // Every form writes through the pointer.
    if (nullptr == supported)
    {
        return ExportFrame::Refuse(connection, Support::ErrorException(Support::DIAG_HY009, Support::ODBC_COMPONENT_ID, "InvalidUseOfNullPtr"));
    }
    // Cleared only after the checks, since the refusals above post to this same connection.
    connection.GetDiagManager().Clear();
    if (SQL_API_ODBC3_ALL_FUNCTIONS == functionId)
    {
        GetFunctionsODBC3(supported);
    }
    else if (SQL_API_ALL_FUNCTIONS == functionId)
    {
        GetFunctionsODBC2(supported);
    }
    else
    {
        const int version = connection.GetParentEnvironment()->GetAttributes()->GetAttribute(SQL_ATTR_ODBC_VERSION)->GetInt32Value();
        FunctionIsSupported(functionId, supported, version);
    }
    return SQL_SUCCESS;
}

void ODBCFunctionsHelper::GetFunctionsODBC3(SQLUSMALLINT* supported)
{
    std::fill(supported, supported + SQL_API_ODBC3_ALL_FUNCTIONS_SIZE, 0);
    for (SQLUSMALLINT id : SUPPORTED_FUNCTIONS)
    {
        // One bit per identifier: the high part picks the word, the low four bits the bit.
        // Identifier 1012 sets bit 4 of word 63, since 63 * 16 + 4 = 1012.
        supported[id >> 4] |= static_cast<SQLUSMALLINT>(1U << (id & 0xF));
    }
}

void ODBCFunctionsHelper::GetFunctionsODBC2(SQLUSMALLINT* supported)
{
    std::fill(supported, supported + 100, SQL_FALSE);
    for (SQLUSMALLINT id : SUPPORTED_FUNCTIONS)
    {
        if (id < 100)
        {
            supported[id] = SQL_TRUE;
        }
    }
    for (SQLUSMALLINT id : ODBC2X_ONLY_SUPPORTED_FUNCTIONS)
    {
        // No bound is tested here, so an entry of this table must stay below 100.
        supported[id] = SQL_TRUE;
    }
}

void ODBCFunctionsHelper::FunctionIsSupported(SQLUSMALLINT functionId, SQLUSMALLINT* supported, int odbcVersion)
{
    const bool isSupported = Holds(SUPPORTED_FUNCTIONS, functionId)
        || ((SQL_OV_ODBC2 == odbcVersion) && Holds(ODBC2X_ONLY_SUPPORTED_FUNCTIONS, functionId));
    *supported = isSupported ? SQL_TRUE : SQL_FALSE;
}
