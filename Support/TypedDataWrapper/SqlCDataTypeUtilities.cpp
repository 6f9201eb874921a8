/*
 * Answers questions about ODBC C type codes and turns a code into text. It keeps no state: an
 * answer comes from comparing the code with the sqlext.h constants or from a search of the C type
 * name table. IsDatetimeType builds on IsTimeType through a virtual call, so an override that
 * widens the time types widens the datetime types too.
 */
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"

#include "Support/TypedDataWrapper/SqlTypeNamesTable.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"

#include <sqlext.h>

namespace Orvex {
namespace Support {

bool SqlCDataTypeUtilities::IsCharacterOrBinaryType(short cType)
{
    return SQL_C_CHAR == cType || SQL_C_WCHAR == cType || SQL_C_BINARY == cType;
}

bool SqlCDataTypeUtilities::IsApproximateNumericType(short cType)
{
    return SQL_C_FLOAT == cType || SQL_C_DOUBLE == cType;
}

bool SqlCDataTypeUtilities::IsExactNumericType(short cType)
{
    return SQL_C_NUMERIC == cType;
}

bool SqlCDataTypeUtilities::IsDatetimeType(short cType)
{
    return SQL_C_DATE == cType || SQL_C_TYPE_DATE == cType || IsTimeType(cType);
}

bool SqlCDataTypeUtilities::IsIntegerType(short cType)
{
    switch (cType)
    {
        // ODBC gives the unqualified codes values of their own, SQL_C_LONG 4 beside SQL_C_SLONG
        // -16, so both forms need a case.
        case SQL_C_LONG:
        case SQL_C_SHORT:
        case SQL_C_TINYINT:
        case SQL_C_SSHORT:
        case SQL_C_SLONG:
        case SQL_C_USHORT:
        case SQL_C_ULONG:
        case SQL_C_SBIGINT:
        case SQL_C_STINYINT:
        case SQL_C_UBIGINT:
        case SQL_C_UTINYINT:
            return true;
        default:
            return false;
    }
}

bool SqlCDataTypeUtilities::IsIntervalType(short cType)
{
    // Relies on the interval codes being consecutive, from 101 for YEAR to 113 for
    // MINUTE_TO_SECOND, both ends included.
    return SQL_C_INTERVAL_YEAR <= cType && cType <= SQL_C_INTERVAL_MINUTE_TO_SECOND;
}

bool SqlCDataTypeUtilities::IsTimeType(short cType)
{
    return SQL_C_TIME == cType || SQL_C_TIMESTAMP == cType || SQL_C_TYPE_TIME == cType ||
           SQL_C_TYPE_TIMESTAMP == cType;
}

orvex_wstring SqlCDataTypeUtilities::GetStringForCType(short cType)
{
    for (const SqlTypeNamesTable::TypeNameRow& row : SqlTypeNamesTable::C_TYPE_NAMES)
    {
        if (row.code == cType)
        {
            return orvex_wstring(row.name);
        }
    }
    return TDWErrorUtilities::DecimalText(cType);
}

bool SqlCDataTypeUtilities::RequiresPrecision(short cType)
{
    switch (cType)
    {
        case SQL_C_CHAR:
        case SQL_C_LONG:
        case SQL_C_SHORT:
        case SQL_C_DATE:
        case SQL_C_TYPE_DATE:
        case SQL_C_DEFAULT:
        case SQL_C_BINARY:
        case SQL_C_TINYINT:
        case SQL_C_WCHAR:
        case SQL_C_SSHORT:
        case SQL_C_SLONG:
        case SQL_C_USHORT:
        case SQL_C_ULONG:
        case SQL_C_SBIGINT:
        case SQL_C_STINYINT:
        case SQL_C_UBIGINT:
        case SQL_C_UTINYINT:
            return false;
        // NUMERIC, FLOAT, DOUBLE, the time and timestamp types and the intervals are among the
        // codes that land here.
        default:
            return true;
    }
}

} // namespace Support
} // namespace Orvex
